#pragma once

#include "engine/animation/Rig.h"

namespace engine {

// One clip of a player, under its name there: how it plays and how far it has got.
class AnimationState : public Tracked {
public:
    AnimationState(std::string name, const Ref<AnimationClip>& clip);

    const std::string& Name() const { return m_Name; }
    const Ref<AnimationClip>& Clip() const { return m_Clip; }
    float Length() const { return m_Clip ? m_Clip->Length() : 0; }
    bool IsPlaying() const { return m_IsPlaying; }

    // At first the clip's. Default stands for the clip's, failing that the player's, failing that Once.
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode) { m_WrapMode = mode; }
    // Below 0 it runs backwards. At 0 it never ends, so that it can be scrubbed.
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }

    // Seconds of the clip, counting on through loops; 0 again once it has stopped. Setting it fires no events.
    float GetTime() const { return static_cast<float>(m_Time); }
    void SetTime(float seconds) { m_Time = seconds; }
    float NormalizedTime() const { return Length() > 0 ? GetTime() / Length() : 0; }
    void SetNormalizedTime(float time) { SetTime(time * Length()); }

private:
    friend class AnimationPlayer;

    struct DueEvent {
        Ref<AnimationClip> clip;
        const AnimationEvent* event;
    };

    void Start();
    void Stop();
    // Gives the seconds of `elapsed` that were left over when it ended.
    float Advance(float elapsed, WrapMode fallback, std::vector<DueEvent>& due);
    void CollectEvents(double from, double to, WrapMode mode, std::vector<DueEvent>& due) const;
    WrapMode ModeInForce(WrapMode fallback) const;
    float PoseTime(WrapMode fallback) const;

    std::string m_Name;
    Ref<AnimationClip> m_Clip;
    WrapMode m_WrapMode;
    float m_Speed = 1;
    double m_Time = 0;

    bool m_IsPlaying = false;
    bool m_IsFresh = false;  // has not moved since it started, so an event right here is still to come
    float m_Weight = 0;      // an ended state keeps its weight, to be faded from
    float m_EndedAt = 0;
    std::optional<Rig::Binding> m_Binding;
};

}  // namespace engine
