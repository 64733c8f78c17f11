#pragma once

#include "game/hero/GrummController.h"
#include "presentation/characters/TrolleyBase.h"

namespace grumm {

// The cart that the hero rides. Its chassis and handle follow two bones of his model, and an animation hides it by
// shrinking the first. It throws sparks, casts a shadow, and opens rotor blades for a flight.
class TrolleyGame : public TrolleyBase {
    TYPE(TrolleyGame, TrolleyBase);

public:
    // A large flight has boosters too.
    void ZuzezAzidovState(bool state, bool large);
    // Puts blades and boosters away.
    void Reset();
    void ShowShadow(bool show);
    void WorldTint();
    void Unload() override;

    void RandomSpark();
    // Starts the count of metres to the next spark afresh.
    void SparksDistance();
    void CharacterActionCallback(GrummController::eAction action);

    void AttachTrolleyTrail(const Ref<SceneObject>& trail);
    void RemoveTrolleyTrail();
    const Ref<ParticleSystem>& TrailEmitter() const { return m_TrailEmitter; }
    // Stops it.
    void SetTrailEmitter(const Ref<ParticleSystem>& emitter);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnTrollyMaterialComplete(const AssetBundleLoadedArgs& args) override;
    void UpdateWheels() override;
    void UpdateFloor();
    void FollowBones();
    void HideWhileShrunk();
    bool MakesSparks() const;

    Ref<SceneObject> m_RotorBlades;
    Ref<SceneObject> m_Boosters;
    Ref<Transform> m_TrolleyFloorTransform;  // holds the shadow and the sparks
    Ref<Material> m_ShadowMaterial;
    Ref<SceneObject> m_ShadowGO;
    Vec3 m_FloorOffset{0};

    std::vector<Ref<ParticleSystem>> m_Sparks;  // the front wheels', then the back ones'
    float m_SparksDistance = 10;
    Vec3 m_LastPosition{0};
    bool m_IsHidden = false;
    Ref<Transform> m_TrolleyChassisBoneTransform;
    Ref<Transform> m_TrolleyHandleBoneTransform;
    Ref<SceneObject> m_Trolley_TrailGO;
    Ref<ParticleSystem> m_TrailEmitter;
};

// On a cart's trail: keeps it on the cart, and its particles in step with the hero's speed.
class TrailVelocity : public Component {
    TYPE(TrailVelocity, Component);

    void OnCreated() override;
    void OnLateFrame() override;

    bool m_Parient = false;  // follows the cart
    bool m_UpdateVelocity = false;
    float m_Offset = 0;  // added to the speed

    Ref<ParticleSystem> m_Particles;
    Ref<TrolleyGame> m_Trolley;
};

}  // namespace grumm
