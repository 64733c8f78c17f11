#pragma once

#include "base/SingletonComponent.h"
#include "game/pickups/PickupBase.h"

namespace engine {
class Renderer;
}

namespace grumm {

// A coin. It has no frame hook of its own: the pick-up manager spins it and sizes its glow in the collection pass.
class CoinPickup : public PickupBase {
    TYPE(CoinPickup, PickupBase);

public:
    static constexpr float rotationSpeed = 180;  // degrees a second
    static constexpr float offsetFactor = 10;    // degrees a metre, so that a row of coins turns as a wave

    // A coin that has no multiplier model keeps its plain one.
    void SetCoinMultiplierModel(bool multiplied);
    void Spin();
    // Turns the glow square to the camera.
    void PoseGlow(Vec3 fromCamera, float scale);

    Ref<Transform> coinTransform;  // what spins
    Ref<Renderer> glowRenderer;    // optional
    Ref<SceneObject> coinModel;
    Ref<SceneObject> coinMultiplierModel;
    float distance = 0;  // from the world's origin, when it was enabled
    float localRotOffset = 0;

private:
    void OnCreated() override;
    void OnActivated() override;
    void OnDestroyed() override;
};

// Marks the object under which the scene keeps what concerns coins.
class CoinController : public SingletonComponent<CoinController> {
    TYPE(CoinController, SingletonComponent<CoinController>);
};

}  // namespace grumm
