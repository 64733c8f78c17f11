#pragma once

#include "Prelude.h"
#include "kits/widgets/core/Widget.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// For a component on a page of a swipe menu. A page is targeted when the menu sets out for it, and focused on arrival.
class ISwipeMenuPanel {
public:
    virtual void GainedFocus() = 0;
    virtual void LostFocus() = 0;
    virtual void GainedTargeting() = 0;
    virtual void LostTargeting() = 0;

protected:
    ~ISwipeMenuPanel() = default;
};

// A page of the swipe menu on its parent.
class UISwipeMenuPanel : public Widget {
    TYPE(UISwipeMenuPanel, Widget);

public:
    // These go to every ISwipeMenuPanel on its object.
    void GainedFocus() { Tell(&ISwipeMenuPanel::GainedFocus); }
    void LostFocus() { Tell(&ISwipeMenuPanel::LostFocus); }
    void GainedTargeting() { Tell(&ISwipeMenuPanel::GainedTargeting); }
    void LostTargeting() { Tell(&ISwipeMenuPanel::LostTargeting); }

    // These go to the menu's scroll view.
    void Press(bool pressed);
    void Drag();

private:
    void Tell(void (ISwipeMenuPanel::*notice)());
    Ref<ScrollCore> MenuView() const;
};

// A strip of equal pages, its children, of which one is in view. Its object has a Panel, a ScrollView and a
// CenterOnChild too. It lays the pages out again whenever they or their size change.
class UISwipeMenu : public Component {
    TYPE(UISwipeMenu, Component);

public:
    using Page = Ref<UISwipeMenuPanel>;
    using SwipeMenuFocusChangeDelegate = Callback<const Page&>;

    // An event that holds each handler once.
    class FocusEvent : public Event<const Page&> {
    public:
        void Subscribe(const SwipeMenuFocusChangeDelegate& handler)
        {
            Unsubscribe(handler);
            Event::Subscribe(handler);
        }
    };

    FocusEvent OnFocusChangeStarted;
    FocusEvent OnFocusChangeComplete;

    const Page& FocusedPanel() const { return m_FocusedPanel; }
    const Page& TargetPanel() const { return m_TargetPanel; }
    // The index of the page in view, with a fraction between pages.
    float Position() const;

    // Both are false for a page that is not one of the active ones.
    bool CenterOnPanel(const Page& panel);
    bool CenterOnPanelNow(const Page& panel);

    // Among the active pages.
    Page GetPanelFromName(std::string_view name);
    template <std::derived_from<ISwipeMenuPanel> T>
    Page GetPanelFromType()
    {
        ResizeChildren();
        const auto found =
            std::ranges::find_if(m_ChildPanels, [](const Page& page) { return bool(page->GetComponent<T>()); });
        return found == m_ChildPanels.end() ? nullptr : *found;
    }

    void ResizeChildren();

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override { ResizeChildren(); }
    float Pitch() const;
    Vec2 PageSize() const;
    void CollectPages(std::vector<Page>& active, std::vector<Page>& all);
    bool HasChanged(const std::vector<Page>& active, const std::vector<Page>& all) const;
    void PlacePages(const std::vector<Page>& all);
    void JumpToWantedPage();
    void OnBeginCenter(const Ref<SceneObject>& object);
    void OnCenter();
    void Focus(Page page);

    Ref<Widget> m_SizeWidget;  // gives each page its size
    int m_PanelWidth = 0;      // from page to page; 0 for the size widget's width

    int m_OldPanelWidth = 0;
    Ref<CenterOnChild> m_CenterOnChild;
    std::vector<Page> m_ChildPanels;
    Page m_FocusedPanel;
    Page m_TargetPanel;
    bool m_ChangedLastFrame = false;
};

}  // namespace grumm
