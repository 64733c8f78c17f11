#pragma once

#include "base/SingletonComponent.h"
#include "game/GameController.h"

namespace grumm {

// Keeps the interface atlas's pages on the graphics device by what the player is doing. At the first start the menu
// draws from its own page alone, until it hands over to another screen or to a run. From the hand-over to a run until
// the hero falls for the last time, only the run's page goes up besides, and the rest leaves the device as the run
// begins. At every other moment the rest is there too, brought up over frames ahead of the screens that draw from it.
class InterfaceAtlasPages : public SingletonComponent<InterfaceAtlasPages> {
    TYPE(InterfaceAtlasPages, SingletonComponent<InterfaceAtlasPages>);

public:
    // The pages' names in the atlas's list.
    static constexpr std::string_view kRunPage = "run";
    static constexpr std::string_view kRestPage = "rest";

    // The player asks the menu for a run, which it hides for next.
    void RunRequested() { m_Phase = Phase::Run; }
    // The menu hands over: to a run that was asked for, or else to another screen.
    void MenuHidden();

private:
    ENUM(Phase, FirstMenu, Run, Around);

    void OnFirstFrame() override;
    void OnDidBeginState(GameController::State previous, GameController::State next);
    void EnterAround();

    Phase m_Phase = Phase::FirstMenu;
};

}  // namespace grumm
