/*
 * Supplies the piece and spline tests with splines through given points, with track pieces in
 * growing states of readiness, from instantiated to built to joined onto another, and with a
 * comparison of positions that reports both values.
 */
#pragma once

#include "support/WorldTest.h"
#include "track/pieces/DynamicTrack.h"
#include "track/pieces/StaticTrack.h"

namespace grumm {

inline testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float margin = 0.001f)
{
    // The margin itself still passes. A NaN distance fails, since its comparison is false.
    if (Distance(actual, expected) <= margin)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Format("{0:f4} is not {1:f4}", actual, expected);
}

// Splines through given points, and the pieces of tests/content/Pieces.
class PieceFixture : public WorldTest {
protected:
    static Ref<TrackRefSpline> SplineThrough(std::initializer_list<Vec3> points, int granularity = 4)
    {
        const Ref<TrackRefSpline> spline = TrackRefSpline::Create();
        spline->m_Granularity = granularity;
        for (const Vec3& point : points)
            spline->Add()->GetTransform().SetPosition(point);
        // Refreshing comes last, when the granularity and all points are set, so that the spline
        // is computed from the whole of them.
        spline->Refresh();
        return spline;
    }

    static Ref<TrackBase> Unbuilt(const std::string& name)
    {
        // A copy is instantiated, so what a test does to the piece leaves the loaded resource as
        // it was.
        return Instantiate(Resources::Load<SceneObject>("Pieces/" + name))->GetComponent<TrackBase>();
    }

    static Ref<TrackBase> Built(const std::string& name)
    {
        const Ref<TrackBase> piece = Unbuilt(name);
        piece->BuildInstance();
        // From here on the splines are not refreshed by themselves.
        piece->SetSplineAutoRefresh(false);
        return piece;
    }

    // A built piece, laid on an output of another.
    static Ref<TrackBase> Append(TrackBase& parent, const std::string& name, int output = 0)
    {
        const Ref<TrackBase> piece = Built(name);
        // The connection comes first because AlignToInput lays the piece by what its input is
        // joined to. The piece is told that the move is over only once it lies in place.
        parent.ConnectOutput(output, *piece, 0);
        piece->AlignToInput(0);
        piece->OnTrackMoveCompleted();
        return piece;
    }
};

}  // namespace grumm
