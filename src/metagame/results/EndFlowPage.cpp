/*
 * Shows the optional full-screen button together with the page and ties its click to Next, which
 * is virtual, so a page's own override receives the tap.
 */
#include "metagame/results/EndFlowPage.h"

namespace grumm {

DESCRIBE(EndFlowScreen)
{
    FIELD(m_FullScreenButton);
    METHOD(Next);
}

void EndFlowScreen::ShowMenu()
{
    Super::ShowMenu();
    if (m_FullScreenButton) {
        m_FullScreenButton->GetObject().SetActive(true);
        m_FullScreenButton->OnClicked().Set(this, &EndFlowScreen::Next);
    }
}

void EndFlowScreen::HideMenu()
{
    Super::HideMenu();
    if (m_FullScreenButton)
        m_FullScreenButton->GetObject().SetActive(false);
}

}  // namespace grumm
