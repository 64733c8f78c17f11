/*
 * Lays pages out side by side and tracks which has the focus and which one the menu is heading
 * for. ResizeChildren gathers the pages and, if anything has changed, sizes and places them and
 * jumps to the wanted one. In a swipe, OnBeginCenter stores the chosen page in m_TargetPanel, and
 * OnCenter hands it to Focus on arrival. OnCreated has to fetch the centring component before its
 * first layout, because ResizeChildren returns early without one.
 */
#include "ui/widgets/lists/UISwipeMenu.h"

#include "engine/core/Scratch.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/ScrollView.h"

namespace grumm {

DESCRIBE(UISwipeMenuPanel) {}

void UISwipeMenuPanel::Press(bool pressed)
{
    if (const Ref<ScrollCore> view = MenuView())
        view->Press(pressed);
}

void UISwipeMenuPanel::Drag()
{
    if (const Ref<ScrollCore> view = MenuView())
        view->Drag();
}

void UISwipeMenuPanel::Tell(void (ISwipeMenuPanel::*notice)())
{
    for (const Ref<ISwipeMenuPanel>& listener : GetComponents<ISwipeMenuPanel>()) {
        if (listener)
            (*listener.*notice)();
    }
}

Ref<ScrollCore> UISwipeMenuPanel::MenuView() const
{
    // Only the direct parent is asked, so a page placed deeper passes no input on.
    const Ref<Transform> menu = GetTransform().Parent();
    return menu ? menu->GetComponent<ScrollCore>() : nullptr;
}

DESCRIBE(UISwipeMenu)
{
    FIELD(m_SizeWidget);
    FIELD(m_PanelWidth);
}

float UISwipeMenu::Position() const
{
    // Counted in pages from the first: with a pitch of 600, a view at x = -900 is at 1.5.
    return Pitch() > 0 ? -GetTransform().LocalPosition().x / Pitch() : 0;
}

bool UISwipeMenu::CenterOnPanel(const Page& panel)
{
    if (!panel)
        return false;
    const Page wanted = panel;  // laying out may change the member that `panel` is
    // The layout brings m_ChildPanels up to date, so a page that has just been switched on can be
    // found and one that is off is refused.
    ResizeChildren();
    if (std::ranges::find(m_ChildPanels, wanted) == m_ChildPanels.end())
        return false;
    m_CenterOnChild->CenterOn(wanted->GetTransform());
    return true;
}

bool UISwipeMenu::CenterOnPanelNow(const Page& panel)
{
    if (!CenterOnPanel(panel))
        return false;
    // The flag forces a layout even when nothing has changed. That layout ends in
    // JumpToWantedPage, which stops the spring and goes straight to the target.
    m_ChangedLastFrame = true;
    ResizeChildren();
    return true;
}

UISwipeMenu::Page UISwipeMenu::GetPanelFromName(std::string_view name)
{
    if (name.empty())
        return {};
    ResizeChildren();
    const auto found = std::ranges::find_if(m_ChildPanels, [&](const Page& page) { return page->Name() == name; });
    return found == m_ChildPanels.end() ? nullptr : *found;
}

void UISwipeMenu::ResizeChildren()
{
    if (!m_SizeWidget) {
        Log::Error("[QWSwipeMenu] Swipe menu has no target size widget set.", this);
        return SetEnabled(false);
    }
    if (!m_CenterOnChild)
        return;
    Scratch<Page> active, all;
    CollectPages(active, all);
    const bool hasChanged = HasChanged(active, all);
    // A change is laid out once more in the next pass, when whatever is anchored has followed it.
    if (!std::exchange(m_ChangedLastFrame, hasChanged) && !hasChanged)
        return;
    m_OldPanelWidth = m_PanelWidth;
    // Set before the next two calls, which both work from m_ChildPanels.
    m_ChildPanels = active;
    PlacePages(all);
    JumpToWantedPage();
    BroadcastMessage("UpdateAnchors", {}, Receiver::Optional);
}

void UISwipeMenu::OnCreated()
{
    m_OldPanelWidth = m_PanelWidth;
    GetComponent<Panel>()->SetClipping(Panel::Clipping::None);
    ScrollCore& view = *GetComponent<ScrollCore>();
    view.contentPivot = Pivot::Center;
    view.movement = ScrollCore::Movement::Horizontal;
    view.dragEffect = ScrollCore::DragEffect::MomentumAndSpring;
    m_CenterOnChild = GetComponent<CenterOnChild>();
    m_CenterOnChild->Centering.Subscribe(this, &UISwipeMenu::OnBeginCenter);
    m_CenterOnChild->Finished.Subscribe(this, &UISwipeMenu::OnCenter);
    ResizeChildren();
}

void UISwipeMenu::OnActivated()
{
    // Forces a layout on activation, even if the pages are as they were.
    m_ChangedLastFrame = true;
    ResizeChildren();
}

float UISwipeMenu::Pitch() const
{
    // A width of 0 means that the size widget decides. The sign is dropped, so -500 and 500 both
    // put pages 500 apart.
    if (m_PanelWidth != 0)
        return std::abs(static_cast<float>(m_PanelWidth));
    return m_SizeWidget ? m_SizeWidget->Size().x : 0;
}

void UISwipeMenu::CollectPages(std::vector<Page>& active, std::vector<Page>& all)
{
    for (Transform& child : GetTransform().Children()) {
        const Page page = child.GetComponent<UISwipeMenuPanel>();
        if (page)
            all.push_back(page);
        // Whatever is not an enabled page on an active object is switched off, children without a
        // page component included. Inactive pages still go into `all` and get their size.
        if (page && page->IsEnabled() && child.GetObject().IsActiveSelf())
            active.push_back(page);
        else
            child.GetObject().SetActive(false);
    }
}

bool UISwipeMenu::HasChanged(const std::vector<Page>& active, const std::vector<Page>& all) const
{
    // The lists are compared in order, so swapping two pages also counts as a change.
    return m_PanelWidth != m_OldPanelWidth || active != m_ChildPanels ||
           std::ranges::any_of(all, [&](const Page& page) { return page->Size() != PageSize(); });
}

Vec2 UISwipeMenu::PageSize() const
{
    return glm::max(m_SizeWidget->Size(), Vec2(1));
}

void UISwipeMenu::PlacePages(const std::vector<Page>& all)
{
    for (const Page& page : all)
        page->SetSize(m_SizeWidget->Width(), m_SizeWidget->Height());
    float x = 0;
    for (const Page& page : m_ChildPanels) {
        const Vec3 position = page->GetTransform().LocalPosition();
        page->GetTransform().SetLocalPosition({x, position.y, position.z});
        // A pitch of 600 puts the pages at 0, 600 and 1200; inactive ones take no room.
        x += Pitch();
    }
}

void UISwipeMenu::JumpToWantedPage()
{
    // The target goes before the focused page, so a layout in the middle of a swipe completes it.
    // If the wanted page is no longer active, the first one takes its place.
    auto wanted = std::ranges::find(m_ChildPanels, m_TargetPanel ? m_TargetPanel : m_FocusedPanel);
    if (wanted == m_ChildPanels.end())
        wanted = m_ChildPanels.begin();
    const Page page = m_ChildPanels.empty() ? nullptr : *wanted;

    ScrollCore& view = *GetComponent<ScrollCore>();
    const Vec3 rest(page ? -page->GetTransform().LocalPosition().x : 0, 0, 0);
    // A spring left running would pull the view away from the place it is given next.
    view.DisableSpring();
    // For a page at 1200 the view has to rest at -1200; from -600 that is a move of -600.
    view.MoveRelative(rest - GetTransform().LocalPosition());
    // This runs in each layout, so a page that already has the focus hears GainedFocus again.
    Focus(page);
}

void UISwipeMenu::OnBeginCenter(const Ref<SceneObject>& object)
{
    // If a new page is chosen on the way, the earlier target stands in for the focused one. Going
    // from A to B and then choosing C, it is B that hears LostTargeting.
    if (object && m_TargetPanel)
        m_FocusedPanel = m_TargetPanel;
    const Page page = object ? object->GetComponent<UISwipeMenuPanel>() : nullptr;
    if (page && page != m_FocusedPanel) {
        if (m_FocusedPanel)
            m_FocusedPanel->LostTargeting();
        page->GainedTargeting();
        OnFocusChangeStarted.Raise(page);
    }
    m_TargetPanel = page;
}

void UISwipeMenu::OnCenter()
{
    // Coming back to the page that already has the focus sends no notices.
    if (m_FocusedPanel == m_TargetPanel)
        return;
    if (m_FocusedPanel)
        m_FocusedPanel->LostFocus();
    Focus(m_TargetPanel);
}

// The page is taken by value because OnCenter passes m_TargetPanel, which is cleared here before
// the page is told.
void UISwipeMenu::Focus(Page page)
{
    m_FocusedPanel = page;
    m_TargetPanel = nullptr;
    if (!page)
        return;
    page->GainedFocus();
    OnFocusChangeComplete.Raise(page);
}

}  // namespace grumm
