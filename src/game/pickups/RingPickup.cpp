/*
 * Remembers where each coin stands in the ring's space, and on each activation puts the coins back
 * there, bound and visible. Each frame it turns the wheel with the hero's speed and sizes the
 * coins by his distance. Once the ring is picked up, the same loop also pulls the active coins to
 * him. OnCreated must run before OnActivated, which works from the list built there.
 */
#include "game/pickups/RingPickup.h"

#include "game/hero/GrummController.h"
#include "game/pickups/CoinPickup.h"

namespace grumm {

DESCRIBE(RingPickup)
{
    FIELD(pickupMagnetStrength);
    FIELD(maxScaleDistance);
    FIELD(scaleTransitionDistance);
    FIELD(scaleCurve);
    FIELD(coinRoot);
    FIELD(rotateSpeed);
    FIELD(pickedUpRotateFactor);
    METHOD(ResetCoinFlags);
    METHOD(ArrangeChildCoins);
}

void RingPickup::OnCreated()
{
    for (const Ref<CoinPickup>& coin : GetComponentsInChildren<CoinPickup>(Inactive::Include))
        coins.push_back({coin, GetTransform().InverseTransformPoint(coin->GetTransform().Position())});
    ResetCoinFlags();
}

void RingPickup::OnActivated()
{
    Super::OnActivated();
    for (const Coin& coin : coins) {
        // Coins that were drawn to the hero have left their places. Going through the ring's
        // present transform puts them right even when the ring now stands elsewhere.
        coin.pickup->GetTransform().SetPosition(GetTransform().TransformPoint(coin.localPosition));
        coin.pickup->m_BehaviourFlags |= coinBehaviour;
        coin.pickup->GetObject().SetActive(true);
    }
    isPickedUp = false;
}

void RingPickup::OnPickup()
{
    isPickedUp = true;
    // Only this flag is lifted, so the coins can be collected. IgnoredByMagnet and NoAudio stay
    // set.
    for (const Coin& coin : coins)
        coin.pickup->m_BehaviourFlags &= ~eBehaviour::IgnoredByPickup;
    Release();
}

void RingPickup::OnFrame()
{
    const GrummController& hero = *GrummController::Instance();
    const float spin = isPickedUp ? rotateSpeed * pickedUpRotateFactor : rotateSpeed;
    // The turn follows the hero's speed: at half his top speed the wheel turns at half of spin,
    // and it stands still when he does.
    coinRoot->Rotate(kForward, -spin * hero.CurrentVelocityDelta() / hero.MaxVelocity());

    const Vec3 heroPosition = hero.m_GrummTransform->Position();
    const float scale = CoinScaleAt(Distance(heroPosition, GetTransform().Position()));
    for (const Coin& coin : coins) {
        coin.pickup->GetTransform().SetLocalScale(Vec3(scale));
        if (isPickedUp && coin.pickup->GetObject().IsActiveSelf())
            coin.pickup->Attract(heroPosition, pickupMagnetStrength);
        // Set in world space after the wheel has turned, so the turn does not tilt the coins.
        coin.pickup->GetTransform().SetRotation(GetTransform().Rotation());
    }
}

// With maxScaleDistance 4 and scaleTransitionDistance 2, shrinkStart is 6: the curve is read at 1
// for distance 6, at 0.5 for 7 and at 0 for 8.
float RingPickup::CoinScaleAt(float distanceToHero) const
{
    const float shrinkStart = maxScaleDistance + scaleTransitionDistance;
    return scaleCurve.Evaluate(1 - InverseLerp(shrinkStart, shrinkStart + scaleTransitionDistance, distanceToHero));
}

void RingPickup::ResetCoinFlags()
{
    for (const Ref<CoinPickup>& coin : GetComponentsInChildren<CoinPickup>(Inactive::Include))
        coin->m_BehaviourFlags |= coinBehaviour;
}

void RingPickup::ArrangeChildCoins()
{
    constexpr float kRadius = 1.5f;
    const std::vector<Ref<CoinPickup>> children = GetComponentsInChildren<CoinPickup>(Inactive::Include);
    for (size_t i = 0; i < children.size(); ++i) {
        // With four coins, the second has share 0.25: it stands at 90 degrees, at (1.5, 0, 0), and
        // gets a localRotOffset of 45.
        const float share = float(i) / float(children.size());
        const float angle = share * 2 * kPi;
        children[i]->GetObject().SetName(Format("Coin {0}", i));
        children[i]->localRotOffset = share * 180;
        children[i]->GetTransform().SetLocalPosition(Vec3(std::sin(angle), std::cos(angle), 0) * kRadius);
    }
}

}  // namespace grumm
