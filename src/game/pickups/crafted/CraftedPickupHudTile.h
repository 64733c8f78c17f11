#pragma once

#include "game/pickups/ePickups.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class GrummCraftablePickup;
struct Pickup;

// One look of a tile. Both parts are optional.
class CraftingHudTileLayout : public Component {
    TYPE(CraftingHudTileLayout, Component);

public:
    Ref<Label> m_Quantity;
    Ref<Sprite> m_Sprite;
};

// The tile of one crafted power-up. Only its Available layout may have a button. Until it is told otherwise, what it
// starts is paused at once.
class CraftedPickupHudTile : public Component {
    TYPE(CraftedPickupHudTile, Component);

public:
    // With `delayPickups` a press is paid for at once, but takes effect only when the delay is lifted.
    void Initialise(Ref<GrummCraftablePickup> powerUp, bool delayPickups, int uses);
    // A copy under `parent` whose presses are this tile's.
    Ref<CraftedPickupHudTile> CreateStandIn(const Ref<Transform>& parent);
    const Ref<GrummCraftablePickup>& CraftablePickup() const { return m_CraftablePickup; }
    ePickups Kind() const;

    void OnButtonPressed();
    void ActivatePickup();
    void SetPickupUnPaused();
    void SetDelayedPickups(bool delay);
    void UpdateActiveLayout();

private:
    void OnPickupChanged(ePickups, bool) { UpdateActiveLayout(); }

    Ref<CraftingHudTileLayout> m_LayoutAvailable;
    Ref<CraftingHudTileLayout> m_LayoutUsed;
    Ref<CraftingHudTileLayout> m_LayoutUnavailable;

    Ref<GrummCraftablePickup> m_CraftablePickup;
    Pickup* m_PickupData = nullptr;
    int m_RemainingUses = 0;
    bool m_DelayPickups = false;
    int m_PendingPickupCount = 0;
    bool m_PausedPickups = true;
    Ref<CraftedPickupHudTile> m_Original;  // of a stand-in
};

}  // namespace grumm
