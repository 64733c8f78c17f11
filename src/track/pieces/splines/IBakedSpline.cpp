/*
 * Holds the parts of a baked spline that need no knowledge of how the samples are stored. The two
 * nearest-point helpers both run the virtual search, and differ only in which of its two results
 * they hand back.
 */
#include "track/pieces/splines/IBakedSpline.h"

#include "engine/render/DebugLines.h"

namespace grumm {

int IBakedSpline::TFToSegment(float tf, float& localF) const
{
    // `localF` is written in both cases, as 0 beside the index -1.
    const StepPlace place = Count() > 0 ? StepPlace::Of(tf, Count()) : StepPlace{-1, 0};
    localF = place.fraction;
    return place.index;
}

float IBakedSpline::GetNearestPointTFCatmulRom(Vec3 p) const
{
    Vec3 position;
    return GetNearestPointTFCatmulRom(p, position);
}

Vec3 IBakedSpline::GetNearestPointOnApproximation(Vec3 p, float& approxTf) const
{
    Vec3 position;
    approxTf = GetNearestPointTFCatmulRom(p, position);
    return position;
}

void IBakedSpline::DrawSampleGizmos(Vec3 position, Vec3 up, Vec3 tangent) const
{
    if (ShowOrientation)
        DebugLines::Ray(position, up * KitSpline::kGizmoArrowLength, Color::Yellow());
    if (ShowTangents)
        DebugLines::Ray(position, tangent, Color(0, 0.7f, 0));
}

}  // namespace grumm
