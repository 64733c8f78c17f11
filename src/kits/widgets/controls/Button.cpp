/*
 * Runs a click list and animates a button's stretch and tint. Pointer callbacks merely set
 * m_State; OnFrame then corrects it against IsInteractable and moves the look towards what
 * WantedStretch and WantedTint give for it. Only an instant SetState skips the animation.
 */
#include "kits/widgets/controls/Button.h"

#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/input/Pointer.h"

namespace kits {
namespace {

// A spring that wobbles once or twice, and is stable up to the longest step.
constexpr float kStiffness = 700;
constexpr float kDamping = 22;
constexpr float kLongestStep = 1.0f / 50;
constexpr float kTintSpeed = 5;  // a second

}  // namespace

DESCRIBE(Button)
{
    FIELD(m_OnClick);
    FIELD(m_PressedStretch);
    FIELD(m_HoverTint);
    FIELD(m_PressedTint);
    FIELD(m_DisabledTint);
    METHOD(SetInteractable);
}

bool Button::IsInteractable() const
{
    const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>();
    return IsEnabled() && (!box || box->IsEnabled());
}

void Button::SetInteractable(bool interactable)
{
    if (const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>())
        box->SetEnabled(interactable);
    else
        SetEnabled(interactable);
}

void Button::SetState(State state, bool instantly)
{
    m_State = state;
    if (!instantly)
        return;
    m_Stretch = WantedStretch();
    m_StretchSpeed = Vec2(0);
    m_Tint = WantedTint();
}

void Button::OnClick()
{
    // A click on this button from within its own list is ignored, or the list could run itself
    // without end.
    if (IsInteractable() && Current() != this)
        m_OnClick.RunAs(*this);
}

void Button::OnHover(bool isOver)
{
    SetState(isOver ? State::Hover : State::Normal);
}

void Button::OnPress(bool isDown)
{
    SetState(isDown ? State::Pressed : State::Normal);
}

// It looks pressed only while letting go would click it.
void Button::OnDrag(Vec2)
{
    const Pointer& pointer = Pointer::Current();
    OnPress(pointer.Hovered() == &GetObject() && pointer.clickRule != Pointer::ClickRule::Never);
}

void Button::OnActivated()
{
    SetState(IsInteractable() ? State::Normal : State::Disabled, true);
}

void Button::OnFrame()
{
    // Checked each frame, since the box can be switched without SetInteractable. Hover and Pressed
    // survive while the button is interactable; only Disabled turns into Normal.
    if (!IsInteractable())
        m_State = State::Disabled;
    else if (m_State == State::Disabled)
        m_State = State::Normal;

    // A frame of 0.1 s counts as 0.02 s, so a hitch slows the spring instead of making it
    // overshoot wildly.
    const float seconds = std::min(Time::UnscaledDelta(), kLongestStep);
    const Vec4 mostChange(kTintSpeed * seconds);
    // Each channel moves by at most 5 * 0.02 = 0.1 a frame, so fading from 1 to 0.62 takes at
    // least four frames.
    m_Tint = Color(glm::clamp(WantedTint().ToVec4(), m_Tint.ToVec4() - mostChange, m_Tint.ToVec4() + mostChange));

    // The speed is updated before the stretch that uses it, which keeps the spring steadier than
    // the reverse order.
    m_StretchSpeed += ((WantedStretch() - m_Stretch) * kStiffness - m_StretchSpeed * kDamping) * seconds;
    m_Stretch += m_StretchSpeed * seconds;
    // Both have to be small, as the spring also passes its goal at full speed.
    if (Distance(m_Stretch, WantedStretch()) < 0.001f && Magnitude(m_StretchSpeed) < 0.02f) {
        m_Stretch = WantedStretch();
        m_StretchSpeed = Vec2(0);
    }
}

Vec2 Button::WantedStretch() const
{
    return m_State == State::Pressed ? m_PressedStretch : Vec2(1);
}

Color Button::WantedTint() const
{
    switch (m_State) {
    case State::Hover: return m_HoverTint;
    case State::Pressed: return m_PressedTint;
    case State::Disabled: return m_DisabledTint;
    default: return Color::White();
    }
}

}  // namespace kits
