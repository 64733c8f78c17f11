/*
 * Adds up frame time between the start and end events of a run; only the reset event clears it, so
 * an ended run's time stays readable.
 */
#include "game/flow/StatsController.h"

#include "game/GameController.h"

namespace grumm {

DESCRIBE(StatsController) {}

void StatsController::OnFirstFrame()
{
    GameController& game = *GameController::Instance();
    game.OnRunWillStart.Subscribe(this, [this](const Context&) { isRunning = true; });
    game.OnRunWillEnd.Subscribe(this, [this] { isRunning = false; });
    game.OnRunWillReset.Subscribe(this, [this] { _runTime = 0; });
}

void StatsController::OnFrame()
{
    if (isRunning)
        _runTime += Time::Delta();
}

}  // namespace grumm
