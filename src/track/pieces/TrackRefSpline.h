#pragma once

#include "track/pieces/splines/IBakedSpline.h"
#include "track/pieces/splines/SplineTBase.h"

namespace grumm {

class TrackBase;
class TrackRefBase;

// An alignment or lane spline of a reference. On an instance its owner is that instance; on a template it has none.
class TrackRefSpline : public SplineTBase<TrackRefBase> {
    TYPE(TrackRefSpline, SplineTBase<TrackRefBase>);

public:
    // A new object with an empty spline, which may take the settings of another.
    static Ref<TrackRefSpline> Create(const Ref<KitSpline>& takeOptionsFrom = {});
    // A straight of 10 m.
    static Ref<TrackRefSpline> CreateDefault();

    // Its baked copy, from the piece that built it; null when none did.
    BakedSplinePtr GetCachedFromTrack();
    const Ref<TrackRefBase>& GetTrackReference() const { return owner; }
    Ref<TrackBase> GetTrackInstance() const;
};

using TrackRefSplines = std::vector<Ref<TrackRefSpline>>;

// The answer of a search for the nearest spline.
struct ClosestSplineResult {
    Ref<TrackRefSpline> spline;
    float tf = 0;
    float distanceSqToSpline = 0;

    bool HasResult() const { return bool(spline); }
};

}  // namespace grumm
