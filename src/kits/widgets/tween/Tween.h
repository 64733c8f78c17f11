#pragma once

#include "kits/widgets/core/Handlers.h"

namespace kits {

// Runs a factor between 0 and 1 while it is enabled, and shows it, eased, through Apply. One that is enabled starts
// when its object is activated. At the end of a single run it disables itself and then calls its finished list.
class Tween : public Component {
    TYPE(Tween, Component);

public:
    ENUM(Style, Once, Loop, PingPong);
    // Overshoot swings past the end and settles; Bounce drops onto it.
    ENUM(Ease, Linear, In, Out, InOut, Overshoot, Bounce);

    // The tween whose finished list is running.
    static const Ref<Tween>& Current() { return Handlers::CurrentSender<Tween>(); }

    // Starts a T afresh on `object`, once and forwards: the first that is in no group, or else a new one.
    template <std::derived_from<Tween> T>
    static Ref<T> Begin(SceneObject& object, float duration)
    {
        const Ref<T> tween = FindUngrouped(object, T::StaticType()).template As<T>();
        tween->Restart(duration);
        return tween;
    }

    Handlers& OnFinished() { return m_OnFinished; }

    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    // Waited out each time it is enabled or reset.
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    Style GetStyle() const { return m_Style; }
    void SetStyle(Style style) { m_Style = style; }
    void SetEase(Ease ease) { m_Ease = ease; }
    // Applied after the ease, unless it has no keys.
    void SetCurve(Curve curve) { m_Curve = std::move(curve); }
    int Group() const { return m_Group; }
    void SetGroup(int group) { m_Group = group; }
    void SetIgnoresTimeScale(bool ignores) { m_IgnoresTimeScale = ignores; }

    // How far it has come, before easing. Setting it shows nothing yet.
    float Factor() const { return m_Factor; }
    void SetFactor(float factor) { m_Factor = Clamp01(factor); }
    bool IsForward() const { return m_IsForward; }

    // These enable it, to go on from where it is.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle() { Play(m_Factor > 0 ? !m_IsForward : true); }
    // Goes to the start of the present direction and shows it.
    void ResetToBeginning();
    // Plays forwards from the start.
    void Replay();
    // Shows a factor, without changing how far it has come.
    void Sample(float factor, bool isFinished = false);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

protected:
    // `factor` is eased, and may leave 0..1.
    virtual void Apply(float factor, bool isFinished) = 0;

    void OnFrame() override;
    void OnLateFrame() override;
    void OnDeactivated() override;

private:
    static Ref<Component> FindUngrouped(SceneObject& object, const Type& type);
    void Restart(float duration);
    void Advance(float seconds);
    void Finish();
    bool HasRival() const;

    float m_Duration = 1;
    float m_Delay = 0;
    Style m_Style = Style::Once;
    Ease m_Ease = Ease::Linear;
    Curve m_Curve;
    int m_Group = 0;
    bool m_IgnoresTimeScale = true;
    Handlers m_OnFinished;

    float m_Factor = 0;
    float m_Waited = 0;
    bool m_IsForward = true;
    bool m_HasShown = false;  // since it was activated
};

// A tween of one value between two ends. A subclass says how the value is read and written.
template <class T>
class ValueTween : public Tween {
public:
    const T& From() const { return m_From; }
    void SetFrom(const T& value) { m_From = value; }
    const T& To() const { return m_To; }
    void SetTo(const T& value) { m_To = value; }

    virtual T GetValue() const = 0;
    virtual void SetValue(const T& value) = 0;

    void SetStartToCurrentValue() override { m_From = GetValue(); }
    void SetEndToCurrentValue() override { m_To = GetValue(); }

protected:
    explicit ValueTween(const T& rest) : m_From(rest), m_To(rest) {}

    // Begins a Kind from the present value. Without a duration it shows the end at once and stays off.
    template <class Kind>
    static Ref<Kind> BeginTowards(SceneObject& object, float duration, const T& target)
    {
        const Ref<Kind> tween = Tween::Begin<Kind>(object, duration);
        tween->SetStartToCurrentValue();
        tween->SetTo(target);
        if (duration <= 0) {
            tween->Sample(1, true);
            tween->SetEnabled(false);
        }
        return tween;
    }

    void Apply(float factor, bool) override { SetValue(factor == 1 ? m_To : LerpUnclamped(m_From, m_To, factor)); }

    T m_From;
    T m_To;
};

}  // namespace kits
