#pragma once

#include "engine/math/Curve.h"
#include "game/pickups/PickupBase.h"

namespace grumm {

// A wheel of coins, which turns as the hero travels. Passing through it frees the coins, and they fly to him. It needs
// the behaviour DontDisableOnCollect.
class RingPickup : public PickupBase {
    TYPE(RingPickup, PickupBase);

public:
    static constexpr eBehaviour coinBehaviour =
        eBehaviour::IgnoredByMagnet | eBehaviour::IgnoredByPickup | eBehaviour::NoAudio;

    void OnPickup() override;
    // Binds every coin below it to the ring.
    void ResetCoinFlags();
    // For authoring: stands the coins below it on a circle, clockwise from the top.
    void ArrangeChildCoins();

private:
    struct Coin {
        Ref<CoinPickup> pickup;
        Vec3 localPosition;  // in the ring's space
    };

    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    float CoinScaleAt(float distanceToHero) const;

    float pickupMagnetStrength = 150;
    float maxScaleDistance = 0;
    float scaleTransitionDistance = 1;
    Curve scaleCurve;  // 1 is near
    Ref<Transform> coinRoot;
    float rotateSpeed = 0;  // degrees a second, at the hero's top speed
    float pickedUpRotateFactor = 4;

    std::vector<Coin> coins;
    bool isPickedUp = false;
};

}  // namespace grumm
