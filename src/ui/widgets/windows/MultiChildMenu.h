#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class QWGridWrap;
class QWWindow;

// A screen whose pages are windows, chosen with a wrapping list. The page that is named like the centred item opens
// when the list comes to rest, and closes when it is dragged.
class WheelMenu : public UIScreen {
    TYPE(WheelMenu, UIScreen);

public:
    // Opens on that item in place of the first.
    void ShowMenuWithTarget(std::string_view initialTarget);
    void HideMenu() override;
    Ref<QWWindow> GetChildPage(std::string_view name) const;

protected:
    void ShowMenu_InvokeNextFrame() override;
    virtual void _FinishedMovingCallback();
    virtual void _CenterOnChildCallback(const Ref<SceneObject>& child);
    virtual void _OnDragStart();

    Ref<SceneObject> m_SelectionWheel;
    std::vector<Ref<QWWindow>> m_ChildScreens;
    Ref<QWGridWrap> m_WheelGrid;  // found under the wheel, unless authored
    Ref<QWWindow> m_NextScreen;
    Ref<QWWindow> m_ActiveScreen;
    std::string m_NextFocus;

private:
    void CheckItems() const;
};

template <class T>
using MultiChildMenu = UISingletonScreen<T, WheelMenu>;

}  // namespace grumm
