#pragma once

#include "base/Validation.h"
#include "track/objects/Run.h"
#include "track/objects/obstacles/EventTimeline.h"

namespace engine {
class AnimationPlayer;
}

namespace grumm {

// Scrubs a clip by the hero's approach, so that it shows one certain moment just as he arrives, however fast he is.
class AnimatedTrackObstacle : public Component, public IValidatable {
    TYPE(AnimatedTrackObstacle, Component);

public:
    static void SetAnimationNormalisedTime(AnimationPlayer& animation, std::string_view clipName, float time);
    void RunValidation() override;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;

    std::optional<Run::Hero> HeroToFollow() const;
    void Scrub(float distance, const Run::Hero& hero);
    void Rest(float distance);

    Ref<AnimationPlayer> m_TargetAnimation;
    bool m_IdleAnimToggle = false;  // the default clip loops until he is in range
    std::string m_ClipName;
    bool m_RandomizeIntersect = false;
    float m_ClipIntersectGrummTime = 0;  // seconds of the clip
    float m_IntersectGrummOffset = 0;    // metres from the object to where it meets him
    float m_AnimationSpeedScaleMin = 1;  // at his least and greatest speed
    float m_AnimationSpeedScaleMax = 1.5f;
    float m_AnimateRange = 120;  // 0 is always
    std::vector<EventData> m_AnimationEvents;

    // Where there is no hero, this object stands in for him.
    bool m_DebugMode = false;
    Ref<Transform> m_DebugDummyGrummTransform;
    float m_DebugMinSpeed = 16;
    float m_DebugMaxSpeed = 34;
    float m_DebugTargetSpeed = 16;

    std::optional<EventTimeline> m_EventTimeline;
    std::optional<std::string> m_IdleClip;  // a clip that is written in place has an empty name
};

}  // namespace grumm
