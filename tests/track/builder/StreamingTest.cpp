/*
 * Tests how a track node shows and hides the views of its lane item layer as the hero moves along
 * it. Lay writes one layer, builds the pools and puts one piece down; ShownAt then moves the hero,
 * runs frames and lists the visible ids for the expectations. Views that Clear takes away stay
 * away in later ShownAt calls on the same node, so the steps inside a test build on one another
 * and their order matters.
 */
#include "track/builder/TrackMetrics.h"
#include "track/builder/Yard.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using DestroyType = TrackNodeLayerMgr::DestroyType;

class StreamingTest : public YardTest {
protected:
    void Lay(std::vector<Object> objects, std::string fields = "", std::string piece = "Straight")
    {
        Declare({Kind::Laneitems, "Items", std::move(objects), std::move(fields), piece});
        Build();
        node = Add(piece, "Items");
    }

    TrackNodeLayerMgr& Items() const { return node->GetLayerMgr(Slot::LaneItem); }

    // The ids of the views that show with the hero so far along the node.
    std::vector<int> ShownAt(float distance, float ahead = 200)
    {
        node->UpdateNodeTree(distance, {ahead, 10, 20, 5}, TrackLayer::RangeType::Partial,
                             TrackNode::LayerMgrFlags::All);
        RunFrames();
        std::vector<int> shown;
        for (int id = 0; id < Items().MaxLayerViews(); ++id) {
            if (Items().GetView(id))
                shown.push_back(id);
        }
        // The manager keeps its own count, which must agree with the views found id by id.
        EXPECT_EQ(Items().ActiveViewCount(), std::ssize(shown));
        return shown;
    }

    void Clear(float distance, float ahead, DestroyType type)
    {
        node->DestroyViewsInRangeFromTreeRoot(distance, {ahead, 0, TrackLayer::RangeType::Partial, type},
                                              TrackNode::LayerMgrFlags::LaneItem);
    }

    Ref<TrackNode> node;
};

TEST_F(StreamingTest, ViewsAndModelsComeAndGoByTheirOwnRanges)
{
    // Ids follow the distance along the layer, not the order of declaration: 0, 30 and 90 become
    // 0, 1 and 2. The marker at 50 gets no id, since the builder runs at the level Good.
    Lay({{90}, {0}, {30, "model: Rock.model.json"}, {50, "quality: Fantastic"}});
    EXPECT_THAT(ShownAt(-40.5f, 40), IsEmpty());
    EXPECT_THAT(ShownAt(-40, 40), ElementsAre(0));
    EXPECT_THAT(ShownAt(0, 40), ElementsAre(0, 1));
    const Ref<MarkerView> rock = Items().GetView(1).As<MarkerView>();
    EXPECT_FALSE(rock->model);
    // From 11 the model range of 20 reaches 31 and so the rock at 30, while the view range of 10
    // behind ends at 1 and drops the marker at 0.
    EXPECT_THAT(ShownAt(11, 40), ElementsAre(1));
    EXPECT_TRUE(rock->model);
    EXPECT_THAT(ShownAt(95, 40), ElementsAre(2));
    EXPECT_FALSE(rock->model);
    EXPECT_THAT(ShownAt(111, 40), IsEmpty());
}

TEST_F(StreamingTest, ALayerRepeatsAlongADynamicPieceAndAGroupFallsInEveryRepetition)
{
    Lay({{10, "group: Rail"}, {20}, {30, "group: Rail"}}, "dynamicLength: 50, dynamicFillMode: RepeatAndScale",
        "Swerve");
    // The layer is 50 long and fits twice, so its first marker comes back at 1 + 10/50 = 1.2
    // repetitions, between the 1.15 and 1.25 tried below.
    const float repetition = node->GetApproxLength() / 2;
    EXPECT_THAT(ShownAt(0, repetition * 1.15f), ElementsAre(0, 1, 2));
    EXPECT_THAT(ShownAt(0, repetition * 1.25f), ElementsAre(0, 1, 2, 3));
    EXPECT_FLOAT_EQ(Items().GetView(3).As<MarkerView>()->placement.layerDistanceOffset, repetition);

    // The rail markers are 0, 2, 3 and 5 over both repetitions. A hit on 2 removes the others but
    // leaves 2 itself standing.
    Items().InvincibleHitGroup(Items().GetView(2));
    EXPECT_THAT(ShownAt(0), ElementsAre(1, 2, 4));
    Items().ResetViewStates();
    Clear(0, 15, DestroyType::ShieldCollision);
    EXPECT_THAT(ShownAt(0), ElementsAre(1, 4));

    builder->CullActiveTracks();
    node = Add("Swerve", "Items");
    EXPECT_EQ(ShownAt(0).size(), 6u);
}

TEST_F(StreamingTest, EachKindOfClearingSparesItsOwn)
{
    // Marker 3 resists the landing and the shield, though its destroyOnBoostEnd is true by
    // default. The marker at 90 lies beyond the 50 that are cleared.
    Lay({{10, "visibleDuringBoost: false"},
         {20},
         {30, "destroyOnBoostEnd: false"},
         {40, "indestructable: true"},
         {90}});
    Clear(0, 50, DestroyType::UnderBoost);
    EXPECT_THAT(ShownAt(0), ElementsAre(1, 2, 3, 4));
    Clear(0, 50, DestroyType::BoostLandingPoint);
    EXPECT_THAT(ShownAt(0), ElementsAre(2, 3, 4));
    Clear(0, 50, DestroyType::ShieldCollision);
    EXPECT_THAT(ShownAt(0), ElementsAre(3, 4));
}

TEST_F(StreamingTest, SkyObjectsShowOnlyWithinTheBoost)
{
    Lay({{20, "sky: SkyPartial, reach: 5"}, {21, "sky: SkyComplete, reach: 5"}, {50, "sky: SkyComplete, reach: 5"}});
    EXPECT_THAT(ShownAt(0), IsEmpty());
    // The hero at 1000 stands at 0 on the node, so the boost covers 25 to 55. The partial marker
    // spans 15 to 25 and just touches it, the complete one at 21 starts too early at 16, and the
    // one at 50 spans 45 to 55 and just fits.
    skyWindow = {.heroDistance = 1000, .boostStart = 1025, .boostEnd = 1055};
    EXPECT_THAT(ShownAt(0), ElementsAre(0, 2));
    skyWindow.reset();
    EXPECT_THAT(ShownAt(0), IsEmpty());
}

TEST_F(StreamingTest, TheOptimiserSpreadsABurstOverFrames)
{
    const auto optimiser = SpawnWith<TrackOptimiser>("{frameHistorySize: 2}");
    // Markers are registered as Train, so this is the limit that applies to them.
    optimiser->enableLimits[size_t(TrackOptimiser::eObjectType::Train)] = 2;
    Lay({{1}, {2}, {3}, {4}, {5}});
    for (const size_t shown : {2, 4, 5})
        EXPECT_EQ(ShownAt(0).size(), shown);
    EXPECT_EQ(optimiser->FrameHistoryMax().totalEnabled, 2);

    EXPECT_EQ(ShownAt(50).size(), 5u) << "A limit of 0 hides nothing";
    optimiser->disableLimits.fill(TrackOptimiser::kNoLimit);
    EXPECT_THAT(ShownAt(50), IsEmpty());
}

TEST_F(StreamingTest, ASlotStaysEmptyWhenItsLayerCannotBeLaid)
{
    Declare({Kind::Laneitems,
             "Dense",
             {{0.1f}, {0.2f}, {0.3f}, {0.4f}, {0.5f}, {0.6f}, {0.7f}, {0.8f}, {0.9f}},
             "dynamicLength: 1, dynamicFillMode: RepeatNoScale",
             "Swerve"});
    Lay({{10}}, "configurations: [{maxSpeed: 50}]");
    TrackQueueItem tooFast = Item("Straight", "Items");
    tooFast.speed = 60;
    // The three cases are a speed of 60 over the maximum of 50, a piece that does not suit the
    // layer, and too many views: nine markers a repetition reach 1080 after 120 repetitions.
    for (const Ref<TrackNode>& bare : {builder->AddTrack(tooFast), Add("Fork", "Items"), Add("Swerve", "Dense")}) {
        TrackMetrics::Keys record;
        TrackMetrics::AddLayerInfo(record, *bare, Slot::LaneItem, true);
        EXPECT_FALSE(bare->GetLayerMgr(Slot::LaneItem).HasLayer());
        EXPECT_EQ(record["LaneItem"], "None");
    }
    // With two configurations the valid indices are 0 and 1. The failed call also costs the slot
    // the layer it had.
    Items().SetLayer(Meta("Items"), yard, 2);
    EXPECT_THAT(ShownAt(0), IsEmpty());
    ExpectErrors({"Expected layers to contain a configuration for all speeds. Speed:60 Layer: Items.json",
                  "Cannot set layer to track - Reason: NoCompatibleTracks Check", "needs 1080 views",
                  "Provided Layer Config:2 is out of range of Layer's configuration count:2 Layer:Items.json"});
}

TEST_F(StreamingTest, ViewsGoBackWhenTheirThemeIsUnloadedUnderThem)
{
    Lay({{10, "model: Rock.model.json"}});
    EXPECT_THAT(ShownAt(0), ElementsAre(0));
    const Ref<ITrackObjectTrackView> view = Items().GetView(0);
    Run(builder->UnloadLayerMatricesForThemes({yard}, YieldTimer::NeverYield()));
    EXPECT_THAT(ShownAt(0), IsEmpty());
    EXPECT_FALSE(view->GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace grumm
