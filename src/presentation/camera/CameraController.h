#pragma once

#include "base/SingletonComponent.h"

#include <map>

namespace engine {
class Camera;
}

namespace grumm {

class CameraBehaviour;
class CameraBehaviourBase;
class GrummCurvedWorldController;
class TrackCurveAnimator;

// Drives the main camera. Each behaviour below it works out a pose of its own, and it shows the current one, blending
// from the one before. A behaviour on an object named "x_Follow" is begun as "Follow".
class CameraController : public SingletonComponent<CameraController> {
    TYPE(CameraController, SingletonComponent<CameraController>);

public:
    // The bend of the world: x is sideways and y vertical.
    struct CurvedWorldState {
        static CurvedWorldState Lerp(const CurvedWorldState& start, const CurvedWorldState& target, float t);
        static CurvedWorldState OfTrack(const TrackCurveAnimator& track);
        void Apply(GrummCurvedWorldController& target) const;

        Vec2 size{0};
        Vec2 offset{0};  // metres from the camera at which it starts
    };

    // An unknown name is an error, and the current one is ignored.
    void BeginUse(std::string_view name, bool transition);
    // Blends over that time, in place of the behaviour's own.
    void BeginUse(std::string_view name, float seconds);
    void BeginUse(const Ref<CameraBehaviourBase>& behaviour, bool transition);
    void EndUse(const Ref<CameraBehaviourBase>& behaviour);
    // The camera stays where it is until a behaviour is begun again.
    void ClearCameraBehaviour();

    Ref<CameraBehaviourBase> GetBehaviour(std::string_view name) const;
    const Ref<CameraBehaviourBase>& CurrentBehaviour() const { return m_CurrentBehaviour; }
    bool InTransition() const { return m_InTransition; }
    void SetInTransition(bool inTransition) { m_InTransition = inTransition; }
    // Multiplies the follow distance.
    float AspectScale() const { return m_AspectScale; }

    // Ignored while a stronger one runs. A shake fades over its last second, and waits during a blend.
    void DoCamersShake(float seconds, float intensity);
    void StopShake() { m_UseShake = false; }

    const Ref<GrummCurvedWorldController>& CurvedWorldController() const { return m_CurvedWorldController; }
    void SetCurvedWorldController(const Ref<GrummCurvedWorldController>& world) { m_CurvedWorldController = world; }
    // Mind the sense: true switches the bend off.
    bool CurveWorld() const;
    void SetCurveWorld(bool disabled);
    // Without any behaviour's override.
    CurvedWorldState GetTrackCurvedWorldState() const { return CurvedWorldState::OfTrack(*trackCurveAnimator); }

    Ref<Transform> focusTransform;  // its rotation seeds the follow behaviours
    std::string defaultBehaviour;
    Ref<Camera> mainCamera;
    Ref<Transform> mainCameraTransform;
    Ref<SceneObject> mainCameraSkyGradient;
    Ref<TrackCurveAnimator> trackCurveAnimator;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

    void Register(const Ref<CameraBehaviourBase>& behaviour);
    CurvedWorldState Update(CameraBehaviourBase& behaviour) const;
    void ShowSteady(const CurvedWorldState& bend);
    void ShowBlend(const CurvedWorldState& bend);
    void Show(Vec3 position, Quat rotation, float fieldOfView, const CurvedWorldState& bend);
    Vec3 AdvanceShake();

    Curve m_EaseTween;
    Curve m_Shake;
    Vec3 m_ShakeAmplify{0};
    Vec3 m_TimeAmplify{0};  // how fast each axis walks along m_Shake

    std::map<std::string, Ref<CameraBehaviourBase>, std::less<>> m_CameraBehaviours;
    Ref<CameraBehaviourBase> m_LastBehaviour;
    Ref<CameraBehaviourBase> m_CurrentBehaviour;
    Ref<GrummCurvedWorldController> m_CurvedWorldController;
    bool m_InTransition = false;
    float m_TransitionWeight = 1;
    float m_TransitionTime = 1;
    float m_AspectScale = 0;

    bool m_UseShake = false;
    float m_ShakeTimer = 0;
    float m_ShakeIntensity = 0;
    Vec3 m_ShakeTime{0};
};

// Shakes the camera when its object acts ahead of the hero, the harder the nearer.
class ScreenShakeTrigger : public Component {
    TYPE(ScreenShakeTrigger, Component);

public:
    void Shake();

private:
    float m_Time = 0.5f;
    float m_Intensity = 1;
    float m_Distance = 50;
};

}  // namespace grumm
