/*
 * Removes or switches off objects on devices that rate below a set level. Both components end in
 * Enforce, which asks PerformanceThresholdData for the verdict. PerformanceThreshold reaches it
 * through a routine that polls the detector, while PerformanceThresholdOld goes there directly. In
 * both, the mode picks the hook: DestroyOnAwake acts from OnCreated, the other modes from
 * OnFirstFrame.
 */
#include "base/performance/PerformanceThreshold.h"

#include "base/performance/PerformanceDetector.h"

namespace grumm {

namespace {

void Enforce(const PerformanceThresholdData& threshold, PerformanceThreshold::Mode mode, SceneObject& object)
{
    if (!threshold.IsBelowThreshold())
        return;
    // The two destroying modes are alike here; they differ only in the hook that led to this call.
    if (mode == PerformanceThreshold::Mode::DisableOnStart)
        object.SetActive(false);
    else
        Destroy(object);
}

}  // namespace

DESCRIBE(PerformanceThresholdData)
{
    FIELD(minimumLevel);
    FIELD(iPhone);
    FIELD(android);
}

bool PerformanceThresholdData::CanEvaulateNow()
{
    const Ref<PerformanceDetector> detector = PerformanceDetector::Instance();
    return detector && detector->isComplete();
}

bool PerformanceThresholdData::IsBelowThreshold() const
{
    if (!CanEvaulateNow())
        Log::Error("Performance Threshold expected to be evaluated only when PerformanceDetector has completed");
    const Ref<PerformanceDetector> detector = PerformanceDetector::Instance();
    // A level equal to the minimum passes: MEDIUM against MEDIUM is not below.
    return !android || (detector && detector->performanceLevel() < minimumLevel);
}

DESCRIBE(PerformanceThreshold)
{
    FIELD(_mode);
    FIELD(data);
    METHOD(EvaluateNow);
}

void PerformanceThreshold::OnCreated()
{
    if (_mode == Mode::DestroyOnAwake)
        StartRoutine(EvaluateWhenPossible());
}

void PerformanceThreshold::OnFirstFrame()
{
    if (_mode != Mode::DestroyOnAwake)
        StartRoutine(EvaluateWhenPossible());
}

Routine PerformanceThreshold::EvaluateWhenPossible()
{
    // The condition is tested before the first wait, so no frame is lost here once detection has
    // completed. Without a detector the routine goes on waiting.
    while (!PerformanceThresholdData::CanEvaulateNow())
        co_yield Wait::Frame();
    EvaluateNow();
}

void PerformanceThreshold::EvaluateNow()
{
    Enforce(data, _mode, GetObject());
}

DESCRIBE(PerformanceThresholdOld)
{
    FIELD(_minimumLevel);
    FIELD(_mode);
    FIELD(m_IPhone);
    FIELD(m_Android);
}

void PerformanceThresholdOld::OnCreated()
{
    if (_mode == Mode::DestroyOnAwake)
        Evaluate();
}

void PerformanceThresholdOld::OnFirstFrame()
{
    if (_mode != Mode::DestroyOnAwake)
        Evaluate();
}

void PerformanceThresholdOld::Evaluate()
{
    // The values are matched by position to minimumLevel, iPhone and android. Swapping the two
    // flags would still compile.
    Enforce({_minimumLevel, m_IPhone, m_Android}, _mode, GetObject());
}

}  // namespace grumm
