/*
 * Moves a point along one lane for a hundred kilometres, while pieces are laid ahead of it and
 * dropped behind it. Travel takes short steps. When Step reports that the point has entered
 * another piece, that piece becomes the current one and Refill lays more. The queue, the
 * constructor and the builder live as long as the fixture, so the test can compare objects, memory
 * and allocations between the start and the end of the journey.
 */
#include "base/random/QWSystemRandom.h"
#include "host/headless/Allocations.h"
#include "track/builder/Yard.h"
#include "track/builder/queue/QueueConstructor.h"
#include "track/pieces/TrackSplineWalker.h"

#include <malloc.h>

namespace grumm {
namespace {

// A point that follows a lane, with the track laid ahead of it as the game would.
class LongRunTest : public YardTest {
protected:
    LongRunTest()
    {
        const std::string rock = "model: Rock.model.json";
        for (const std::string reference : {"Straight", "Fork", "Swerve"}) {
            const std::string fill = reference == "Swerve" ? "dynamicLength: 60, dynamicFillMode: RepeatAndScale" : "";
            const std::string mirrored = "configurations: [{name: Plain}], " + fill;
            // Every reference needs a ground layer, since a piece without one cannot be combined
            // with lane items.
            Declare({Kind::BaseMeshes, reference + "Ground", {{25, rock + ", reach: 25"}}, fill, reference});
            Declare({Kind::Decorations, reference + "Trees", {{10, rock}, {50, rock}}, mirrored, reference});
            Declare({Kind::Laneitems, reference + "Easy", {{30, rock}}, mirrored, reference});
            Declare({Kind::Laneitems, reference + "Hard", {{5, rock}, {20, rock}, {55, rock}}, mirrored, reference});
        }
        SpawnWith<TrackOptimiser>("{enableLimits: [4, 4, 4, 4, 4, 4, 4, 4, 4, 4], "
                                  "disableLimits: [8, 8, 8, 8, 8, 8, 8, 8, 8, 8]}");
        Build();
        Run(builder->InitialisePoolObjects({0, -1000, -1000}, false, YieldTimer::NeverYield()));
        RunFrames();
        Refill();
        // There is no current piece until Refill has laid the first, so the lane can be taken only
        // now.
        lane = builder->Current()->TrackInstance()->laneSplines[1];
    }

    // Follows the first output of each piece, which is the main line, and so never ends up on a
    // side branch. Gives null while nothing is laid.
    Ref<TrackNode> Tip() const
    {
        Ref<TrackNode> tip = builder->Current();
        while (tip && tip->ChildNodes()[0])
            tip = tip->ChildNodes()[0];
        return tip;
    }

    // Each piece goes on the main line. A fork also gets a side branch, which the point leaves behind.
    void Refill()
    {
        while (builder->FindLayersAhead() <= builder->data->trackNodesAhead) {
            // The queue is topped up by 1000 metres at a time, and only once it has run dry.
            if (queue.Count() == 0) {
                const EndlessTrackCriteriaData criteria{.errorReporting = {},
                                                        .trackCatsRequire = TrackCategory::Random};
                int added = 0;
                constructor.EnqueueTracks(queue, added, random, *builder, yard, criteria, 1000, -1, nullptr);
            }
            TrackQueueItem item = *queue.PopFront();
            item.speed = 20;
            const Ref<TrackNode> node = builder->AddTrack(item, TipId(Tip()));
            ASSERT_TRUE(node);
            // A fork is noticed one piece late. Its first output is taken by the main line's next
            // piece, and if the parent then still has an output free, the side branch goes there.
            if (const Ref<TrackNode> parent = node->ParentNode(); parent && parent->HasEmptyOutputs()) {
                ASSERT_TRUE(Add("Straight", "StraightEasy", TipId(parent)));
                ++forks;
            }
        }
    }

    // AddTrack takes a tip by its position in the list of tips. For a null node the list stays
    // empty and the result is 0, which serves for the first piece.
    int TipId(const Ref<TrackNode>& node) const
    {
        TrackNode::List tips;
        if (node)
            builder->Current()->FindTips(tips);
        return static_cast<int>(std::ranges::find(tips, node) - tips.begin());
    }

    // Stops at the first failure, since one gap would otherwise be followed by thousands of
    // messages.
    void Travel(int metres)
    {
        for (int travelled = 0; travelled < metres && !HasFailure(); travelled += kStep) {
            const uint64_t allocationsBefore = AllocationCount();
            const Ref<TrackNode> node = Step();
            RunFrames();
            // Only steps that stay on the current piece count as steady. Changing piece lays new
            // track and is left out of the sum.
            if (node == builder->Current()) {
                steadyAllocations += AllocationCount() - allocationsBefore;
            } else {
                // The current piece has to move on first, because Refill looks for the tips from
                // there.
                builder->SetCurrentNode(node, builder->data->trackNodesBehind);
                Refill();
            }
        }
    }

    Ref<TrackNode> Step()
    {
        // The walk may run past the end of this spline, so both the spline and the distance along
        // it are replaced.
        const auto walk = TrackSplineWalker::WalkSpline(lane, along, kStep);
        lane = walk.spline;
        along = walk.distance;
        const BakedSplinePtr baked = lane->GetCachedFromTrack();
        const Vec3 next = baked->InterpolateFast(baked->DistanceToTF(along));
        // The straight distance between two points is slightly shorter than the step where the
        // lane bends, hence the tolerance. A gap or an overlap between pieces would exceed it.
        EXPECT_NEAR(Distance(position, next), kStep, 0.1) << "A gap at " << next.z;
        position = next;

        const Ref<TrackNode> current = builder->Current();
        current->UpdateNodeTree(position.z - current->GetTransform().Position().z, {180, 30, 120, 10},
                                TrackLayer::RangeType::Partial, TrackNode::LayerMgrFlags::All);
        EXPECT_TRUE(builder->FindClosestNodeFast(position.z).isInside) << position.z;
        // The piece the point is on now, which is not yet the builder's current one when a border
        // has just been crossed.
        return lane->GetTrackInstance()->parentNode;
    }

    static constexpr int kStep = 2;

    TrackQueue queue{128};
    QueueConstructor constructor{16, QueueConstructor::kLogReporting_None};
    QWSystemRandom random;
    Ref<TrackRefSpline> lane;
    float along = 0;
    Vec3 position{0};
    int forks = 0;
    uint64_t steadyAllocations = 0;
};

TEST_F(LongRunTest, AHundredKilometresLeaveNoGapAndMakeNothing)
{
    // Objects are counted before the journey, so even the first 20 kilometres may leave no more of
    // them than the pools held at the start.
    const int objects = World::LiveObjectCount();
    // A warm-up, in which containers may still grow to their full size. Memory and allocations are
    // measured from here on.
    Travel(20'000);
    const size_t memory = mallinfo2().uordblks;
    steadyAllocations = 0;
    Travel(80'000);

    // The point has walked 100,000 metres along the lane, but z grows by less where the lane
    // bends. This and the next three checks make sure that the journey really had forks, bends and
    // work for the optimiser.
    EXPECT_GT(position.z, 95'000);
    EXPECT_GT(forks, 100);
    EXPECT_GT(builder->TryGetPool("Swerve.json")->playCount, 100);
    EXPECT_GT(TrackOptimiser::Instance()->FrameHistoryMax().totalEnabled, 0);
    EXPECT_EQ(World::LiveObjectCount(), objects);
    EXPECT_LT(mallinfo2().uordblks, memory + 64 * 1024);
    EXPECT_EQ(steadyAllocations, 0u);
}

}  // namespace
}  // namespace grumm
