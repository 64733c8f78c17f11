#pragma once

#include "base/SingletonComponent.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class CraftedPickupHud;
class CraftedPickupHudTile;
class GrummCraftablePickup;

// The last step of the crafting tutorial: when the next run's tiles have slid in, it stops time and darkens all but
// one of them, until that is pressed. Its power-up must be timed and no boost, for a boost would wait for the intro.
class CraftedPickupHudTutorial : public SingletonComponent<CraftedPickupHudTutorial> {
    TYPE(CraftedPickupHudTutorial, SingletonComponent<CraftedPickupHudTutorial>);

public:
    bool ShowTutorialNextRun() const { return m_ShowTutorialNextRun; }
    void SetShowTutorialNextRun(bool show) { m_ShowTutorialNextRun = show; }
    // The shade over the run, which holds the tile to press while it waits.
    const Ref<Panel>& TutorialFadeOut() const { return m_TutorialFadeOut; }

private:
    void OnFirstFrame() override;
    void OnHudDidTransitionIn();
    void OnRunWillEnd() { m_RunHasEnded = true; }
    Routine AskForPress(Ref<CraftedPickupHudTile> tile);

    Ref<GrummCraftablePickup> m_TutorialPickup;
    Ref<CraftedPickupHud> m_Hud;
    Ref<Panel> m_TutorialFadeOut;
    bool m_ShowTutorialNextRun = false;
    bool m_RunHasEnded = false;
};

}  // namespace grumm
