#pragma once

#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

// The hero's guises, each with its own animations, handling and sounds.
ENUM(eAnimationPrefix, Trolley, OnFoot, Zuzezazidov, FrontEnd, Cutscene);

// How a runner handles and sounds in one of its guises. The curves take a lane change's progress, from 0 to 1.
struct ControlSettings {
    RECORD(ControlSettings);

    // The seconds that a lane change takes, by where the runner's speed lies in its range. The game's feel was tuned
    // with these very pairs of limits, although their names promise others.
    float SwitchLaneSpeedAir(float progress) const
    {
        return Lerp(m_SwitchLaneSpeedGroundMin, m_SwitchLaneSpeedAirMax, m_SwitchLaneVelocityCurve.Evaluate(progress));
    }
    float SwitchLaneSpeedGround(float progress) const
    {
        return Lerp(m_SwitchLaneSpeedAirMin, m_SwitchLaneSpeedAirMax, m_SwitchLaneVelocityCurve.Evaluate(progress));
    }

    eAnimationPrefix m_ControlName = eAnimationPrefix::Trolley;  // the guise that these are for
    float m_LeanAngleMax = 30;
    float m_SwipeJumpForce = 30;  // the hop of a lane change; under the gravity scale (32.9), it lifts him not at all
    float m_CC_Distance = 0.25f;  // the least reach of the sweep for obstacles
    // The capsule that feels for the floor.
    float m_WalkableSphereRadius = 0.28f;
    float m_WalkableLenght = 0.01f;
    float m_LaneWidth = 3;

    float m_LaneChangeYRotationAirMax = 85;
    float m_LaneChangeYRotationGroundMax = 85;
    Curve m_LaneChangeYRotationCurve;
    float m_LaneChangeZRotationAirMax = 25;
    float m_LaneChangeZRotationGroundMax = 25;
    Curve m_LaneChangeZRotationCurve;

    // The sphere that feels sideways: how far it looks for a closed lane, and how near an obstacle may come.
    float m_LaneChangeRadius = 0.3f;
    float m_LaneChangeLength = 3;
    float m_LaneChangeSize = 0.35f;
    Vec3 m_LaneChangePosition{0, 0.75f, 0.5f};

    Curve m_LaneChangePositionCurve;
    float m_SwitchLaneSpeedGroundMin = 0.3f;
    float m_SwitchLaneSpeedGroundMax = 0.2f;
    float m_SwitchLaneSpeedAirMin = 0.2f;
    float m_SwitchLaneSpeedAirMax = 0.125f;
    Curve m_SwitchLaneVelocityCurve;

    AudioPoolClip m_AudioMove;
    AudioPoolRandomClip m_AudioJump;
    AudioPoolRandomClip m_AudioLand;
    AudioPoolRandomClip m_AudioSlam;
    AudioPoolClip m_AudioDuck;
    AudioPoolClip m_AudioDoubleJump;
    AudioPoolRandomClip m_AudioLaneSwap;
};

}  // namespace grumm
