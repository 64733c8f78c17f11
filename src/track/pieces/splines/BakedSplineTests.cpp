/*
 * Each frame, measures the kit spline on the same object at `t`; on each gizmo pass, bakes that
 * spline afresh, draws it and can mark nearest points. Both paths stop quietly when the spline is
 * absent or too short.
 */
#include "track/pieces/splines/BakedSplineTests.h"

#include "engine/render/DebugLines.h"
#include "track/pieces/splines/BakedSpline.h"
#include "track/pieces/splines/BakedSplineFactory.h"

namespace grumm {

DESCRIBE(BakedSplineTests)
{
    FIELD(ShowGizmos);
    FIELD(UseStraightLineOptimisations);
    FIELD(nearestTest);
    FIELD(t);
    FIELD(distanceToT);
    FIELD(distanceFromT);
    FIELD(isStraight);
}

void BakedSplineTests::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &BakedSplineTests::DrawGizmos);
}

Ref<KitSpline> BakedSplineTests::Subject() const
{
    const Ref<KitSpline> spline = GetComponent<KitSpline>();
    return spline && spline->ControlPointCount() > 1 ? spline : nullptr;
}

void BakedSplineTests::OnFrame()
{
    const Ref<KitSpline> spline = Subject();
    if (!spline)
        return;
    isStraight = Spline_IsStraightLine::IsStraightLine(*spline, BakedSplineFactory::kStraightTolerance);
    distanceToT = spline->TFToDistance(t);
    // Converts the distance straight back, so for `t` within 0 to 1 a difference from it shows the
    // round-trip error.
    distanceFromT = spline->DistanceToTF(distanceToT);
}

void BakedSplineTests::DrawGizmos()
{
    const Ref<KitSpline> spline = Subject();
    // The subscription is made on creation, whatever the component's state, so an inactive one is
    // turned away here.
    if (!ShowGizmos || !spline || !IsActiveAndEnabled())
        return;
    const BakedSplinePtr baked =
        UseStraightLineOptimisations ? BakedSplineFactory::Create(*spline) : std::make_shared<BakedSpline>(*spline, -1);
    baked->ShowApproximation = baked->ShowOrientation = baked->ShowTangents = true;
    // Orange marks a spline baked as a line, green a curve.
    baked->DrawGizmos(false, baked->IsStraightLine() ? Color(1, 0.5f, 0) : Color::Green());
    if (!nearestTest)
        return;

    float tf;
    const Vec3 target = nearestTest->Position();
    DebugLines::WireBox({baked->GetNearestPointOnApproximation(target, tf), Vec3(1.1f)}, Mat4(1), Color::Red());
    // `tf` is set by the call above, so that must come first.
    DebugLines::WireSphere(baked->Interpolate(tf), 0.125f, Color::Red());
    DebugLines::WireBox({spline->Interpolate(spline->GetNearestPointTF(target)), kOne}, Mat4(1), Color::Green());
}

}  // namespace grumm
