#pragma once

#include "presentation/camera/CameraController.h"

namespace grumm {

// One way of placing the camera. It keeps its pose on its own transform, from where the controller takes it.
class CameraBehaviourBase : public Component {
    TYPE(CameraBehaviourBase, Component);

public:
    // Works out m_Position and m_Rotation.
    virtual void InternalUpdate() {}
    virtual void InterpolateUpdateResults();
    virtual void Reset() { m_Rotation = kNoRotation; }
    virtual void BeginUse() { m_InUse = true; }
    virtual void EndUse() { m_InUse = false; }
    bool InUse() const { return m_InUse; }

    float fieldOfView = 60;
    float transitionTime = 1;  // seconds to blend into this one
    bool m_AllowShake = true;
    Ref<CameraController> m_Controller;

protected:
    Vec3 m_Position{0};
    Quat m_Rotation = kNoRotation;

private:
    bool m_InUse = false;
};

// A behaviour that may overrule the track's bend: a strength of 0 follows the track, and 1 takes its own values.
class CameraBehaviour : public CameraBehaviourBase {
    TYPE(CameraBehaviour, CameraBehaviourBase);

public:
    virtual CameraController::CurvedWorldState GetCurvedWorldState(const TrackCurveAnimator& trackCurveAnimator) const;

protected:
    void ResetToFocus(float pitch);

private:
    float cameraBehaviourCurveStrength = 0;
    float curveX = 0;
    float curveOffsetX = 0;
    float curveY = 0;
    float curveOffsetY = 0;
};

// The run camera, behind the hero. The two curves take how far he is from the lane that it centres on.
class CameraBehaviourFollow : public CameraBehaviour {
    TYPE(CameraBehaviourFollow, CameraBehaviour);

public:
    void InternalUpdate() override;
    void Reset() override { ResetToFocus(pitch); }
    void EndUse() override;

protected:
    float height = 1;

private:
    float distance = 3;
    float pitch = 0;
    float m_YRoataionOffset = 0;
    float m_FocusOffset = 0;
    bool m_StaticHeight = false;  // from his lane, whatever he stands on
    Curve m_LaneRotationCurve;
    float m_LaneRotation = 0;
    Curve m_LaneDistanceCurve;
    float m_PreCullFOV_Normal = 70;
    float m_PreCullFOV_ExteriorLane = 80;
};

// Follows, and rises and falls with a coin jump.
class CameraBehaviourCoinJump : public CameraBehaviourFollow {
    TYPE(CameraBehaviourCoinJump, CameraBehaviourFollow);

public:
    void InternalUpdate() override;

private:
    Curve m_CoinJumpCameraArc;
};

// Ahead of the hero, looking back at him.
class CameraBehaviourFollowBoss : public CameraBehaviour {
    TYPE(CameraBehaviourFollowBoss, CameraBehaviour);

public:
    void InternalUpdate() override;
    void Reset() override { ResetToFocus(pitch); }

private:
    float xOffset = 0;
    float yOffset = 0;
    float zOffset = 0;
    float distance = 0;
    float pitch = 0;
    float roll = 0;
    float m_YRoataionOffset = 0;
    bool m_SwitchLanes = false;  // the offset then also turns the camera's arm, as Euler degrees
};

// Stands where an anchor does, which a cutscene moves. Shrinking the anchor's parent freezes it.
class CameraBehaviourFollowCutscene : public CameraBehaviour {
    TYPE(CameraBehaviourFollowCutscene, CameraBehaviour);

public:
    void InternalUpdate() override;
    void Reset() override;
    void EndUse() override;

    void FollowPoint();
    // Moves to another anchor over that much unscaled time.
    void NewCameraPositon(const Ref<Transform>& anchor, Vec3 offset, float seconds);

    Ref<Transform> m_CameraTransform;
    Vec3 m_Offset{0};

private:
    void MoveToNewAnchor();

    Curve m_Tween;
    float m_PreCullFOV = 70;

    Ref<Transform> m_NewCameraTransform;
    Vec3 m_NewOffset{0};
    float m_NewCameraTime = 0;  // seconds left
    float m_NewCameraTimeDelta = 0;
};

// On a camera anchor: what to add to its position for each character.
class CameraCharacterOffset : public Component {
    TYPE(CameraCharacterOffset, Component);

public:
    std::vector<Vec3> m_CharacterOffset;
};

}  // namespace grumm
