#include "ui/framework/UIScreen.h"

#include "kits/widgets/core/Panel.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

constexpr std::string_view kNextFrameCall = "ShowMenu_InvokeNextFrame";

Static<std::vector<Ref<UIScreen>>> s_Stack;
Static<Ref<UIScreen>> s_ScreenCurrent;

bool IsStacked(const Ref<UIScreen>& screen)
{
    return std::ranges::find(*s_Stack, screen) != s_Stack->end();
}

}  // namespace

DESCRIBE(UIScreen)
{
    FIELD(m_Popup);
    METHOD(ShowMenu);
    METHOD(HideMenu);
    METHOD(CloseMenu);
    METHOD(BackButton);
}

Ref<UIScreen> UIScreen::TopScreen()
{
    return *s_ScreenCurrent;
}

bool UIScreen::IsScreenInStack(const Ref<UIScreen>& screen)
{
    return screen && (screen == *s_ScreenCurrent || IsStacked(screen));
}

void UIScreen::StackPush(const Ref<UIScreen>& screen)
{
    s_Stack->push_back(screen);
}

Ref<UIScreen> UIScreen::StackPop()
{
    if (s_Stack->empty())
        return {};
    Ref<UIScreen> top = s_Stack->back();
    s_Stack->pop_back();
    return top;
}

void UIScreen::StackRemove(const Ref<UIScreen>& screen)
{
    if (const auto entry = std::ranges::find(*s_Stack, screen); entry != s_Stack->end())
        s_Stack->erase(entry);
}

void UIScreen::ClearStack()
{
    while (const Ref<UIScreen> current = TopScreen()) {
        if (current->IsScreenActive())
            current->HideMenu();
        else
            *s_ScreenCurrent = StackPop();
    }
}

void UIScreen::ShowMenu()
{
    m_ScreenActive = true;
    TakeBackKey();
    DisplayPanel(ScreenName(), true);
    if (TopScreen() != this)
        BecomeCurrent();
    StartRoutine(FinishShowing(), kNextFrameCall);
}

void UIScreen::HideMenu()
{
    HidePanel();
    if (TopScreen() != this)
        StackRemove(this);
    else if (!IsStacked(this))
        UncoverPrevious();
}

void UIScreen::CloseMenu()
{
    HidePanel();
    if (TopScreen() == this)
        *s_ScreenCurrent = nullptr;
}

Ref<Panel> UIScreen::DisplayPanel(std::string_view name, bool show)
{
    return UiInstance() ? UiInstance()->DisplayPanel(name, show) : nullptr;
}

Ref<Panel> UIScreen::GetPanel(std::string_view name)
{
    return UiInstance() ? UiInstance()->GetPanel(name) : nullptr;
}

Ref<Sprite> UIScreen::GetSprite(std::string_view name)
{
    return UiInstance() ? UiInstance()->GetSprite(name) : nullptr;
}

Ref<Picture> UIScreen::GetTexture(std::string_view name)
{
    return UiInstance() ? UiInstance()->GetTexture(name) : nullptr;
}

Ref<Label> UIScreen::GetLabel(std::string_view name)
{
    return UiInstance() ? UiInstance()->GetLabel(name) : nullptr;
}

Ref<Button> UIScreen::GetButton(std::string_view name)
{
    return UiInstance() ? UiInstance()->GetButton(name) : nullptr;
}

Ref<UIBase> UIScreen::UiInstance()
{
    return UIBase::Instance();
}

// The previous screen is stacked before it is hidden: that is what keeps it from uncovering another.
void UIScreen::BecomeCurrent()
{
    if (const Ref<UIScreen> previous = TopScreen()) {
        StackPush(previous);
        if (m_Popup)
            previous->ViewChange(false);
        else
            previous->HideMenu();
    }
    *s_ScreenCurrent = this;
}

// The uncovered screen may at once give way to yet another, so the back key goes to whichever is current by then. A
// pop-up leaves the screen under it shown, but that one may have been hidden meanwhile, or queued without being shown:
// then it is shown again, or the player would face a current screen with nothing of it on the screen.
void UIScreen::UncoverPrevious()
{
    const Ref<UIScreen> uncovered = *s_ScreenCurrent = StackPop();
    if (!uncovered)
        return;
    if (m_Popup && uncovered->IsScreenActive())
        uncovered->ViewChange(true);
    else
        uncovered->ShowMenu();
    if (const Ref<UIScreen> current = TopScreen())
        current->TakeBackKey();
}

void UIScreen::HidePanel()
{
    StopRoutine(kNextFrameCall);
    m_ScreenActive = false;
    DisplayPanel(ScreenName(), false);
}

void UIScreen::TakeBackKey()
{
    const Ref<Panel> panel = GetPanel(ScreenName());
    BackKey::SetRoute({this, &UIScreen::BackButton}, panel ? panel->Depth() : 0);
}

Routine UIScreen::FinishShowing()
{
    co_yield Wait::Frame();
    ShowMenu_InvokeNextFrame();
}

}  // namespace grumm
