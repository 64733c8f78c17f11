#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class UIBase;

// A menu, page or pop-up, which owns the panel of its name. All screens share one stack: showing one makes it current
// and stacks the one before, hiding the current one brings that back, and the back key goes to whichever is in front.
// A screen may stand on its panel's object, and is then created when it is first shown, or on an object above it.
class UIScreen : public Component {
    TYPE(UIScreen, Component);

public:
    // The current screen.
    static Ref<UIScreen> TopScreen();
    // True for the current screen too.
    static bool IsScreenInStack(const Ref<UIScreen>& screen);
    static void StackPush(const Ref<UIScreen>& screen);
    // Queues a screen to be shown when those above it have been hidden.
    static void PushWithoutShowing(const Ref<UIScreen>& screen) { StackPush(screen); }
    static Ref<UIScreen> StackPop();
    static void StackRemove(const Ref<UIScreen>& screen);
    // Hides screens until none is current, so each stacked one is shown and hidden again in its turn.
    static void ClearStack();

    // The name of its panel.
    virtual std::string_view ScreenName() const { return {}; }
    // From ShowMenu until it is hidden, closed or deactivated; also while a pop-up covers it.
    virtual bool IsScreenActive() const { return m_ScreenActive; }

    // An override of these three calls the base's.
    virtual void ShowMenu();
    // A current screen that is also in the stack stays current.
    virtual void HideMenu();
    // Hides it without uncovering another screen or touching the stack.
    virtual void CloseMenu();
    virtual void BackButton() { HideMenu(); }
    // False when a pop-up covers it, true when that has gone.
    virtual void ViewChange(bool /*isInView*/) {}

    // By name, through the manager of the interface.
    static Ref<Panel> DisplayPanel(std::string_view name, bool show);
    static Ref<Panel> GetPanel(std::string_view name);
    static Ref<Sprite> GetSprite(std::string_view name);
    static Ref<Picture> GetTexture(std::string_view name);
    static Ref<Label> GetLabel(std::string_view name);
    static Ref<Button> GetButton(std::string_view name);
    static Ref<UIBase> UiInstance();

    // A pop-up leaves the screen under it shown.
    bool m_Popup = false;

protected:
    // A frame after ShowMenu, when the panel has been laid out, unless it was hidden meanwhile.
    virtual void ShowMenu_InvokeNextFrame() {}
    void OnDeactivated() override { m_ScreenActive = false; }
    // Routes the back key here, as showing does: for a screen that stays up while the game changes state under it,
    // which clears the route.
    void TakeBackKey();

    bool m_ScreenActive = false;

private:
    void BecomeCurrent();
    void UncoverPrevious();
    void HidePanel();
    Routine FinishShowing();
};

}  // namespace grumm
