/*
 * Turns the movements of a wrapping list into the opening and closing of page windows. Showing the
 * menu hooks the grid's callbacks and centres the wanted item; centring looks up the page by the
 * item's name and notes it in m_NextScreen, and coming to rest makes that page m_ActiveScreen and
 * opens it. A drag, or a centred item with another page, closes the active one. Hiding the menu
 * clears this state, so that the next showing starts afresh.
 */
#include "ui/widgets/windows/MultiChildMenu.h"

#include "ui/widgets/lists/QWGridWrap.h"
#include "ui/widgets/windows/QWWindow.h"

namespace grumm {

DESCRIBE(WheelMenu)
{
    FIELD(m_SelectionWheel);
    FIELD(m_ChildScreens);
    FIELD(m_WheelGrid);
    METHOD(ShowMenuWithTarget);
}

void WheelMenu::ShowMenuWithTarget(std::string_view initialTarget)
{
    m_NextFocus = initialTarget;
    ShowMenu();
}

void WheelMenu::HideMenu()
{
    Super::HideMenu();
    for (const Ref<QWWindow>& page : m_ChildScreens)
        page->GetObject().SetActive(false);
    // Were the active page kept, a return to it would find m_NextScreen equal to m_ActiveScreen
    // and leave it inactive.
    m_NextScreen = m_ActiveScreen = nullptr;
    m_NextFocus.clear();
}

Ref<QWWindow> WheelMenu::GetChildPage(std::string_view name) const
{
    const auto found =
        std::ranges::find_if(m_ChildScreens, [&](const Ref<QWWindow>& page) { return page->Name() == name; });
    return found == m_ChildScreens.end() ? nullptr : *found;
}

void WheelMenu::ShowMenu_InvokeNextFrame()
{
    if (m_NextFocus.empty() && !m_ChildScreens.empty())
        m_NextFocus = m_ChildScreens.front()->Name();
    if (!m_WheelGrid && m_SelectionWheel)
        m_WheelGrid = m_SelectionWheel->GetComponentInChildren<QWGridWrap>();
    if (!m_WheelGrid)
        return;
    m_WheelGrid->CenterOnChildCallback({this, &WheelMenu::_FinishedMovingCallback},
                                       {this, &WheelMenu::_CenterOnChildCallback});
    m_WheelGrid->DragCallback({this, &WheelMenu::_OnDragStart}, {});
    CheckItems();
    m_WheelGrid->CenterOnChild(m_NextFocus);
}

void WheelMenu::_FinishedMovingCallback()
{
    if (m_NextScreen == m_ActiveScreen)
        return;
    m_ActiveScreen = m_NextScreen;
    if (!m_ActiveScreen)
        return;
    // A page that opens by itself on activation must not be told twice: that would skip its animation.
    SceneObject& page = m_ActiveScreen->GetObject();
    const bool wasShown = page.IsActiveInHierarchy();
    page.SetActive(true);
    // A page that was active before may still be closing, and OpenWindow turns it around. One just
    // activated needs the call only if it did not start by itself, as a manual one does not.
    if (wasShown || !m_ActiveScreen->IsAnimating())
        m_ActiveScreen->OpenWindow();
}

void WheelMenu::_CenterOnChildCallback(const Ref<SceneObject>& child)
{
    if (!child)
        return;
    m_NextScreen = GetChildPage(child->Name());
    if (m_NextScreen != m_ActiveScreen)
        _OnDragStart();
    if (!m_NextScreen)
        Log::Error(
            Format("CRITICAL ERROR: Unable to find child page matching the menu item name '{0}'", child->Name()));
}

void WheelMenu::_OnDragStart()
{
    // Cleared before the call, so a second drag closes nothing. m_NextScreen stays, so coming to
    // rest on the same item opens its page again.
    if (const Ref<QWWindow> page = std::exchange(m_ActiveScreen, nullptr))
        page->CloseWindow(page->Name());
}

void WheelMenu::CheckItems() const
{
    for (const Transform& item : m_WheelGrid->GetTransform().Children()) {
        if (!GetChildPage(item.Name()))
            Log::Error(Format("Unable to find child window matching the menu item name '{0}'", item.Name()));
    }
}

}  // namespace grumm
