#include "game/input/ControlSettings.h"

namespace grumm {

DESCRIBE(ControlSettings)
{
    FIELD(m_ControlName);
    FIELD(m_LeanAngleMax);
    FIELD(m_SwipeJumpForce);
    FIELD(m_CC_Distance);
    FIELD(m_WalkableSphereRadius);
    FIELD(m_WalkableLenght);
    FIELD(m_LaneWidth);
    FIELD(m_LaneChangeYRotationAirMax);
    FIELD(m_LaneChangeYRotationGroundMax);
    FIELD(m_LaneChangeYRotationCurve);
    FIELD(m_LaneChangeZRotationAirMax);
    FIELD(m_LaneChangeZRotationGroundMax);
    FIELD(m_LaneChangeZRotationCurve);
    FIELD(m_LaneChangeRadius);
    FIELD(m_LaneChangeLength);
    FIELD(m_LaneChangeSize);
    FIELD(m_LaneChangePosition);
    FIELD(m_LaneChangePositionCurve);
    FIELD(m_SwitchLaneSpeedGroundMin);
    FIELD(m_SwitchLaneSpeedGroundMax);
    FIELD(m_SwitchLaneSpeedAirMin);
    FIELD(m_SwitchLaneSpeedAirMax);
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
