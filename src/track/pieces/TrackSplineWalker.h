#pragma once

#include "track/pieces/TrackRefSpline.h"

namespace grumm {

// Walks along track splines, across the joins between pieces. As a component it moves its own object at a steady speed.
class TrackSplineWalker : public Component {
    TYPE(TrackSplineWalker, Component);

public:
    // Where a walk ended.
    struct Walk {
        Ref<TrackRefSpline> spline;
        float distance = 0;   // along that spline
        float remainder = 0;  // what did not fit at a dead end: positive beyond the end, negative before the start
    };

    struct CurvePose {
        Vec2 pos{0};
        Quat rot = kNoRotation;
    };

    // Walks `deltaDistance` metres, forward or back. It gives up with an error after a hundred joins.
    static Walk WalkSpline(const Ref<TrackRefSpline>& spline, float currentCurveDistance, float deltaDistance);
    // The sideways and vertical offset that two curves give at a time, and the rotation that looks along their slope.
    static CurvePose GetCurvePosRot(const Curve& xCurve, const Curve& yCurve, float curveTime, float maxCurveTime,
                                    bool forwards);

    float speed = 0;  // metres a second
    Ref<TrackRefSpline> startSpline;
    float startDist = 0;
    bool reset = false;  // go to the start in the next frame
    Ref<TrackRefSpline> currentSpline;
    float currentDist = 0;

private:
    void OnFrame() override;
};

}  // namespace grumm
