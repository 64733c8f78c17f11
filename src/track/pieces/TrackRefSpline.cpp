/*
 * Creates spline objects and leads from a spline to the piece that built it, by way of the
 * instance that owns the spline and that instance's own owner.
 */
#include "track/pieces/TrackRefSpline.h"

#include "track/pieces/TrackBase.h"

namespace grumm {

DESCRIBE(TrackRefSpline)
{
    FIELD(owner);
}

Ref<TrackRefSpline> TrackRefSpline::Create(const Ref<KitSpline>& takeOptionsFrom)
{
    const Ref<TrackRefSpline> spline = SceneObject::Create("TrackRefSpline")->AddComponent<TrackRefSpline>();
    // Set before the copy, so that the settings of the other spline are applied last.
    spline->m_Granularity = 3;
    if (takeOptionsFrom)
        Spline_CopyProperties::CopyPropertiesFrom(*spline, *takeOptionsFrom, true);
    return spline;
}

Ref<TrackRefSpline> TrackRefSpline::CreateDefault()
{
    const Ref<TrackRefSpline> spline = Create();
    spline->AddDefaultControlPoints();
    return spline;
}

BakedSplinePtr TrackRefSpline::GetCachedFromTrack()
{
    const Ref<TrackBase> track = GetTrackInstance();
    return track && track->HasInstance() ? track->GetCachedSpline(*this) : nullptr;
}

// Null for a spline without an owner, and for one whose owner belongs to no piece.
Ref<TrackBase> TrackRefSpline::GetTrackInstance() const
{
    return owner ? owner->owner : nullptr;
}

}  // namespace grumm
