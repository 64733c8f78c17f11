#pragma once

#include "Prelude.h"

namespace grumm::AnimationCurveExtensions {

// A new curve with every key moved. It has the default wrap modes.
Curve Offset(const Curve& curve, float xOffset, float yOffset);
// A new curve with every value negated.
Curve MirrorY(const Curve& curve);
void SmoothAllTangents(Curve& curve);
// By the trapezoid rule; 0 without samples.
float AreaUnderCurve(const Curve& curve, float xStart, float xLength, int samples);
// A step curve with a bar for each key, and 0 between the bars.
Curve CreateBarChart(const Curve& curve, float barWidth);

}  // namespace grumm::AnimationCurveExtensions
