/*
 * Ties a collectable's registration with the manager to its being enabled, moves it while it is
 * attracted, and validates its set-up.
 */
#include "game/pickups/PickupBase.h"

#include "game/pickups/PickupManager.h"

namespace grumm {

DESCRIBE(PickupBase)
{
    FIELD(m_BehaviourFlags);
    FIELD(m_Static);
}

void PickupBase::OnActivated()
{
    // State is reset before registering, so a reused object reaches the manager with no pull or
    // speed left from its last use.
    m_InternalStatic = m_Static;
    m_AttractMagnet = m_AttractDoubleJump = false;
    m_Velocity = 0;
    if (const Ref<PickupManager> manager = PickupManager::Instance())
        manager->CollectionRegisterPickup(this);
}

void PickupBase::Release()
{
    if (const Ref<PickupManager> manager = PickupManager::Instance())
        manager->CollectionReleasePickup(this);
}

void PickupBase::Magnetize(float speed)
{
    m_Velocity = speed;
    m_AttractMagnet = true;
}

void PickupBase::Attract(Vec3 target, float strength)
{
    // Speed grows first, then moves it: at strength 10 and frames of 0.1 seconds, it covers 0.1
    // and then 0.2 metres.
    m_Velocity += Time::Delta() * strength;
    GetTransform().SetPosition(MoveTowards(GetTransform().Position(), target, m_Velocity * Time::Delta()));
}

void PickupBase::RunValidation()
{
    ValidationUtility::CheckMissingMeshes(this);
}

DESCRIBE(CraftingMineralPickup)
{
    FIELD(m_CraftableType);
}

void CraftingMineralPickup::RunValidation()
{
    Super::RunValidation();
    if (!m_CraftableType)
        throw ValidationException("Expected craftableType to be set", GetObject());
}

}  // namespace grumm
