#pragma once

#include "kits/splines/KitSpline.h"

namespace grumm {

// An author's aid: draws the kit spline on its object as it would be baked, and shows what the kit measures at `t`.
class BakedSplineTests : public Component {
    TYPE(BakedSplineTests, Component);

public:
    void DrawGizmos();

    bool ShowGizmos = true;
    bool UseStraightLineOptimisations = true;
    Ref<Transform> nearestTest;  // marks the nearest points to this, baked in red and the kit's in green
    float t = 0;

    float distanceToT = 0;
    float distanceFromT = 0;
    bool isStraight = false;

private:
    void OnCreated() override;
    void OnFrame() override;
    // Empty unless it has two control points or more.
    Ref<KitSpline> Subject() const;
};

}  // namespace grumm
