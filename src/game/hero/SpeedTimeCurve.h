#pragma once

#include "Prelude.h"

namespace grumm {

// How the hero's target speed rises with the time of a run, from his least velocity to his greatest.
class SpeedTimeCurve : public Component {
    TYPE(SpeedTimeCurve, Component);

public:
    float speedMin() const;
    float speedMax() const;
    float EvaluateSpeed(float time) const;
    // The same ramp as speed over distance. Its first key lies at the end of the first sample, not at 0.
    Curve CreateSpeedDistanceCurve(int samples) const;
    // The seconds it takes to cover `distance`, in whole steps; the ramp's duration when that ends first.
    float FindTimeDeltaForDistance(float timeStart, float distance, float timeStep) const;

    // A key for each sample of the scaled curve: its mean value, at the area gathered so far.
    static Curve CreateCurveOfArea(const Curve& curve, float xStart, float xLength, int samples, float yOffset,
                                   float xScale, float yScale);

    Curve timeSpeedCurve;  // from 0 to 1 on both axes
    float speedRampDuration = 180;
};

}  // namespace grumm
