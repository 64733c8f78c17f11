/*
 * Queues an invitation to another game and opens its page when the player accepts. A separate
 * component cycles through the promotional pictures: a timer in OnFrame picks the next index, and
 * ShowPicture sets colours, depths and caption for the whole stack.
 */
#include "ui/screens/service/MarloMatchPopup.h"

#include "engine/device/Application.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "ui/screens/service/RateMeScreen.h"

namespace grumm {

DESCRIBE(MarloMatchPopup)
{
    FIELD(m_InstallUrl);
    METHOD(PlayCallback);
}

void MarloMatchPopup::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage("MarloMatchPopup");
}

// The invitation has done its work once the page is open, or once the player is told where it is.
void MarloMatchPopup::PlayCallback()
{
    const bool opened = Application::OpenUrl(m_InstallUrl);
    HideMenu();
    if (!opened) {
        Log::Warning("Nothing opened the page " + m_InstallUrl);
        RateMeScreen::SayWherePageIs("MarloMatch_Title", m_InstallUrl);
    }
}

DESCRIBE(MarloMatchControl)
{
    FIELD(m_PromoList);
    FIELD(m_ImageTime);
    FIELD(m_Caption);
    FIELD(m_CaptionIds);
}

void MarloMatchControl::OnActivated()
{
    m_Timer = 0;
    ShowPicture(0);
    // Picture 0 is already up, so the first change goes to 1.
    m_PromoPicIndex = 1;
}

void MarloMatchControl::OnFrame()
{
    m_Timer += Time::Delta();
    // An empty list also stops here, which keeps the remainder below from dividing by zero.
    if (m_Timer < m_ImageTime || m_PromoList.empty())
        return;
    m_Timer = 0;
    // With a single picture the index 1 set on activation is already past the end, and goes back
    // to 0.
    if (m_PromoPicIndex >= int(m_PromoList.size()))
        m_PromoPicIndex = 0;
    ShowPicture(m_PromoPicIndex);
    m_PromoPicIndex = (m_PromoPicIndex + 1) % int(m_PromoList.size());
}

void MarloMatchControl::ShowPicture(int index)
{
    const int count = int(m_PromoList.size());
    if (index < 0 || index >= count)
        return;
    if (const Ref<Picture>& current = m_PromoList[size_t(index)]) {
        current->SetColor(Color::White());
        current->SetDepth(1);
    }
    // A picture without a text id clears the caption, so the previous picture's text does not
    // stay.
    if (m_Caption)
        m_Caption->SetText(size_t(index) < m_CaptionIds.size() ? Localise(m_CaptionIds[size_t(index)]) : "");
    Color grey = Color::White() * 0.5f;
    // Set after the halving, so the pictures beneath are darkened but stay opaque.
    grey.a = 1;
    // Depth falls in the order of showing: with 4 pictures and index 2 on top at depth 1, pictures
    // 3, 0 and 1 get -1, -2 and -3.
    for (int step = 1; step < count; ++step) {
        if (const Ref<Picture>& beneath = m_PromoList[size_t((index + step) % count)]) {
            beneath->SetColor(grey);
            beneath->SetDepth(-step);
        }
    }
}

}  // namespace grumm
