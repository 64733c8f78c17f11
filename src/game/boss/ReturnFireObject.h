#pragma once

#include "Prelude.h"

namespace engine {
class AnimationPlayer;
class AudioSource;
class Collider;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace grumm {

class BossWalkerController;

// The part of a destructable walker that a tap throws back: the walker stops, and its rock flies along a curve to a
// target, explodes there, and is done two seconds later. The tap collider is kept where the bent world draws the rock.
class ReturnFireObject : public Component {
    TYPE(ReturnFireObject, Component);

public:
    using Handler = std::function<void(ReturnFireObject&)>;

    void StartReturnFire(const Curve& lCurve, float lDuration, Ref<Transform> lTarget, Handler lOnExplodeBegan,
                         Handler lOnExplodeFinished);
    void Reset();
    void End();
    const Ref<BossWalkerController>& SplineWalkerController() const { return m_SplineWalkerController; }

    Ref<ParticleSystem> m_DustParticleSystem;
    Ref<ParticleSystem> m_GroundHitParticleSystem;
    Ref<ParticleSystem> m_ExplosionParticleSystem;
    Ref<AnimationPlayer> m_Animation;
    Ref<MeshRenderer> m_Mesh;
    Ref<Transform> m_Root;
    bool started = false;
    Ref<SceneObject> m_CollisionModel;
    Ref<Collider> m_CollisionTap;
    Ref<Transform> m_CollisionTapRoot;
    Ref<AudioSource> m_Audio;
    float m_MaxVolume = 0.5f;

private:
    void OnCreated() override;
    void OnActivated() override { Reset(); }
    void OnFrame() override;
    void Fly();

    Vec3 m_RootResetLocalPos{0};
    Vec3 m_RootReturnStartPos{0};
    float m_Timer = 0;
    float m_Duration = 1;
    Curve m_AnimationSpeed;
    Ref<Transform> m_TargetObj;
    Handler m_OnExplodeBegin;
    Handler m_OnExplodeFinished;
    Vec3 m_TargetDir{0};
    float m_Volume = 1;
    Ref<BossWalkerController> m_SplineWalkerController;
};

}  // namespace grumm
