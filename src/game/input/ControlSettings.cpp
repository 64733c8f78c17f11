/*
 * Describes ControlSettings field by field, giving many of the numbers a range, so that the values
 * which the header's lane change formulas blend can be set per guise.
 */
#include "game/input/ControlSettings.h"

namespace grumm {

DESCRIBE(ControlSettings)
{
    FIELD(m_ControlName);
    FIELD(m_LeanAngleMax).Within(0, 90);
    FIELD(m_SwipeJumpForce).Within(0, 200);
    FIELD(m_CC_Distance).Within(0, 10);
    // The radius stays above 0 while the length may be 0, so the capsule can shrink to a sphere
    // but not to a point.
    FIELD(m_WalkableSphereRadius).Within(0.01f, 5);
    FIELD(m_WalkableLenght).Within(0, 5);
    FIELD(m_LaneWidth).Within(0.5f, 10);
    FIELD(m_LaneChangeYRotationAirMax).Within(0, 180);
    FIELD(m_LaneChangeYRotationGroundMax).Within(0, 180);
    FIELD(m_LaneChangeYRotationCurve);
    FIELD(m_LaneChangeZRotationAirMax).Within(0, 180);
    FIELD(m_LaneChangeZRotationGroundMax).Within(0, 180);
    FIELD(m_LaneChangeZRotationCurve);
    FIELD(m_LaneChangeRadius).Within(0, 10);
    FIELD(m_LaneChangeLength).Within(0, 10);
    FIELD(m_LaneChangeSize).Within(0, 10);
    FIELD(m_LaneChangePosition);
    FIELD(m_LaneChangePositionCurve);
    // Seconds a lane change takes.
    FIELD(m_SwitchLaneSpeedGroundMin).Within(0.02f, 2);
    // By default Max is the shorter time of its pair: 0.2 against 0.3 on the ground, 0.125 against
    // 0.2 in the air.
    FIELD(m_SwitchLaneSpeedGroundMax).Within(0.02f, 2);
    FIELD(m_SwitchLaneSpeedAirMin).Within(0.02f, 2);
    FIELD(m_SwitchLaneSpeedAirMax).Within(0.02f, 2);
    FIELD(m_SwitchLaneVelocityCurve);
    FIELD(m_AudioMove);
    FIELD(m_AudioJump);
    FIELD(m_AudioLand);
    FIELD(m_AudioSlam);
    FIELD(m_AudioDuck);
    FIELD(m_AudioDoubleJump);
    FIELD(m_AudioLaneSwap);
}

}  // namespace grumm
