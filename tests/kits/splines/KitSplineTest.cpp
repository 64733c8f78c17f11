/*
 * Builds splines through given points and checks how they measure, refresh and join. TF runs from
 * 0 to 1 along a spline, and the tests convert it to distance or position and back. Once a spline
 * has been measured, a change to it is brought in by Refresh, or by a frame while m_AutoRefresh is
 * on.
 */
#include "kits/splines/KitSpline.h"

#include "support/WorldTest.h"

namespace kits {
namespace {

class KitSplineTest : public WorldTest {
protected:
    static Ref<KitSpline> SplineThrough(std::initializer_list<Vec3> points)
    {
        const Ref<KitSpline> spline = SceneObject::Create("Spline")->AddComponent<KitSpline>();
        for (const Vec3& point : points)
            spline->Add()->GetTransform().SetPosition(point);
        return spline;
    }
};

TEST_F(KitSplineTest, ConvertsBetweenDistanceAndTf)
{
    const Ref<KitSpline> spline = SplineThrough({{0, 0, 0}, {0, 0, 10}, {10, 0, 30}});
    // TF counts segments and not length: 0.5 is the middle point, though the second segment is
    // over twice as long as the first.
    EXPECT_EQ(spline->Interpolate(0.5f), Vec3(0, 0, 10));
    for (const float tf : {0.0f, 0.13f, 0.5f, 0.99f, 1.0f}) {
        EXPECT_NEAR(spline->DistanceToTF(spline->TFToDistance(tf)), tf, 1e-5);
        EXPECT_NEAR(spline->GetNearestPointTF(spline->InterpolateFast(tf)), tf, 1e-4);
    }
    spline->m_IsClosed = true;
    spline->Refresh();
    EXPECT_EQ(spline->InterpolateFast(1), kZero);

    spline->Clear();
    spline->Refresh();
    EXPECT_EQ(spline->Length(), 0);
    EXPECT_EQ(spline->InterpolateFast(0.5f), kZero);
}

TEST_F(KitSplineTest, FollowsItsPointsOnlyWhileAutoRefreshIsOn)
{
    const Ref<KitSpline> spline = SplineThrough({{0, 0, 0}, {0, 0, 10}});
    EXPECT_FLOAT_EQ(spline->Length(), 10);
    spline->PointAt(1).GetTransform().SetPosition({0, 0, 20});
    RunFrames();
    EXPECT_FLOAT_EQ(spline->Length(), 20);

    spline->m_AutoRefresh = false;
    spline->m_KeepInitializedWhenInactive = true;
    spline->PointAt(1).GetTransform().SetPosition({0, 0, 30});
    RunFrames();
    spline->GetObject().SetActive(false);
    // Still the 20 measured before, though the point is at 30 and the object is inactive.
    EXPECT_FLOAT_EQ(spline->Length(), 20);
}

TEST_F(KitSplineTest, BothSidesSeeAJoinAndOnlyASmoothOneSteers)
{
    const Ref<KitSpline> a = SplineThrough({{0, 0, 0}, {0, 0, 10}});
    const Ref<KitSpline> b = SplineThrough({{0, 0, 10}, {10, 0, 10}});
    ControlPoint& end = a->PointAt(1);
    end.ConnectTo(b->PointAt(0));
    EXPECT_EQ(b->PointAt(0).Counterpart().Get(), &end);
    EXPECT_EQ(a->GetTangent(1), kForward);

    end.ConnectTo(b->PointAt(0), JoinSync::None, JoinHeading::Smooth);
    EXPECT_EQ(b->PointAt(0).JoinedBy().size(), 1u);
    // The two splines meet at a right angle, along z and along x, so the tangent they share lies
    // 45 degrees from each.
    EXPECT_NEAR(Angle(a->GetTangent(1), kForward), 45, 0.01);
    EXPECT_NEAR(Angle(a->GetTangent(1), b->GetTangent(0)), 0, 0.01);

    b->Delete(b->PointAt(0));
    // Deleting a point also clears the join at the other end.
    EXPECT_FALSE(end.Counterpart());
}

}  // namespace
}  // namespace kits
