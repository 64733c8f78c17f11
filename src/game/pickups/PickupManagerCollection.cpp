/*
 * Runs the collection pass: it places the hero's three boxes, then walks the static collectables
 * and after them the others, to collect what is touched and to attract or present the rest. The
 * pass runs with m_IsUpdatingPickups set, so collectables that register or release meanwhile are
 * queued and join or leave the lists afterwards. Coins are also kept in a list of their own,
 * through which a change of the coin multiplier reaches their models.
 */
#include "debugconsole/Starwick.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/hero/GrummController.h"
#include "game/pickups/CoinPickup.h"
#include "game/pickups/PickupManager.h"

namespace grumm {
namespace {

using enum PickupBase::eBehaviour;

// Multiplies half sizes: the default 0.65 by 1.5 becomes 65 by 150, while the depth stays as it
// is.
constexpr Vec3 kOnlyZWidening{100, 100, 1};

Static<int> s_ErrorBudget{20};

}  // namespace

// A queued null is dropped later, when ApplyPendingRequests calls this again with the flag down.
void PickupManager::CollectionRegisterPickup(const Ref<PickupBase>& collectable)
{
    if (m_IsUpdatingPickups)
        m_PendingRegister.push_back(collectable);
    else if (collectable)
        (collectable->InternalStatic() ? m_ActiveCollectionStatic : m_ActiveCollection).push_back(collectable);
}

void PickupManager::CollectionReleasePickup(const Ref<PickupBase>& collectable)
{
    if (m_IsUpdatingPickups) {
        // Releases are applied first, so this one would not undo a registration of the same pass.
        std::erase(m_PendingRegister, collectable);
        m_PendingRelease.push_back(collectable);
    } else {
        // Both lists are searched, so InternalStatic need not answer as it did at registration.
        // Repeated entries of a collectable go together.
        std::erase(m_ActiveCollectionStatic, collectable);
        std::erase(m_ActiveCollection, collectable);
    }
}

// As releases come first, a collectable released and then registered again in the same pass stays,
// at the end of its list.
void PickupManager::ApplyPendingRequests()
{
    for (const Ref<PickupBase>& collectable : m_PendingRelease)
        CollectionReleasePickup(collectable);
    for (const Ref<PickupBase>& collectable : m_PendingRegister)
        CollectionRegisterPickup(collectable);
    m_PendingRelease.clear();
    m_PendingRegister.clear();
}

void PickupManager::UpdateCollection()
{
    PlaceBoxes();
    // With the default strengths, a normalised speed of 0.5 gives 100.
    m_MagnetStrength = Lerp(m_MagnetStrengthMin, m_MagnetStrengthMax, GrummController::Instance()->NormalisedSpeed());
    // Without a main camera the last known position stays in use.
    if (const Ref<Camera> camera = Camera::Main())
        m_CameraPosition = camera->GetTransform().Position();

    // Read once, so a double jump collected in this pass starts to pull in the next one. Magnet()
    // is asked anew in DoMagnet and can act on the collectables that follow.
    const bool doubleJumpActive = DoubleJump();
    CollectFrom(m_ActiveCollectionStatic, doubleJumpActive);
    CollectFrom(m_ActiveCollection, doubleJumpActive);
}

void PickupManager::PlaceBoxes()
{
    Vec3 centre = m_PickupCollection->Position();
    centre.x = GrummController::Instance()->StandCollisionPoint()->Position().x;
    // The fields hold half sizes, so the default 0.65 makes a box 1.3 wide.
    m_CollisionBounds = {centre, m_PickupCollectionSize * 2.0f};
    m_MagnetBounds = {m_MagnetTransform->Position(), m_MagnetSize * 2.0f};
    m_DoubleJumpBounds = {m_DoubleJumpTransform->Position(), m_DoubleJumpSize * 2.0f};
}

// The loop needs the list to keep its length, which the queueing of requests ensures even when
// OnPickup sets off new ones.
void PickupManager::CollectFrom(Collectables& list, bool doubleJumpActive)
{
    std::erase(list, nullptr);
    for (const Ref<PickupBase>& collectable : list) {
        // What was collected earlier in this pass may have taken it off the track.
        if (!collectable || !collectable->IsActiveAndEnabled())
            continue;
        if (IsTouched(*collectable)) {
            OnPickup(collectable, collectable->GetObject().Tag(), true);
            continue;
        }
        DoMagnet(*collectable, doubleJumpActive);
        if (collectable->m_CoinPickup && !(collectable->InternalStatic() && collectable->Has(NoCoinRotation)))
            PresentCoin(*collectable->m_CoinPickup);
    }
}

// Tests the collectable's position, a single point, not its outline.
bool PickupManager::IsTouched(const PickupBase& collectable) const
{
    // A copy, so widening it for one collectable leaves m_CollisionBounds as it was for the next.
    Bounds box = m_CollisionBounds;
    if (collectable.InternalStatic() && collectable.Has(OnlyConsiderZ))
        box.extents *= kOnlyZWidening;
    return !collectable.Has(IgnoredByPickup) && box.Contains(collectable.GetTransform().Position());
}

// The two marks are set here and not taken back, so a collectable once caught is still pulled
// after it leaves the box or the effect ends. The magnet catches coins alone; a double jump
// catches other collectables too, and its pull wins when both marks are set.
void PickupManager::DoMagnet(PickupBase& collectable, bool doubleJumpActive)
{
    if (collectable.Has(IgnoredByMagnet))
        return;

    const Vec3 position = collectable.GetTransform().Position();
    if (collectable.m_CoinPickup && Magnet() && m_MagnetBounds.Contains(position))
        collectable.m_AttractMagnet = true;
    if (doubleJumpActive && m_DoubleJumpBounds.Contains(position))
        collectable.m_AttractDoubleJump = true;

    if (collectable.m_AttractDoubleJump)
        collectable.Attract(m_CollisionBounds.center, m_DoubleJumpStrength);
    else if (collectable.m_AttractMagnet)
        collectable.Attract(m_CollisionBounds.center, m_MagnetStrength);
}

void PickupManager::PresentCoin(CoinPickup& coin) const
{
    coin.Spin();
    if (!coin.glowRenderer)
        return;
    const Vec3 fromCamera = coin.glowRenderer->GetTransform().Position() - m_CameraPosition;
    // Squared distances spare a root. With the defaults, a glow 30 away gives (900 - 25) / 3575,
    // about 0.24, and so a scale near 0.95; from 60 on it is switched off.
    const float farness = InverseLerp(m_MinCoinGlowDist * m_MinCoinGlowDist,
                                      m_MaxCoinGlowDistance * m_MaxCoinGlowDistance, SqrMagnitude(fromCamera));
    coin.glowRenderer->SetEnabled(farness < 1);
    if (farness < 1)
        coin.PoseGlow(fromCamera, Lerp(m_MinCoinGlowScale, m_MaxCoinGlowScale, 1 - farness));
}

void PickupManager::RegisterCoin(const Ref<CoinPickup>& coin)
{
    m_ActiveCoins.push_back(coin);
    OnCoinRegistered.Raise(coin);
    // A coin that registers late has missed the last change of the multiplier, so it is given the
    // current state here.
    coin->SetCoinMultiplierModel(m_IsCoinMultiplierActive);
}

// The coin is off the list before the event, so a listener that walks GetActiveCoinEnumerator no
// longer meets it.
void PickupManager::DeregisterCoin(const Ref<CoinPickup>& coin)
{
    std::erase(m_ActiveCoins, coin);
    OnCoinDeregistered.Raise(coin);
}

void PickupManager::OnCoinMultiplierChanged(ePickups, bool active)
{
    m_IsCoinMultiplierActive = active;
    for (const Ref<CoinPickup>& coin : m_ActiveCoins)
        coin->SetCoinMultiplierModel(active);
}

bool PickupManager::CheckForError(int caller, const Ref<PickupBase>& collectable)
{
    if (collectable)
        return false;
    // The budget is shared by the callers, so one that fails often can use it up for the rest. The
    // result is true even when nothing more is logged.
    if (*s_ErrorBudget > 0) {
        --*s_ErrorBudget;
        Starwick::LogError(Format("Null pickup base. caller:{0}", caller));
    }
    return true;
}

}  // namespace grumm
