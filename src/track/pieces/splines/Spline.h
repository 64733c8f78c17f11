#pragma once

#include "Prelude.h"

namespace grumm {

// A cardinal spline through a list of points; it has nothing to do with the track's. A position counts points: 1.5 is
// halfway from the second to the third.
class Spline : public Component {
    TYPE(Spline, Component);

public:
    // Past its last point it stays, starts again, or goes on in the child spline.
    ENUM(Mode, Single, Looping, Connected);

    struct Point {
        RECORD(Point);

        // The origin while there is no parent.
        Vec3 positionWorld() const;

        Ref<Transform> parentTransform;
        Vec3 positionLocal{0};
        float roll = 0;
    };

    int GetPointCount() const;
    // Null when there are no points. A child spline without points is as good as none.
    const Point* GetPoint(int index) const;
    float GetPointRoll(int index) const;
    Vec3 GetPositionWorld(float position) const;
    float GetRoll(float position) const;
    // The spline has no notion of direction.
    Vec3 GetDirection(float /*position*/) const { return kZero; }
    float CalcLength(float subPointSamples) const;

    bool drawInEditor = true;
    Mode mode = Mode::Single;
    Ref<Spline> childSpline;
    Ref<Spline> parentSpline;
    std::vector<Point> points;
    float tension = 1;

private:
    void OnFrame() override;
    template <class T, class Read>
    T Evaluate(float position, Read read) const;
};

}  // namespace grumm
