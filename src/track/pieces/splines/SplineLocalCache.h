#pragma once

#include "kits/splines/KitSpline.h"

namespace grumm {

// A kit spline's samples in the frames of its control points, so that a spline that was moved rigidly needs no refresh.
class SplineLocalCache {
public:
    void Capture(KitSpline& spline);
    // The spline must still have the segments and the granularity that it had.
    void Restore(KitSpline& spline) const;

private:
    // The samples of the segment that starts at one control point.
    struct ControlPointCache {
        std::vector<KitSpline::Sample> samples;

        void Capture(const ControlPoint& cp, std::span<const KitSpline::Sample> world);
        void Restore(const ControlPoint& cp, std::span<KitSpline::Sample> world) const;
    };

    std::vector<ControlPointCache> segments;
};

}  // namespace grumm
