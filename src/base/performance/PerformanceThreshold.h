#pragma once

#include "base/performance/PerformanceLevel.h"

namespace grumm {

// The least that a device must manage for something to be worth having.
struct PerformanceThresholdData {
    RECORD(PerformanceThresholdData);

    // Whether the detector exists and has completed.
    static bool CanEvaulateNow();
    // Before that it logs an error and goes by the level known so far; with no detector, the device will do.
    bool IsBelowThreshold() const;

    PerformanceLevel minimumLevel = PerformanceLevel::UNKNOWN;
    bool iPhone = true;
    bool android = true;  // this build goes by this one: without it, no device will do
};

// Removes its object, or switches it off, on a device below the threshold. It waits for detection to complete.
class PerformanceThreshold : public Component {
    TYPE(PerformanceThreshold, Component);

public:
    ENUM(Mode, DestroyOnAwake, DestroyOnStart, DisableOnStart);

    void EvaluateNow();

    Mode _mode = Mode::DestroyOnAwake;
    PerformanceThresholdData data;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    Routine EvaluateWhenPossible();
};

// As PerformanceThreshold, but it does not wait.
class PerformanceThresholdOld : public Component {
    TYPE(PerformanceThresholdOld, Component);

public:
    using Mode = PerformanceThreshold::Mode;

    PerformanceLevel _minimumLevel = PerformanceLevel::UNKNOWN;
    Mode _mode = Mode::DestroyOnAwake;
    bool m_IPhone = true;
    bool m_Android = true;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Evaluate();
};

}  // namespace grumm
