#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

enum class ePickups : int32_t;

ENUM(eOutfitPower, None, MagnetTimer, DoubleJumpTimer, CoinMultiplierTimer, ZuzezazidovTimer, InvincibilityTimer,
     ScoreMultiplier);

struct OutfitPower {
    RECORD(OutfitPower);

    eOutfitPower m_PowerType = eOutfitPower::None;
    int m_Value = 0;  // seconds, or steps of the multiplier
};

struct ItemOutfitPower {
    RECORD(ItemOutfitPower);

    // The first of that type, or null.
    const OutfitPower* GetPower(eOutfitPower type) const;

    std::string m_ItemName;
    std::vector<OutfitPower> m_Powers;
};

// What some outfits add to a run: seconds to one kind of pick-up, or steps to the score multiplier.
class OutfitPowerManager : public SingletonComponent<OutfitPowerManager> {
    TYPE(OutfitPowerManager, SingletonComponent<OutfitPowerManager>);

public:
    // Null for an outfit without powers.
    const ItemOutfitPower* FindItem(std::string_view itemName) const;
    // 0 when the outfit lacks it.
    int FindPower(std::string_view itemName, eOutfitPower power) const;
    const std::string& FindIcon(eOutfitPower power) const { return m_Icons.at(size_t(power)); }

    // These are about the outfit that is worn.
    float PickupPowerSeconds(ePickups kind) const;
    int ScoreMultiplierPower() const;
    // Raises the run's score multiplier, so call it once a run.
    void SetupPowers() const;

private:
    std::vector<ItemOutfitPower> m_OutfitPowers;
    std::array<std::string, 7> m_Icons;  // sprites, one for each eOutfitPower
};

// On a character's model: its bones, in the order to which every outfit is skinned.
class OutfitItem : public Component {
    TYPE(OutfitItem, Component);

public:
    std::vector<std::string> bones;
};

}  // namespace grumm
