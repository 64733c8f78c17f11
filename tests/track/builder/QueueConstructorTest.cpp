/*
 * Checks how QueueConstructor fills a queue with pieces of track and the layers to go on them,
 * within limits of length and count, and how it explains what it turned down. The fixture declares
 * a small set of layers with known categories, themes and pieces. Enqueue runs the constructor on
 * a cleared queue, and Queued turns one field of the queued items into names to compare.
 */
#include "track/builder/queue/QueueConstructor.h"

#include "base/random/QWSystemRandom.h"
#include "track/builder/Yard.h"

namespace grumm {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Criteria = EndlessTrackCriteriaData;
using LayerType = QueueConstructor::LayerType;
using Rejection = QueueConstructor::LayerRejection;

class QueueConstructorTest : public YardTest {
protected:
    QueueConstructorTest()
    {
        Declare({Kind::Laneitems, "A", {}, "categoryFlags: [StaticObstacles, Beginner]"});
        Declare({Kind::Laneitems, "B", {}, "categoryFlags: StaticObstacles"});
        Declare({Kind::Laneitems, "C", {}, "categoryFlags: Grind, excludeThemes: [Snow]"});
        // No ground is declared for Fork, so this layer can never be part of a complete piece.
        Declare({Kind::Laneitems, "Groundless", {}, "", "Fork"});
        Declare({Kind::BaseMeshes, "Grass", {}, "categoryFlags: Beginner"});
        Declare({Kind::BaseMeshes, "Mud"});
        Declare({Kind::BaseMeshes, "Bridge", {}, "dynamicFillMode: ScaleToFill", "Swerve"});
        Declare({Kind::Decorations, "Trees"});
        Build();
    }

    float Enqueue(const Criteria& criteria, float length, int count, const Context& context = Context("Yard"))
    {
        queue.Clear();
        return constructor.EnqueueTracks(queue, added, random, *builder, context, criteria, length, count, userData);
    }

    // Takes a pointer to a member, so one helper can list the pieces or any kind of layer. A layer
    // that was not set comes out as an empty name.
    std::vector<std::string> Queued(std::string TrackQueueItem::*field) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < queue.Count(); ++i)
            names.push_back(ResMan::PrettyAssetName(*queue[i].*field));
        return names;
    }

    TrackQueue queue{1024};
    QueueConstructor constructor{4, QueueConstructor::kLogReporting_None};
    QWSystemRandom random;
    TrackUserData userData = std::make_shared<Record>();
    int added = 0;
};

TEST_F(QueueConstructorTest, DealsLayersInTurnOnPiecesThatHaveGround)
{
    // A length of -1 sets no limit, so the count decides: 7 pieces of 100 metres give 700.
    EXPECT_EQ(Enqueue({.trackCatsRequire = TrackCategory::Random}, -1, 7), 700);
    ExpectErrors({"had to repeat laneItem layers to fill length:-1 meters or track count:7. Found 3", "had to repeat"});
    const auto items = Queued(&TrackQueueItem::laneitem), grounds = Queued(&TrackQueueItem::baseMesh);
    EXPECT_THAT(std::span(items).first(3), UnorderedElementsAre("A", "B", "C"));
    EXPECT_THAT(std::span(grounds).first(2), UnorderedElementsAre("Grass", "Mud"));
    // Compares each name with the one three places earlier, so the shuffled order must repeat
    // unchanged. The two grounds do the same at a distance of two.
    EXPECT_TRUE(std::equal(items.begin() + 3, items.end(), items.begin()));
    EXPECT_TRUE(std::equal(grounds.begin() + 2, grounds.end(), grounds.begin()));
    EXPECT_THAT(Queued(&TrackQueueItem::trackTemplatePath), Each("Straight"));
    EXPECT_THAT(Queued(&TrackQueueItem::decoration), Each("Trees"));
    EXPECT_THAT(Queued(&TrackQueueItem::boostLayer), Each(""));
    EXPECT_EQ(queue.PeekBack()->userData, userData);
    EXPECT_EQ(added, 7);
}

TEST_F(QueueConstructorTest, StopsAtWhicheverLimitComesFirst)
{
    // Length, count and the pieces expected. The piece that crosses the length is still laid, so
    // 201 metres take 3. Only -1 means no limit: 0 and -5 lay nothing. With neither limit the
    // search gives up after 1001 pieces, which the queue of 1024 can hold.
    const std::tuple<float, int, int> cases[] = {{0, -1, 0},  {-5, 3, 0}, {200, -1, 2},  {201, -1, 3},
                                                 {900, 1, 1}, {-1, 0, 0}, {-1, -1, 1001}};
    for (const auto& [length, count, pieces] : cases) {
        EXPECT_EQ(Enqueue({.errorReporting = {}}, length, count), 100 * pieces);
        EXPECT_EQ(queue.Count(), pieces);
    }
    ExpectErrors({"[Track]  Search Breakout:1002"});
}

TEST_F(QueueConstructorTest, WithoutLaneItemsPiecesAreDrawnAtRandom)
{
    Enqueue({.layersRequired = LayerType::BaseMeshes, .trackCatsExclude = TrackCategory::Start}, -1, 40);
    const auto pieces = Queued(&TrackQueueItem::trackTemplatePath);
    // Start is excluded and Fork has no ground, which leaves two pieces. Forty draws make it all
    // but certain that both turn up.
    EXPECT_THAT(std::set(pieces.begin(), pieces.end()), ElementsAre("Straight", "Swerve"));
    EXPECT_THAT(Queued(&TrackQueueItem::laneitem), Each(""));

    // With no layer required, Fork can be laid without ground, and a length of 1 is met by a
    // single piece.
    Enqueue({.layersRequired = {}, .trackPathContains = "Fork"}, 1, -1);
    EXPECT_THAT(Queued(&TrackQueueItem::baseMesh), ElementsAre(""));
}

TEST_F(QueueConstructorTest, SlowFilteringFindsEveryReason)
{
    // The filter wants both categories at once, so B fails for having just one of them.
    const std::array metas{Meta("A"), Meta("B"), Meta("C")};
    const QueueConstructor::LayerFilter filter{.layerCatsRequire =
                                                   LayerCategory::StaticObstacles | LayerCategory::Beginner};
    std::vector<const TrackLayerMeta*> passed;
    std::vector<Rejection> rejections;
    const Rejection category = Rejection::LayerCategoryRequirementsNotMet;
    QueueConstructor::PopulateMetaList(passed, rejections, metas, snow, filter, false);
    // Rejections run parallel to the metas, and an empty one marks a layer that passed. The quick
    // pass stops at the first reason, so C's excluded theme does not show here; the slow pass adds
    // it in the report below.
    EXPECT_THAT(rejections, ElementsAre(Rejection{}, category, category));
    QueueConstructor::PopulateMetaList(passed, rejections, metas, snow, filter, true);
    // The lists are reused between the calls, and A appears once, so each call starts them afresh.
    EXPECT_THAT(passed, ElementsAre(metas[0].get()));

    std::string report;
    QueueConstructor::CompileValidRejectReport(report, metas, rejections);
    // The six characters of "B.json" and 94 spaces put the reasons 100 characters after the start
    // of the name.
    const std::string padding(94, ' ');
    EXPECT_EQ(report, "\n\nValid 1/3 :\n  000 A.json\n\nRejections2/3 :\n  001 B.json" + padding +
                          "LayerCategoryRequirementsNotMet\n  002 C.json" + padding +
                          "LayerCategoryRequirementsNotMet, ThemeExcluded");
}

TEST_F(QueueConstructorTest, AFailureIsExplainedAndCountsNothing)
{
    // No declared layer has both categories, so either requirement below is impossible to meet.
    const LayerCategory both = LayerCategory::Grind | LayerCategory::Beginner;
    EXPECT_EQ(Enqueue({}, -1, 1, Context("Moon")), 0);
    EXPECT_EQ(Enqueue({.laneItemPathContains = "Groundless"}, -1, 1), 0);
    EXPECT_EQ(Enqueue({.laneItemsRequire = both}, -1, 1), 0);
    EXPECT_EQ(Enqueue({.errorReporting = {}, .laneItemsRequire = both}, -1, 1), 0);
    EXPECT_EQ(Enqueue({.errorReporting = {}, .baseMeshesRequire = both}, -1, 1), 0);
    ExpectErrors({"TrackBuilder needs theme context:Moon building", "No track and layer combinations available",
                  "No LaneItem layer & Track combo matched", "No BaseMeshes layer & Track combination fits"});
    EXPECT_TRUE(Logged("\n pLaneItemsRequire: Grind, Beginner\n"));
    // The last call failed at its base mesh and left the item it had begun in the queue. The
    // returned length and the count of added pieces tell of the failure, not the size of the
    // queue.
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(added, 0);
    // A failure must release the constructor, or the next call could not use it.
    EXPECT_FALSE(constructor.InUse());
}

}  // namespace
}  // namespace grumm
