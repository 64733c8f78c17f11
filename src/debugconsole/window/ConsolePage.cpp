/*
 * Gives pages what they share: the window's model and settings, a close that leads to the menu,
 * and tabs over one scroll position.
 */
#include "debugconsole/window/ConsolePage.h"

#include "debugconsole/window/ConsoleWindow.h"

namespace grumm {

ConsolePage::ConsolePage(ConsoleWindow& window)
    : m_Window(window), m_Model(window.Model()), m_Settings(window.Settings())
{
}

void ConsolePage::Close()
{
    m_Window.Init_Menu();
}

void ConsolePage::Rewind()
{
    m_ToolbarIndex = 0;
    m_SubToolbarIndex = 0;
    m_ScrollPos = 0;
}

bool ConsolePage::DrawTabs(Gui& gui, std::initializer_list<std::string_view> names, float height)
{
    if (!gui.Tabs(m_ToolbarIndex, names, height))
        return false;
    // The old offset belonged to the other tab's content.
    m_ScrollPos = 0;
    return true;
}

}  // namespace grumm
