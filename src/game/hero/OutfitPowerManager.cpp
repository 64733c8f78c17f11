/*
 * Looks up what the worn outfit adds to a run. A pick-up kind is first mapped to its timer power,
 * then FindPower searches the item's entry for that power and yields its value, or 0 at any
 * missing link. Callers can therefore add the result without checking whether the outfit has
 * powers.
 */
#include "game/hero/OutfitPowerManager.h"

#include "game/pickups/PickupManager.h"
#include "presentation/characters/CharacterManager.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {

namespace {

eOutfitPower TimerPowerOf(ePickups kind)
{
    switch (kind) {
    case ePickups::Zuzezazidov: return eOutfitPower::ZuzezazidovTimer;
    case ePickups::Magnet: return eOutfitPower::MagnetTimer;
    case ePickups::CoinMultiplier: return eOutfitPower::CoinMultiplierTimer;
    case ePickups::Invincibility: return eOutfitPower::InvincibilityTimer;
    case ePickups::DoubleJump: return eOutfitPower::DoubleJumpTimer;
    // Pick-ups without a timer power end here, and FindPower turns None into 0 extra seconds.
    default: return eOutfitPower::None;
    }
}

}  // namespace

DESCRIBE(OutfitPower)
{
    FIELD(m_PowerType);
    FIELD(m_Value);
}

DESCRIBE(ItemOutfitPower)
{
    FIELD(m_ItemName);
    FIELD(m_Powers);
}

DESCRIBE(OutfitPowerManager)
{
    FIELD(m_OutfitPowers);
    FIELD(m_Icons);
}

DESCRIBE(OutfitItem)
{
    FIELD(bones);
}

const OutfitPower* ItemOutfitPower::GetPower(eOutfitPower type) const
{
    const auto found = std::ranges::find(m_Powers, type, &OutfitPower::m_PowerType);
    // Points into m_Powers, so it is valid only until that vector changes.
    return found != m_Powers.end() ? &*found : nullptr;
}

const ItemOutfitPower* OutfitPowerManager::FindItem(std::string_view itemName) const
{
    const auto found = std::ranges::find(m_OutfitPowers, itemName, &ItemOutfitPower::m_ItemName);
    return found != m_OutfitPowers.end() ? &*found : nullptr;
}

int OutfitPowerManager::FindPower(std::string_view itemName, eOutfitPower power) const
{
    // None is refused before the search, because an entry left at its default type is also None
    // and would otherwise match.
    const ItemOutfitPower* item = power != eOutfitPower::None ? FindItem(itemName) : nullptr;
    const OutfitPower* found = item ? item->GetPower(power) : nullptr;
    return found ? found->m_Value : 0;
}

float OutfitPowerManager::PickupPowerSeconds(ePickups kind) const
{
    return float(FindPower(CharacterManager::Instance()->CurrentOutfit(), TimerPowerOf(kind)));
}

int OutfitPowerManager::ScoreMultiplierPower() const
{
    return FindPower(CharacterManager::Instance()->CurrentOutfit(), eOutfitPower::ScoreMultiplier);
}

void OutfitPowerManager::SetupPowers() const
{
    HUDEndlessPage::Instance()->AddToScoreMultiplier(ScoreMultiplierPower());
}

}  // namespace grumm
