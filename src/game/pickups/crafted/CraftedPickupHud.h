#pragma once

#include "game/pickups/ePickups.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class CraftedPickupHudTile;
class GrummCraftablePickup;

// The row of crafted power-ups, which slides in during a run's intro and out a few seconds after it. What is pressed
// before the intro ends takes effect at that moment. It must stand on an object that stays active while the HUD is
// hidden.
class CraftedPickupHud : public Component {
    TYPE(CraftedPickupHud, Component);

public:
    // The three moments of the intro, in their order. Before the tutorial is complete the row stays hidden.
    void OnGameStart();
    void OnIntroShowCraftingHud();
    void OnIntroEnd();

    bool IsVisible() const { return m_IsVisible; }
    // Empty when the row has none.
    Ref<CraftedPickupHudTile> GetPickupTile(const Ref<GrummCraftablePickup>& powerUp) const;

    Event<> OnHudDidTransitionIn;

private:
    // No value while nobody waits for it, and true once it has come.
    using Signal = std::optional<bool>;

    void OnFirstFrame() override;
    void OnBoostStartChanged(ePickups kind, bool active);
    void Deliver(Signal& signal, std::string_view name);
    Routine Display();
    void Hide();
    void SlideIn();
    void SlideOut();
    void OnSlidIn() { OnHudDidTransitionIn.Raise(); }
    void ReleaseHeldPickups();
    void CreateTiles();
    void DestroyTileInstances();

    float m_MinAvailableTime = 5;
    float m_BoostStartMaxTime = 4;  // what is left after each start boost
    Ref<CraftedPickupHudTile> m_TileTemplate;
    Ref<Grid> m_Grid;
    std::vector<Ref<GrummCraftablePickup>> m_PickupOrder;
    Ref<Tween> m_TransitionTween;  // forwards is in

    bool m_IsVisible = false;
    std::vector<Ref<CraftedPickupHudTile>> m_TileInstances;
    float m_TimeLeft = 0;
    Signal m_IntroTriggerPointSignal;
    Signal m_IntroEndedSignal;
    RoutineHandle m_DisplayJob;
};

}  // namespace grumm
