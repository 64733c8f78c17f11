/*
 * Tests the builder as a whole: where pieces land, which are culled, what is refused, how large
 * the pools get and what is recorded about a position. Most tests declare layers first, then call
 * Build, then add pieces, because Build writes the declared layers into the matrices and fills the
 * pools from them. Positions are easy to check by hand, since the straight pieces are 100 long and
 * follow one another along z. Failures come in two forms, logged errors that ExpectErrors collects
 * and exceptions that the matchers catch.
 */
#include "bundles/pools/ObjectPoolGroup.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "track/builder/TrackBuilderTools.h"
#include "track/builder/TrackMetrics.h"
#include "track/builder/Yard.h"
#include "track/builder/views/ILoadPresentMessages.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;
using TrackBuilderTest = YardTest;

class Performer : public Component, public ILoadPresentMessages {
    TYPE(Performer, Component);

public:
    // Both calls append to the same text, so an asset presented twice or in the wrong order shows
    // up in it.
    void OnWillPresentForLoad() override { heard += Format("will {0}", GetTransform().Position().z); }
    void OnDidPresentForLoad() override { heard += GetObject().IsActiveInHierarchy() ? " did" : " hidden"; }

    std::string heard;
};

DESCRIBE(Performer) {}

TEST_F(TrackBuilderTest, LaysPiecesEndToEndAndFindsThemByZ)
{
    Build();
    EXPECT_FALSE(builder->FindClosestNodeFast(0).node);
    TrackQueueItem item = Item("Start");
    // With no earlier piece to join, the offset alone places this one at -40. It is 100 long, so
    // the second starts at 60 and ends at 160.
    item.trackOffset = {0, 0, -40};
    const Ref<TrackNode> first = builder->AddTrack(item);
    item = Item("Straight");
    item.trackOffset = {3, 0, 0};
    const Ref<TrackNode> second = builder->AddTrack(item);

    EXPECT_EQ(builder->Current(), first);
    EXPECT_EQ(builder->FindLayersAhead(), 2);
    EXPECT_EQ(second->GetTransform().Position(), Vec3(3, 0, 60));
    EXPECT_EQ(first->TrackInstance()->GetCachedSpline("Align")->InterpolateFast(0), Vec3(0, 0, -40));
    EXPECT_FLOAT_EQ(second->GetApproximateTravelInTrack({0, 0, 85}), 0.25f);

    const auto closest = [&](float z) {
        const auto [node, travel, isInside] = builder->FindClosestNodeFast(z);
        return std::tuple(node.Get(), travel, isInside);
    };
    // Before the first piece or past the last, the nearest end comes back with isInside false. The
    // joint at 60 belongs to the later piece, and the end at 160 already counts as outside.
    EXPECT_EQ(closest(-50), std::tuple(first.Get(), 0.0f, false));
    EXPECT_EQ(closest(60), std::tuple(second.Get(), 0.0f, true));
    EXPECT_EQ(closest(135), std::tuple(second.Get(), 0.75f, true));
    EXPECT_EQ(closest(160), std::tuple(second.Get(), 1.0f, false));

    ClosestSplineResult lane;
    // The second piece is moved 3 sideways, so x 7 is 4 from its middle and falls to its lane 2.
    EXPECT_EQ(builder->FindClosestNodeOnLanes({7, 0, 110}, lane), second);
    EXPECT_EQ(lane.spline, second->TrackInstance()->laneSplines[2]);
    EXPECT_EQ(builder->FindLaneSpline({-4, 0, 10}).spline, first->TrackInstance()->laneSplines[0]);
    EXPECT_FALSE(builder->FindLaneSpline({0, 0, 160}).HasResult());
}

TEST_F(TrackBuilderTest, CullsAllThatDoesNotDescendFromTheKeptAncestor)
{
    Build();
    const Ref<TrackNode> fork = Add("Fork"), child = Add("Straight");
    // Both straights ask for tip 0: the fork stays the tip until its two outputs are taken. After
    // that its children are the tips, and tip 1 is side.
    const Ref<TrackNode> side = Add("Straight"), grandchild = Add("Straight", {}, 1);
    EXPECT_EQ(grandchild->ParentNode(), side) << "The tips are the fork's children, in the order of its outputs";
    EXPECT_EQ(grandchild->GetTransform().Position(), Vec3(12, 0, 200));
    EXPECT_EQ(fork->FindMaxDepth(), 3);
    // The search covers the whole tree, as grandchild is not below child.
    EXPECT_EQ(child->FindNodeWithTrack(grandchild->TrackInstance()), grandchild);

    // One ancestor is kept, here the fork, and with it everything below the fork, child included.
    // Moving on to grandchild makes side the oldest kept node, so the fork and child go back to
    // their pools and side loses its parent.
    builder->SetCurrentNode(side, 1);
    EXPECT_EQ(builder->ActiveTracks().size(), 4u);
    builder->SetCurrentNode(grandchild, 1);
    EXPECT_THAT(builder->ActiveTracks(), ElementsAre(side, grandchild));
    EXPECT_FALSE(side->ParentNode());
    EXPECT_FALSE(child->GetObject().IsActiveSelf());
    EXPECT_EQ(Add("Straight"), child) << "The node that came back last is taken first";

    // Without a current node everything is culled: all 8 straights are free again and the next
    // piece starts at the origin.
    builder->SetCurrentNode(nullptr, 1);
    EXPECT_EQ(builder->TryGetPool("Straight.json")->Count(), 8);
    EXPECT_EQ(Add("Straight")->TrackInstance()->GetCachedSpline("Align")->InterpolateFast(1), Vec3(0, 0, 100));
    builder->DestroyAll();
    EXPECT_EQ(builder->GetTransform().ChildCount(), 0);
}

TEST_F(TrackBuilderTest, RefusesWhatItCannotLay)
{
    Build();
    // Each refusal gives back null and logs one error: a theme that is not loaded, a second Start
    // where the set has one instance, a piece with no instances, and a tip that does not exist.
    TrackQueueItem elsewhere = Item("Straight");
    elsewhere.themeContext = snow;
    EXPECT_FALSE(builder->AddTrack(elsewhere));
    EXPECT_TRUE(Add("Start"));
    EXPECT_FALSE(Add("Start"));
    EXPECT_FALSE(Add("Unused"));
    EXPECT_FALSE(Add("Straight", {}, 1));
    ExpectErrors({"Cannot add TrackQueueItem as Assets Pools are not loaded for Theme Context:Yard.Snow",
                  "no free node for Track:Start.json", "no free node for Track:Unused.json", "no tip:1"});

    EXPECT_THAT(
        [&] { Add("Straight", "Nothing"); },
        ThrowsMessage<std::runtime_error>(
            "[TrackBuilder] AddTrack: LaneItemMatrix TracklayerMatrix does not specify layer:Nothing.json can be "
            "used on Straight.json. ( Layer Meta not found in themed Matrix:Laneitems for theme context:Yard)"));
    // The piece is already laid when its missing layer throws, so it counts beside Start.
    EXPECT_EQ(builder->ActiveTracks().size(), 2u);

    // With no matrix loaded the layer is merely logged as missing, and the piece is laid without
    // it.
    Run(builder->UnloadLayerMatricesForThemes({yard}, YieldTimer::NeverYield()));
    EXPECT_TRUE(Add("Straight", "Nothing"));
    ExpectErrors({"[TrackBuilder] Couldn't add laneItem: Nothing.json as no LaneItemMatrix is loaded."});
}

TEST_F(TrackBuilderTest, ReportsMistakesInTheTrackSet)
{
    LoadThemes();
    TrackSet& set = *builder->data->trackSet;
    const auto build = [&](std::vector<TrackTemplateInfo> entries) {
        set.entries = std::move(entries);
        builder->DestroyAll();
        // Finish runs the job to its end inside this call, so an exception reaches the matcher
        // around it.
        builder->BuildTrackPools(yard, YieldTimer::NeverYield()).Finish();
    };
    const auto fails = [](std::string text) { return ThrowsMessage<ValidationException>(HasSubstr(text)); };
    EXPECT_THAT([&] { build({{"Start.json", 1}, {"", 1}}); }, fails("Builder has no template path at index 1"));
    EXPECT_THAT([&] { build({{"Start.json", 1}, {"Start.json", 2}}); }, fails("lists Start.json twice"));
    // A template that cannot be loaded is logged and the build goes on, unlike the two mistakes
    // above, which throw.
    build({{"Lost.json", 2}});
    ExpectErrors({"Failed to load track template: Lost.json"});
    build({{"Start.json", 0}});
    EXPECT_THAT([&] { set.RunValidation(); },
                fails("Expected Track Set:Builder to have tracks with some instances > 0 "));
}

TEST_F(TrackBuilderTest, PoolsFollowTheThemeAndProgressNeverGoesBack)
{
    const Object rock{50, "model: Rock.model.json"};
    Declare({Kind::Laneitems, "Few", {rock}});
    Declare({Kind::Laneitems, "Many", {rock, rock, rock}});
    Declare({Kind::Decorations, "Rocks", {rock, rock}});
    Declare(
        {.kind = Kind::Decorations, .name = "Drifts", .objects = {{50, "model: Drift.model.json"}}, .theme = "Snow"});
    builder->objectRangeAhead = builder->assetRangeAhead = 40;
    builder->objectRangeBehind = builder->assetRangeBehind = 20;
    Build(yard, 0);
    const auto instances = [&](std::string_view theme, std::string_view path) {
        return builder->LayerAssetPools()->TryGetAssetPoolGroup(theme)->GetAssetPool(path)->ActualInstances();
    };
    const Ref<AssetPool> views = builder->LayerObjectPools()->TryGetAssetPool(MarkerView::StaticType());
    // Many needs 3 rocks and Rocks needs 2. Few adds nothing, because one lane item slot holds
    // either Few or Many and the larger counts. Build asks for twice the need, so 2 * (3 + 2) =
    // 10.
    EXPECT_EQ(instances("Yard", "Rock.model.json"), 2 * (3 + 2));
    EXPECT_EQ(views->ActualInstances(), 2 * (3 + 2));

    std::vector<float> progress;
    Run(builder->LoadLayerMatricesForThemes({snow}, YieldTimer::AlwaysYield()));
    Run(builder->UpdatePoolsForThemes({snow}, true, {false, 1.5f, 1}, YieldTimer::AlwaysYield(),
                                      [&](float done) { progress.push_back(done); }));
    // In Snow, Drifts takes the place of Rocks, which leaves 3 rocks and 1 drift. Times 1.5 and
    // rounded up, that is 5 and 2. The 10 views stay, as this call does not trim them; the last
    // call does, down to 3 + 1 = 4.
    EXPECT_EQ(instances("Yard", "Rock.model.json"), 5);
    EXPECT_EQ(instances("Snow", "Drift.model.json"), 2);
    EXPECT_EQ(views->ActualInstances(), 10);
    EXPECT_TRUE(std::ranges::is_sorted(progress)) << testing::PrintToString(progress);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_FALSE(builder->IsAssetThemeLoaded(yard));

    Run(builder->UpdatePoolsForThemes({snow}, false, {true, 1, 1}, YieldTimer::NeverYield()));
    EXPECT_EQ(views->ActualInstances(), 4);
}

TEST_F(TrackBuilderTest, PresentsEveryFreeAssetOnceAndPutsItBack)
{
    AddThemed("Yard", "Sign.model", "components: {Performer: {}}");
    Declare({Kind::Laneitems, "Signs", {{50, "model: Sign.model.json"}}});
    Build();
    const int objects = World::LiveObjectCount();
    Run(builder->InitialisePoolObjects({0, -1000, -1000}, true, YieldTimer::AlwaysYield()));
    RunFrames();

    const auto performers = builder->GetComponentsInChildren<Performer>(Inactive::Include);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(performers.empty());
    for (const Ref<Performer>& performer : performers)
        EXPECT_EQ(performer->heard, "will -950 did");
    EXPECT_EQ(World::LiveObjectCount(), objects);
}

TEST_F(TrackBuilderTest, FindsTheFarthestRespawnOfTheFirstLayerAheadAndRecordsADeath)
{
    Declare({Kind::Laneitems, "Safe", {{10, "respawn: true"}, {40, "respawn: true"}, {60}}});
    Build();
    EXPECT_FALSE(TrackBuilderTools::FindNextRespawn(*builder, kZero));
    // The pieces start at 0, 100 and 200, the middle one without a layer. The range tester at 100
    // then brings up the views among which a respawn is found.
    for (const char* layer : {"Safe", "", "Safe"})
        Add("Straight", layer);
    Spawn("{position: [0, 0, 100], components: {TrackBuilderRangeTester: {objectRadius: 200}}}")
        ->GetComponent<TrackBuilderRangeTester>()
        ->target = builder;
    RunFrames();
    const auto respawnAfter = [&](float z) {
        return TrackBuilderTools::FindNextRespawn(*builder, {0, 0, z})->GetTransform().Position().z;
    };
    // From 0 the first layer offers 10 and 40, and the farther wins. From 41 it has none left and
    // the middle piece has no layer, so the answer is 200 + 40.
    EXPECT_EQ(respawnAfter(0), 40);
    EXPECT_EQ(respawnAfter(41), 240);

    TrackMetrics::Keys keys;
    // The third piece starts at 200, so 212.7 is recorded as 12.7 within it and cut to 12 in
    // trackZ. Plain is the configuration name that LayerDocument gives by default.
    TrackMetrics::AddTrackData(keys, {3, 0, 212.7f}, 21.04f, *builder);
    EXPECT_THAT(keys, ElementsAre(Pair("trackZ", "12"), Pair("theme", "Yard"), Pair("LaneItem", "Safe:Plain"),
                                  Pair("trackData", R"-({"trackXYZ":"(3.0, 0.0, 12.7)","drivingVelocity":"21.0",)-"
                                                    R"("LaneItem":"Safe:Plain","BaseMesh":"None"})")));
}

}  // namespace
}  // namespace grumm
