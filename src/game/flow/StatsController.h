#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// Times the run, from its intro to its end. The time stands until the main menu begins.
class StatsController : public SingletonComponent<StatsController> {
    TYPE(StatsController, SingletonComponent<StatsController>);

public:
    // Scaled seconds, so a pause does not count.
    float runTime() const { return _runTime; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    bool isRunning = false;
    float _runTime = 0;
};

}  // namespace grumm
