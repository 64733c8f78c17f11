/*
 * Registers a coin with the pick-up manager from creation to destruction, and supplies the model
 * switch, spin and glow pose that the manager drives.
 */
#include "game/pickups/CoinPickup.h"

#include "engine/math/Rotation.h"
#include "engine/render/Renderer.h"
#include "game/pickups/PickupManager.h"

namespace grumm {

DESCRIBE(CoinPickup)
{
    FIELD(coinTransform);
    FIELD(glowRenderer);
    FIELD(coinModel);
    FIELD(coinMultiplierModel);
    FIELD(localRotOffset);
}

void CoinPickup::OnCreated()
{
    // Lets code that holds a PickupBase reach the coin without a cast.
    m_CoinPickup = this;
    SetCoinMultiplierModel(false);
    if (const Ref<PickupManager> manager = PickupManager::Instance())
        manager->RegisterCoin(this);
}

void CoinPickup::OnActivated()
{
    Super::OnActivated();
    const Vec3 position = coinTransform->Position();
    // Taken over the ground only, and once for each enabling, so the phase of the spin does not
    // shift while the coin moves.
    distance = Magnitude(Vec2(position.x, position.z));
}

void CoinPickup::OnDestroyed()
{
    if (const Ref<PickupManager> manager = PickupManager::Instance())
        manager->DeregisterCoin(this);
}

void CoinPickup::SetCoinMultiplierModel(bool multiplied)
{
    if (!coinMultiplierModel)
        return;
    coinModel->SetActive(!multiplied);
    coinMultiplierModel->SetActive(multiplied);
}

void CoinPickup::Spin()
{
    // The angle comes from the clock rather than from the last frame, so coins keep step: one 2
    // metres farther out is 20 degrees ahead.
    coinTransform->SetLocalRotation(
        AngleAxis(localRotOffset + rotationSpeed * Time::Now() + distance * offsetFactor, kUp));
}

void CoinPickup::PoseGlow(Vec3 fromCamera, float scale)
{
    Transform& glow = glowRenderer->GetTransform();
    glow.SetRotation(LookRotation(fromCamera));
    glow.SetLocalScale(Vec3(scale));
}

DESCRIBE(CoinController) {}

}  // namespace grumm
