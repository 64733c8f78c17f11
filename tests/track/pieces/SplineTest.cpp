/*
 * Checks baked splines against numbers worked out by hand, then the factory that picks a line or a
 * spline, the helpers on editable splines, and the deforming of meshes and objects along a guide.
 * Most inputs are a few points on an axis, so that an expected value can be traced. Baked splines
 * are made from the state at that moment, which is why an editable spline is refreshed after a
 * change and before it is baked.
 */
#include "track/pieces/splines/Spline.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "track/pieces/PieceFixture.h"
#include "track/pieces/deform/AlignSpline.h"
#include "track/pieces/deform/DeformToSpline.h"
#include "track/pieces/splines/BakedLine.h"
#include "track/pieces/splines/BakedSpline.h"
#include "track/pieces/splines/BakedSplineFactory.h"

namespace grumm {
namespace {

using SplineTest = PieceFixture;
using Points = std::vector<Vec3>;

TEST_F(SplineTest, ABakedSplineIsPacedByItsSamples)
{
    const BakedSpline spline(Points{{0, 0, 0}, {0, 0, 10}}, {}, 4);
    // The curve through the two points is 5t + 15t^2 - 10t^3, which at 0.25 gives 2.03125. The
    // samples are thus at 0, 2.03125, 5, 7.96875 and 10.
    EXPECT_EQ(spline.InterpolateFast(0.25f).z, 2.03125f);
    EXPECT_EQ(spline.InterpolateFast(7).z, 10);
    // Between samples the way is linear: 2.5 lies 0.15789 of the way from 2.03125 to 5, and 0.25 +
    // 0.15789 * 0.25 = 0.28947. The other way round, 0.6 is 0.4 into the third stretch, 5 + 0.4 *
    // 2.96875 = 6.1875.
    EXPECT_NEAR(spline.DistanceToTF(2.5f), 0.28947, 1e-5);
    EXPECT_FLOAT_EQ(spline.TFToDistance(0.6f), 6.1875f);
    EXPECT_EQ(spline.DistanceToTF(-1), 0);
    EXPECT_EQ(spline.DistanceToTF(10), 1);

    float tf;
    EXPECT_EQ(spline.GetNearestPointOnApproximation({1, 0, 25}, tf), Vec3(0, 0, 10));
    EXPECT_EQ(tf, 1);
    // No points, or a line without length, must give a plain zero and not a division by zero.
    EXPECT_EQ(BakedSpline({}, {}, 4).InterpolateFast(0.5f), kZero);
    EXPECT_EQ(BakedLine("", kOne, kOne, kNoRotation).DistanceToTF(0), 0);
}

TEST_F(SplineTest, TangentsStayTrueFarDownTheTrack)
{
    const auto tangentAt = [](float z) {
        // Near 100,000 neighbouring floats are about 0.008 apart, so a tangent taken from the
        // difference of two close positions would visibly waver.
        return BakedSpline(Points{{0, 0, z}, {0, 0, z + 10}, {8, 0, z + 18}}, {}, 4).GetTangentFast(0.75f);
    };
    EXPECT_LT(Angle(tangentAt(0), tangentAt(100'000)), 0.01);
}

TEST_F(SplineTest, TheFactoryMakesALineOnlyOfWhatIsStraight)
{
    const Ref<KitSpline> straight = SplineThrough({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    const Ref<KitSpline> curve = SplineThrough({{0, 0, 10}, {3, 0, 15}, {9, 0, 20}}, 20);
    EXPECT_EQ(BakedSplineFactory::Create(*curve, 1000)->Granularity(), 20);
    const BakedSplinePtr turned = BakedSplineFactory::Create(*straight, ComposeMatrix(kUp, FromEuler(0, 90, 0), kOne));
    EXPECT_TRUE(turned->IsStraightLine());
    // Turned by 90 degrees and raised by 1, the line ends at (10, 1, 0). Right of its heading
    // along x is -z, hence the -2.
    EXPECT_TRUE(IsNear(turned->GetPoseFast(1).Offset({2, 0}).position, {10, 1, -2}));

    // The smooth join bends the heading at the end towards the curve. The three points are still
    // in a row, but a straight line would lose that turn, so the factory must bake a spline.
    straight->PointAt(2).ConnectTo(curve->PointAt(0), JoinSync::None, JoinHeading::Smooth);
    straight->Refresh();
    const BakedSplinePtr steered = BakedSplineFactory::Create(*straight);
    EXPECT_FALSE(steered->IsStraightLine());
    EXPECT_EQ(steered->GetLastControlPointPos(), Vec3(0, 0, 10));
    EXPECT_NEAR(steered->Length(), straight->Length(), 1e-4);
    EXPECT_GT(steered->GetTangentFast(1).x, 0.4);

    const Points line{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    // Points in a row are not enough: a roll of 5 degrees in the middle also rules out a line.
    const std::vector<Quat> rolled{kNoRotation, FromEuler(0, 0, 5), kNoRotation};
    EXPECT_TRUE(BakedSplineFactory::Create(line, {}, 2)->IsStraightLine());
    EXPECT_FALSE(BakedSplineFactory::Create(line, rolled, 2)->IsStraightLine());
    *BakedSplineFactory::disableStraightLines = true;
    EXPECT_FALSE(BakedSplineFactory::Create(line, {}, 2)->IsStraightLine());
}

TEST_F(SplineTest, HelpersCopySearchAndBank)
{
    using namespace SplineBase_GetNearestPointTFExt;
    const Ref<KitSpline> bend = SplineThrough({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}}, 16);
    const Vec3 point = bend->Interpolate(0.7f);
    // Four ways of searching have to find the same place. The walk is given a start at 0.6, near
    // the answer.
    for (const float tf : {GetNearestPointTFCatmulRom(*bend, point), GetNearestPointTFWithGranularity(*bend, point, 16),
                           GetNearestPointTFWithGlobalSamples(*bend, point, 50),
                           GetNearestPointTFFastWalk(*bend, point, 0.6f, 0.4f, 10)})
        EXPECT_NEAR(tf, 0.7, 0.005);

    using enum SplineUtilityExt::BankSource;
    // The path turns right by 45 degrees at the middle point, which gives a bank of -45. Half of
    // it is -22.5, read back as 337.5.
    EXPECT_NEAR(SplineUtilityExt::GetBank(bend->PointAt(1), ControlPointPositions, kUp), -45, 0.001);
    SplineUtilityExt::SetBank(*bend, ControlPointPositions, kUp, 0.5f);
    EXPECT_NEAR(bend->PointAt(1).GetTransform().EulerAngles().z, 337.5, 0.01);

    const Ref<KitSpline> other = SplineThrough({kZero, kUp, kOne, kRight, kBack});
    // The two joins close a ring, so the search must notice what it has visited. It lists each
    // spline once, beginning with the one it was given.
    other->PointAt(0).ConnectTo(bend->PointAt(2));
    bend->PointAt(0).ConnectTo(other->PointAt(4));
    EXPECT_EQ(Spline_FindAllConnected::FindAllConnectedSplinesOfType<KitSpline>(*other), (std::vector{other, bend}));
    Spline_CopyControlPoints::CopyControlPointsFrom(*other, *bend);
    EXPECT_TRUE(Spline_CopyProperties::CopyPropertiesFrom(*other, *bend, true));
    // The second call finds nothing left to change and says so.
    EXPECT_FALSE(Spline_CopyProperties::CopyPropertiesFrom(*other, *bend, true));
    EXPECT_FALSE(bend->PointAt(0).Counterpart() || bend->PointAt(2).Counterpart());
    EXPECT_EQ(other->Length(), bend->Length());
}

TEST_F(SplineTest, FillPlans)
{
    using enum DeformToSpline::Mode;
    // The piece is 10 long. RepeatAndScale rounds the count to the nearest, a half going to the
    // even number: 2.5 becomes 2 and 3.5 becomes 4, and the scale makes up the rest, 25 / 20 =
    // 1.25. RepeatNoScale rounds down, so 29.9 holds 2. In both modes there is at least one piece.
    const std::tuple<DeformToSpline::Mode, float, int, float> plans[] = {
        {RepeatAndScale, 25, 2, 1.25f}, {RepeatAndScale, 35, 4, 0.875f}, {RepeatAndScale, 4, 1, 0.4f},
        {RepeatNoScale, 29.9f, 2, 1},   {RepeatNoScale, 5, 1, 1},        {ScaleToFill, 35, 1, 3.5f},
        {OnceNoScale, 35, 1, 1},
    };
    for (const auto& [mode, target, iterations, scale] : plans) {
        const DeformToSpline::FillPlan plan = DeformToSpline::CalculateScaleAndIterations(mode, target, 10);
        EXPECT_EQ(plan.iterations, iterations) << target;
        EXPECT_FLOAT_EQ(plan.lengthScale, scale) << target;
    }
}

TEST_F(SplineTest, AMeshAndObjectsAreRepeatedAlongAGuide)
{
    // The guide is 33 long, so the plank of 10 is laid three times at scale 1.1, 11 m each.
    const BakedLine guide("", {5, 0, 0}, {38, 0, 0}, FromEuler(0, 90, 0));
    const Ref<Mesh> plank = CreateAsset<Mesh>();
    plank->Edit().positions = {{1, 0, 0}, {2, 0, 0}, {1, 0, 10}};
    plank->Edit().normals = {kRight, kRight, kRight};
    plank->Edit().subMeshes = {{0, 1, 2}, {2, 1, 0}};
    const Ref<MeshRenderer> reference = SpawnWith<MeshRenderer>();
    reference->SetSharedMesh(plank);
    const Ref<Transform> meshes = SceneObject::Create("Meshes")->GetTransform();
    const Ref<Transform> objects = SceneObject::Create("Objects")->GetTransform();
    DeformToSpline::DeformMesh(meshes, objects, DeformToSpline::Mode::RepeatAndScale, guide, reference, false,
                               {.refLengthZ = 10}, 0, 1, std::array{Spawn("{position: [0, 2, 15]}")});

    const Ref<Mesh> bent = meshes->GetComponentInChildren<MeshRenderer>()->SharedMesh();
    // Vertex 8 is the last of the third copy: 2 * 11 + 10 * 1.1 = 33 along the guide, counted from
    // its start, with its offset to the right turned to -z.
    EXPECT_TRUE(IsNear(bent->Data().positions.at(8), {33, 0, -1}));
    EXPECT_TRUE(IsNear(bent->Data().normals.at(8), kBack));
    // The indices of each copy are raised by the three vertices of the one before.
    EXPECT_EQ(bent->Data().subMeshes[1], (MeshData::Indices{2, 1, 0, 5, 4, 3, 8, 7, 6}));
    EXPECT_EQ(bent->GetBounds().Max().z, 0);
    // The extracted mesh numbers its vertices anew in the order of its indices, of which the first
    // was 2.
    EXPECT_EQ(DeformToSpline::ExtractSubMesh(*bent, 1)->Data().positions[0], bent->Data().positions[2]);
    // The object at 15 lands at 5 + 16.5 = 21.5, and its repeat at 32.5. A third would be at 43.5,
    // past the guide's end at 38.
    ASSERT_EQ(objects->ChildCount(), 2);
    EXPECT_TRUE(IsNear(objects->Child(1).Position(), {32.5f, 2, 0}));
    DestroyNow(meshes->GetObject());
    RunFrames();
    // The generated mesh goes with the object that shows it; the frame in between gives it time to
    // be destroyed.
    EXPECT_FALSE(bent);
}

TEST_F(SplineTest, AlignmentAidsMeetTheirTargets)
{
    const Ref<KitSpline> spline = SplineThrough({kZero, kOne});
    const Ref<AlignSpline> aligner = spline->GetObject().AddComponent<AlignSpline>();
    const Ref<DeformToSpline> watcher = SpawnWith<DeformToSpline>("{autoRebuild: true}");
    watcher->SetSpline(spline);
    aligner->incommingAlign = SplineThrough({{0, 0, -10}, {0, 0, 0}});
    aligner->outgoingAlign = SplineThrough({{9, 0, 40}, {9, 0, 50}});
    // The flag is taken up in the next frame, which also lets the watcher notice the changed
    // spline.
    aligner->execute = true;
    RunFrames();
    ASSERT_EQ(spline->ControlPointCount(), 6);
    // The inner points lie on the lines of the neighbours, 1.25 after the incoming end and 5
    // before the outgoing start, so the spline leaves and arrives straight.
    EXPECT_TRUE(IsNear(spline->PointAt(1).Position(), {0, 0, 1.25f}));
    EXPECT_TRUE(IsNear(spline->PointAt(3).Position(), {9, 0, 35}));
    EXPECT_TRUE(watcher->rebuild);

    const Ref<SceneObject> snake = Spawn("{children: {A: {children: {B: {position: [0, 0, 1]}}}}}");
    const Ref<SkinnedMeshRenderer> skin = snake->AddComponent<SkinnedMeshRenderer>();
    skin->SetBones({snake->GetTransform().Find("A/B")});
    // With an identity bind pose the single vertex lies exactly where its bone is, so the baked
    // copy reveals that B was put at the spline's end.
    skin->SetSharedMesh(CreateAsset<Mesh>(MeshData{.positions = {kZero}, .skin = {{}}, .bindPoses = {Mat4(1)}}));
    const Ref<AlignBonesToSpline> bones = snake->AddComponent<AlignBonesToSpline>();
    bones->referenceMesh = Instantiate(skin);
    bones->spline = spline;
    bones->Align();
    EXPECT_TRUE(
        IsNear(World::Find("Copy")->GetComponent<MeshRenderer>()->SharedMesh()->Data().positions[0], {9, 0, 40}));
}

TEST_F(SplineTest, ACardinalSplineLoopsOrGoesOnInItsChild)
{
    const Ref<Spline> spline =
        SpawnWith<Spline>("{mode: Looping, points: [{roll: 1}, {positionLocal: [0, 0, 10], roll: 3}]}");
    spline->childSpline = SpawnWith<Spline>("{points: [{positionLocal: [0, 0, 20], roll: 7}]}");
    RunFrames();
    // Looping wraps the index, so -1 is the last point, and 2.5 becomes 0.5, midway between rolls
    // 1 and 3. The child is already set but has no say in this mode.
    EXPECT_EQ(spline->GetPointRoll(-1), 3);
    EXPECT_EQ(spline->GetRoll(2.5f), 2);
    spline->mode = Spline::Mode::Connected;
    // An index past the end goes on into the child and stops at its only point. The length takes
    // in the stretch to that point too, 10 + 10.
    EXPECT_EQ(spline->GetPointRoll(5), 7);
    EXPECT_FLOAT_EQ(spline->CalcLength(1), 20);
}

}  // namespace
}  // namespace grumm
