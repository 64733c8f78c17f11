/*
 * Describes how the running speed grows over time, and derives distances from it. The curve works
 * in shares, with time divided by speedRampDuration and its value placed between the runner's
 * least and greatest velocity. Distance is the area under the speed, summed in trapezoids.
 */
#include "game/hero/SpeedTimeCurve.h"

#include "base/math/AnimationCurveExtensions.h"
#include "game/hero/GrummController.h"

namespace grumm {

DESCRIBE(SpeedTimeCurve)
{
    FIELD(timeSpeedCurve);
    FIELD(speedRampDuration);
}

float SpeedTimeCurve::speedMin() const
{
    return GrummController::Instance()->MinVelocity();
}

float SpeedTimeCurve::speedMax() const
{
    return GrummController::Instance()->MaxVelocity();
}

float SpeedTimeCurve::EvaluateSpeed(float time) const
{
    // With velocities from 16 to 30, a curve value of 0.5 gives 23.
    return Lerp(speedMin(), speedMax(), timeSpeedCurve.Evaluate(time / speedRampDuration));
}

Curve SpeedTimeCurve::CreateSpeedDistanceCurve(int samples) const
{
    return CreateCurveOfArea(timeSpeedCurve, 0, 1, samples, speedMin(), speedRampDuration, speedMax() - speedMin());
}

Curve SpeedTimeCurve::CreateCurveOfArea(const Curve& curve, float xStart, float xLength, int samples, float yOffset,
                                        float xScale, float yScale)
{
    const auto valueAt = [&](int sample) {
        return curve.Evaluate(xStart + float(sample) * xLength / float(samples)) * yScale + yOffset;
    };

    std::vector<Keyframe> keys;
    float area = 0;
    for (int sample = 0; sample < samples; ++sample) {
        const float mean = (valueAt(sample) + valueAt(sample + 1)) / 2;
        // A slice of 10 seconds at a steady 16 adds 160, so the keys lie at 160, 320 and so on,
        // each holding its slice's mean speed.
        area += xLength * xScale / float(samples) * mean;
        keys.push_back({area, mean});
    }

    Curve result(std::move(keys));
    AnimationCurveExtensions::SmoothAllTangents(result);
    return result;
}

float SpeedTimeCurve::FindTimeDeltaForDistance(float timeStart, float distance, float timeStep) const
{
    if (distance <= 0)
        return 0;

    float speed = EvaluateSpeed(timeStart);
    float covered = 0;
    for (float elapsed = 0; timeStart + elapsed <= speedRampDuration;) {
        // The step must be above 0, or the loop would not advance. At a steady 16, a distance of
        // 40 in steps of 1 is passed at 48, which returns 3.
        elapsed += timeStep;
        const float nextSpeed = EvaluateSpeed(timeStart + elapsed);
        covered += (std::exchange(speed, nextSpeed) + nextSpeed) * timeStep / 2;
        if (covered >= distance)
            return elapsed;
    }
    return speedRampDuration;
}

}  // namespace grumm
