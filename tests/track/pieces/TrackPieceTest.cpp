/*
 * Drives track pieces through validating, building, joining, moving and walking, and checks the
 * geometry, links and error texts that result. A piece comes from the fixture either unbuilt or
 * built. It is joined to others by Append or by explicit connect calls, and its lanes are then
 * read back through its cached splines, TrackSplineWalker or TrackLane. The expected positions
 * rest on a straight piece that is 100 long, with lane 0 at x = -3 and lane 2 at x = 3. Tests that
 * provoke errors claim them through ExpectErrors after the failing call.
 */
#include "bundles/resman/Context.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "host/headless/Allocations.h"
#include "track/pieces/PieceFixture.h"
#include "track/pieces/TrackLane.h"
#include "track/pieces/TrackSplineWalker.h"

namespace grumm {
namespace {

using TrackPieceTest = PieceFixture;
using enum TrackConnectionDirection;

TEST_F(TrackPieceTest, PackedPiecesAreValidAndTheirConnectionsStayPutWhenBuilt)
{
    for (const char* name : {"Straight", "Tunnel", "Narrow", "Fork", "Bend", "Short"}) {
        SCOPED_TRACE(name);
        const Ref<TrackBase> piece = Unbuilt(name);
        EXPECT_TRUE(piece->reference()->ValidateSetupForReference(true));
        // The piece is moved and turned while still unbuilt, so a build that placed the
        // connections as if the piece stood at the origin would miss the noted position.
        piece->GetTransform().SetPositionAndRotation({5, 1, 7}, FromEuler(0, 90, 0));
        const Vec3 authored = piece->outputConnections.back()->GetTransform().Position();
        piece->BuildInstance();
        const TrackConnectionPoint& output = *piece->outputConnections.back();
        EXPECT_TRUE(IsNear(output.GetTransform().Position(), authored));
        // The output's alignment spline has to end exactly where the output stands, or a piece
        // joined there would leave a gap.
        EXPECT_TRUE(IsNear(output.GetAlignSplineSpline()->InterpolateFast(1), authored));
        // The live lane and the spline cached for it from the track are held separately, so their
        // lengths are compared to show that they describe the same curve.
        for (const Ref<TrackRefSpline>& lane : piece->laneSplines)
            EXPECT_NEAR(lane->Length(), lane->GetCachedFromTrack()->Length(), 0.001);
    }
}

TEST_F(TrackPieceTest, PiecesShareAReferenceButNotTheirCategories)
{
    const Ref<TrackBase> tunnel = Built("Tunnel");
    EXPECT_EQ(tunnel->reference(), Unbuilt("Straight")->reference());
    EXPECT_TRUE(tunnel->MeetsTrackRequirements({}, {}));
    // One matching flag of the first set is enough: Start | Random passes although Random alone
    // fails. The second set narrows the choice, since the Start that matched before fails once
    // ManuallyAdded is given there.
    EXPECT_TRUE(tunnel->MeetsTrackRequirements(TrackCategory::Start | TrackCategory::Random, {}));
    EXPECT_FALSE(tunnel->MeetsTrackRequirements(TrackCategory::Random, {}));
    EXPECT_FALSE(tunnel->MeetsTrackRequirements(TrackCategory::Start, TrackCategory::ManuallyAdded));
}

TEST_F(TrackPieceTest, LinksOutliveBuildsAndJoinsFollowThem)
{
    const Ref<TrackBase> a = Unbuilt("Straight"), b = Unbuilt("Straight"), c = Built("Straight");
    // The link is made before either piece is built, so it has to be kept apart from the instances
    // and carried over to them by the builds.
    a->ConnectOutput(0, *b, 0);
    // From 90 a walk of 20 reaches 110 on a lane 100 long. It ends 10 into the lane joined there,
    // or stays on its own lane if nothing is joined, so the returned spline tells which piece
    // follows.
    const auto nextOf = [](TrackBase& piece) {
        return TrackSplineWalker::WalkSpline(piece.laneSplines[2], 90, 20).spline;
    };
    b->BuildInstance();
    // The second round rebuilds a piece that already has an instance. The join must lead to the
    // same lane of b again, and the count of 4 shows that splines do not pile up from build to
    // build.
    for (int build = 0; build < 2; ++build) {
        a->BuildInstance();
        EXPECT_EQ(nextOf(*a), b->laneSplines[2]);
        EXPECT_EQ(a->instance()->Splines().size(), 4u);
    }

    // Input 0 of b was taken by a. Joining c there displaces a, whose walk then ends on its own
    // lane instead of running into b.
    b->ConnectInput(0, *c, 0);
    EXPECT_EQ(a->GetNumActiveConnections(Output), 0);
    EXPECT_EQ(nextOf(*a), a->laneSplines[2]);
    EXPECT_EQ(nextOf(*c), b->laneSplines[2]);
    TrackBase::Tracks group;
    // The group contains the piece it was asked of as well as its neighbour, and a is no longer
    // reached.
    b->FindConnectedTracks(group);
    EXPECT_EQ(group, (TrackBase::Tracks{b, c}));

    // Clearing the reference has to undo the link from both sides, otherwise c would still list a
    // neighbour that has no lanes or connections left.
    b->ClearReference();
    EXPECT_TRUE(c->GetAllAdjacentTrack().empty());
    EXPECT_TRUE(b->laneSplines.empty() && b->inputConnections.empty());
    EXPECT_EQ(b->localBounds(), Bounds());
    // A straight piece has the single output 0, so asking for output 1 throws instead of being
    // ignored.
    EXPECT_THROW(a->ConnectOutput(1, *c, 0), std::out_of_range);
}

TEST_F(TrackPieceTest, AMovedPieceAnswersForItsNewPlaceAndARestingOneAllocatesNothing)
{
    const Ref<TrackBase> piece = Built("Straight");
    const BakedSplinePtr atOrigin = piece->GetCachedSpline("Lane 2");
    // Looking a lane up by name and by spline gives the same baked object, not two equal ones. An
    // unknown name gives null.
    EXPECT_EQ(atOrigin, piece->GetCachedSpline(*piece->laneSplines[2]));
    EXPECT_FALSE(piece->GetCachedSpline("Lane 9"));

    // The move is completed while the piece is inactive, so bringing the cached splines up to date
    // must not depend on the piece being active.
    piece->GetObject().SetActive(false);
    piece->GetTransform().SetPositionAndRotation({0, 0, 500}, FromEuler(0, 90, 0));
    piece->OnTrackMoveCompleted();
    piece->GetObject().SetActive(true);
    // The lane's local end (3, 0, 100) turns by 90 degrees into (100, 0, -3), and the new position
    // adds 500 to z, which gives z = 497.
    EXPECT_TRUE(IsNear(piece->GetCachedSpline("Lane 2")->Interpolate(1), {100, 0, 497}));
    EXPECT_TRUE(IsNear(piece->laneSplines[2]->InterpolateFast(0.25f), {25, 0, 497}));
    // A baked spline handed out before the move keeps its old points. The move leads to a new one,
    // so a holder of the old pointer does not see its data change.
    EXPECT_TRUE(IsNear(atOrigin->Interpolate(1), {3, 0, 100}));
    EXPECT_TRUE(IsNear(piece->localBounds().Size(), {6, 0, 100}));
    // The quarter turn swaps width and length in the world bounds, while the local bounds stay as
    // they were.
    EXPECT_TRUE(IsNear(piece->worldBounds().Size(), {100, 0, 6}));

    // Lane 2 now runs along z = 497, so a point at z = 496 is 1 away from it, and x = 30 of 100
    // gives a tf of 0.3.
    const ClosestSplineResult closest = piece->FindClosestPointOnLanes({30, 0, 496});
    EXPECT_EQ(closest.spline, piece->laneSplines[2]);
    EXPECT_NEAR(closest.tf, 0.3, 0.001);
    EXPECT_NEAR(closest.distanceSqToSpline, 1, 0.001);

    // The piece has already answered since its move, so work left for the first query is done
    // before the count is taken. The walk from 10 by -30 runs off the free start, so a dead end
    // has to do without allocating too.
    const auto before = AllocationCount();
    piece->FindClosestPointOnLanes({40, 0, 500});
    piece->GetCachedSpline("Lane 0");
    TrackSplineWalker::WalkSpline(piece->laneSplines[0], 10, -30);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(TrackPieceTest, ADynamicPieceKeepsItsLanesBesideThePath)
{
    for (const char* name : {"Bend", "Short"}) {
        const Ref<DynamicTrack> piece = Built(name).As<DynamicTrack>();
        KitSpline& path = *piece->dynamicPath;
        const Ref<TrackRefSpline> right = piece->dynInstance()->GetLane(2);
        // The loop below uses the path's indices on the lane, so the two counts must agree before
        // it may run.
        ASSERT_EQ(right->ControlPointCount(), path.ControlPointCount());
        for (const Ref<ControlPoint>& point : path.ControlPoints()) {
            // The offset of 3 is applied in the control point's own frame, so in a bend the lane
            // follows the point's rotation and not the world's x axis.
            const Vec3 beside = point->GetTransform().TransformPoint({3, 0, 0});
            EXPECT_TRUE(IsNear(right->PointAt(point->Index()).Position(), beside, 0.05f));
        }
        // The output has to refer to the lane's own last control point, not to another point at
        // the same place, because joins are made through it.
        EXPECT_EQ(piece->dynInstance()->outputs[0]->laneCPs[2], right->ControlPoints().back());
        EXPECT_EQ(piece->FindSpline("DynamicTrackSpline"), piece->dynamicPath);

        const Ref<TrackBase> next = Append(*piece, "Straight");
        EXPECT_EQ(piece->GetNextTrack(), next);
        EXPECT_TRUE(IsNear(next->laneSplines[2]->InterpolateFast(0), right->InterpolateFast(1)));
    }
    const Ref<DynamicTrack> fresh = DynamicTrack::Create();
    fresh->outputConnectionOffset = {1, 0, 2};
    // This piece was never built. The expected z of 12 is the offset's 2 on top of the 10 at which
    // its output lies by default.
    EXPECT_TRUE(IsNear(fresh->GetConnectionPosRot(Output, 0).position, {1, 0, 12}));
}

TEST_F(TrackPieceTest, WalksCrossJoinsAndReportDeadEnds)
{
    const Ref<TrackBase> first = Built("Straight");
    const Ref<TrackBase> fork = Append(*first, "Fork");
    const Ref<TrackRefSpline> start = first->alignmentSplines[0];
    const Ref<TrackRefSpline> trunk = fork->instance()->FindSpline("Align");
    const Ref<TrackRefSpline> branch = fork->instance()->FindSpline("Align C");
    // A row holds a start, a signed distance and the expected end, whose remainder is the distance
    // for which there was no track. From 90 by 200 uses 10 on the first piece and 100 on the
    // trunk, and 90 remain. The branch leaves the trunk at 50: from 10 by -15 the last 5 lead back
    // to 45 on the trunk, and by -70 the walk crosses 10 and 50 and ends 10 before the first
    // piece's end, at 90. Landing exactly on 100 does not yet change to the next spline.
    const struct {
        Ref<TrackRefSpline> spline;
        float from, delta;
        TrackSplineWalker::Walk end;
    } walks[] = {
        {start, 90, 10, {start, 100, 0}}, {start, 90, 30, {trunk, 20, 0}},   {start, 90, 200, {trunk, 100, 90}},
        {start, 10, -15, {start, 0, -5}}, {branch, 10, -15, {trunk, 45, 0}}, {branch, 10, -70, {start, 90, 0}},
    };
    for (const auto& [spline, from, delta, end] : walks) {
        const TrackSplineWalker::Walk walk = TrackSplineWalker::WalkSpline(spline, from, delta);
        EXPECT_EQ(walk.spline, end.spline) << delta;
        EXPECT_NEAR(walk.distance, end.distance, 0.01) << delta;
        EXPECT_NEAR(walk.remainder, end.remainder, 0.01) << delta;
    }
    // The fork itself starts at z = 100, so its output 2 lies 12 to the side, 4 up and 100 along.
    EXPECT_TRUE(IsNear(Append(*fork, "Straight", 2)->GetTransform().Position(), {12, 4, 200}));

    // Both points coincide and the end is joined to the start, so a walk uses up no distance
    // however often it goes round. The walker has to give up by itself, forwards and backwards,
    // and report it.
    const Ref<TrackRefSpline> ring = SplineThrough({kZero, kZero});
    ring->PointAt(1).ConnectTo(ring->PointAt(0));
    TrackSplineWalker::WalkSpline(ring, 0, 1);
    TrackSplineWalker::WalkSpline(ring, 0, -1);
    ExpectErrors({"While loop breakout", "While look breakout"});
}

TEST_F(TrackPieceTest, AWalkerAndALaneCursorFollowALaneIntoTheNextPiece)
{
    const Ref<TrackBase> first = Built("Straight");
    const Ref<TrackBase> second = Append(*first, "Straight");
    const Ref<TrackSplineWalker> walker = SpawnWith<TrackSplineWalker>("{speed: 60, startDist: 95, reset: true}");
    // The spline is assigned after spawning but before a frame has run, so the walker may not need
    // it any earlier.
    walker->startSpline = first->laneSplines[0];
    // Ten frames at speed 60 take the walker from 95 to 105, across the join at 100.
    RunFrames(10);
    EXPECT_TRUE(IsNear(walker->GetTransform().Position(), {-3, 0, 105}));

    TrackLane lane;
    lane.SetLane(first->laneSplines[0]);
    lane.AdvancePosition(90);
    // GetPosition looks 30 beyond the cursor at 90, which is already 20 into the second piece.
    EXPECT_TRUE(IsNear(lane.GetPosition(30), {-3, 0, 120}));
    // The point lies 40 into the second piece, so the cursor changes track. The position it keeps
    // is a fraction of the lane, hence 0.4 and not 40.
    lane.UpdateClosestPosition({0, 0, 140});
    EXPECT_EQ(lane.GetTrack(), second);
    EXPECT_NEAR(lane.lanePosition, 0.4, 0.001);
    // No track follows the second piece, so the cursor stops at the end of its lane instead of
    // running past it.
    lane.AdvancePosition(500);
    EXPECT_EQ(lane.lanePosition, 1);

    // The curve has a slope of 1, so the heading is 45 degrees off to one side, which ToEuler
    // gives as 315 and not as -45.
    const Curve rising = Curve::Linear(0, 0, 10, 10);
    const auto [pos, rot] = TrackSplineWalker::GetCurvePosRot(rising, {}, 10, 10, false);
    EXPECT_EQ(pos, Vec2(10, 0));
    EXPECT_NEAR(ToEuler(rot).y, 315, 0.01);
}

TEST_F(TrackPieceTest, AuthoringMistakesAreNamed)
{
    using Reference = TrackRefBase&;
    // An entry does one kind of damage and names the error it must cause. The lambdas capture
    // nothing, which lets them convert to plain function pointers. The turn by 89.99 degrees shows
    // that the angle check tolerates less than a hundredth of a degree.
    const std::pair<void (*)(Reference), std::string> mistakes[] = {
        {[](Reference r) { r.RemoveConnectionPoint(Input); }, "Bad must have input connection points!"},
        {[](Reference r) { r.outputs.clear(); }, "Bad must have output connection points!"},
        {[](Reference r) { r.inputs[0]->alignmentSplineCP = nullptr; }, "Bad alignment spline is not set."},
        {[](Reference r) { std::swap(r.outputs[0], r.outputs[1]); }, "Bad TrackGeneration expects connection order"},
        {[](Reference r) { r.inputs[0]->laneCPs[1] = nullptr; }, "Bad's lanes are not all setup."},
        {[](Reference r) { r.inputs[0]->laneCPs[1] = r.inputs[0]->alignmentSplineCP; }, "re-use alignment spline"},
        {[](Reference r) { r.inputs[0]->laneCPs[2] = r.inputs[0]->laneCPs[0]; }, "Bad cannot re-use lane splines."},
        {[](Reference r) { r.FindSpline("Lane 0")->GetObject().SetName("Left"); }, "consistently named"},
        {[](Reference r) { r.FindSpline("Lane 0")->GetObject().SetName("Lane 1"); }, "uniquely named"},
        {[](Reference r) { r.outputs[0]->alignmentSplineCP->GetTransform().Rotate(kUp, 89.99f); },
         "45 degree increments"},
    };
    for (const auto& [spoil, message] : mistakes) {
        // The damage is done in place, so it is done to a fresh copy. On the shared reference one
        // mistake would still be there in the next round. The copy's new name is the one that the
        // messages begin with.
        const Ref<TrackRefBase> reference = Instantiate(Unbuilt("Fork")->reference());
        reference->GetObject().SetName("Bad");
        spoil(*reference);
        EXPECT_FALSE(reference->ValidateSetupForReference(false)) << message;
        EXPECT_FALSE(reference->ValidateSetupForReference(true));
        ExpectErrors({message});
    }

    const Ref<TrackBase> piece = Built("Fork");
    // A newly created reference has no alignment spline yet and is reported. The piece must still
    // end up with an instance, and with as many outputs as the reference it then holds.
    piece->SetReference(StaticTrackRef::Create());
    ExpectErrors({"alignment spline is not set."});
    EXPECT_TRUE(piece->HasInstance());
    EXPECT_EQ(piece->outputConnections.size(), piece->reference()->outputs.size());
}

TEST_F(TrackPieceTest, OnlyEndsWithTheSameLanesConnectByThemselves)
{
    // The straight piece ends at z = 100. Narrow starts exactly there but has other lanes, and the
    // fork at 106 loses to the bend at 104, which is 4 away.
    const Ref<TrackBase> piece = Built("Straight"), narrow = Built("Narrow"), far = Built("Fork"), near = Built("Bend");
    narrow->GetTransform().SetPosition({0, 0, 100});
    far->GetTransform().SetPosition({0, 0, 106});
    near->GetTransform().SetPosition({0, 0, 104});
    piece->AutoConnectOutputs();
    EXPECT_EQ(piece->GetAllAdjacentTrack(), TrackBase::Tracks{near});

    // Once output 0 is gone, the name and the id at place 1 still have to match that place, so
    // outputs that move up must be renumbered.
    far->RemoveConnectionPoint(Output, 0);
    EXPECT_EQ(far->outputConnections[1]->Name(), "Output 1");
    EXPECT_EQ(far->outputConnections[1]->connectionId(), 1);
}

TEST_F(TrackPieceTest, AReferenceCanBeAuthoredFromGuideMeshes)
{
    using enum TrackRefBase::SplineType;
    const Ref<StaticTrackRef> reference = StaticTrackRef::Create();
    const Ref<Mesh> strip = CreateAsset<Mesh>();
    // The strip lies in the plane x = 0 and runs 20 along z, which is the length expected of the
    // built piece at the end.
    strip->Edit().positions = {{0, -1, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    strip->Edit().subMeshes = {{0, 1, 2, 0, 2, 3}};
    // Adds the strip as a guide of the given type and returns the first spline made from it. If
    // none was made, at() throws here instead of letting the test go on with a bad reference.
    const auto generate = [&](TrackRefBase::SplineType type) {
        SceneObject::Create("Guide", reference->GuideGroup(type))->AddComponent<MeshRenderer>()->SetSharedMesh(strip);
        return reference->CreateSplinesFromGuides(type, false, true).at(0);
    };
    const Ref<TrackRefSpline> centre = generate(Alignment), lane = generate(Lane);
    // Point 0 of both splines becomes the input and point 2 the output. Point 1 stays without a
    // connection, which the lookup further down relies on.
    for (const auto& [point, index] : {std::pair(reference->inputs[0], 0), std::pair(reference->outputs[0], 2)}) {
        point->alignmentSplineCP = centre->PointAt(index);
        point->laneCPs = {lane->PointAt(index)};
    }
    SceneObject::Create("Sketch", reference->GetTransform())->AddComponent<TrackChildInfo>()->ignore = true;
    // The names carry the connections that a spline runs between, so the points have to be
    // assigned before this call.
    reference->NameSplines();
    reference->OrientSplineCPsToCurve();
    EXPECT_EQ(reference->Name(), "StaticTrackRef 1");
    EXPECT_EQ(centre->Name(), "Align I:A O:A");
    EXPECT_EQ(lane->Name(), "Lane I:A0 O:A0");
    EXPECT_EQ(reference->FindConnectionId(lane->PointAt(2)), 0);
    // A control point in the middle of a lane belongs to no connection, which is answered with -1.
    EXPECT_EQ(reference->FindConnectionId(lane->PointAt(1)), -1);
    EXPECT_TRUE(reference->ValidateSetupForReference(true));

    const Ref<TrackBase> piece = reference->CreateTrackPiece();
    DebugLines::SetShown(true);
    // The piece is drawn before it is built, so it has to yield its lines without an instance.
    piece->DrawGizmos(false);
    EXPECT_EQ(DebugLines::Segments().size(), 12u);
    piece->BuildInstance();
    EXPECT_EQ(piece->localBounds().Size().z, 20);
    // Neither the guides nor a child marked to be ignored may be carried over from the reference
    // into the built piece.
    EXPECT_FALSE(piece->GetTransform().FindDescendant("Guide") || piece->GetTransform().FindDescendant("Sketch"));
}

TEST_F(TrackPieceTest, LayerPreviewsGoWithTheInstance)
{
    // Plants a single object under the target it is given, so the path at which that object turns
    // up shows where the piece puts its decoration previews.
    struct Layer : Tracked, ILayerPreview {
        void BuildPreview(TrackBase&, const Context&, DecorationLevel, const Ref<Transform>& target) override
        {
            SceneObject::Create("Tree", target);
        }
    } layer;
    const Ref<TrackBase> piece = Built("Straight");
    piece->decorationLayers = {{.layer = &layer}};
    piece->BuildDecorationLayers(Context());
    EXPECT_TRUE(piece->GetTransform().Find("Layers/Decorations/Tree"));
    // Nothing removes the previews explicitly. Destroying the instance alone has to take them
    // along.
    piece->DestroyInstance();
    EXPECT_FALSE(piece->HasDecorationLayers());
}

}  // namespace
}  // namespace grumm
