/*
 * Checks three debugging components in a spawned world: a ring of reused query objects, the casts
 * they record and draw, and a spawner under load. The checks move time on with RunFrames and
 * RunSeconds before they count what is left.
 */
#include "base/diagnostics/InstantiateTester.h"
#include "base/diagnostics/PhysicsDebugger.h"
#include "engine/render/DebugLines.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using DiagnosticsTest = WorldTest;

TEST_F(DiagnosticsTest, TheRingOfQueriesKeepsItsOldestFirstHoweverOftenItWraps)
{
    const auto debugger = SpawnWith<PhysicsDebugger>();
    std::vector<Ref<CapsuleCastQuery>> taken;
    for (int count = 1; count <= 11; ++count) {
        taken.push_back(debugger->GetNextQuery());
        EXPECT_EQ(debugger->QueryCount(), std::min(count, 4));
        // Four objects are used in turn: after 11 calls taken[4] and taken[8] are taken[0] again,
        // and the oldest query is taken[7], the same object as taken[3].
        EXPECT_EQ(debugger->GetQuery(0), taken[std::max(count - 4, 0)]);
    }

    debugger->SetMaxQueries(2);
    RunFrames();
    EXPECT_FALSE(taken[2] || taken[3]);
    EXPECT_FALSE(taken[1]->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(debugger->GetNextQuery(), taken[0]);
}

TEST_F(DiagnosticsTest, AQueryRecordsItsCastAndDrawsAStepForEachRadius)
{
    Spawn("{position: [0, 0, 20], components: {BoxCollider: {}}}");
    const auto query = SpawnWith<CapsuleCastQuery>();
    DebugLines::SetShown(true);
    const auto linesOfCast = [&](float distance) {
        const size_t before = DebugLines::Segments().size();
        query->Cast(kZero, kUp, 2, kForward, distance, Physics::kAllLayers);
        DebugLines::Gizmos().Raise();
        return DebugLines::Segments().size() - before;
    };
    // A distance of 5 holds two whole steps of the radius 2 and 7 holds three, so the one extra
    // step accounts for four segments.
    EXPECT_EQ(linesOfCast(7), linesOfCast(5) + 4);
    EXPECT_FALSE(query->hit);

    EXPECT_EQ(query->CastAll(kZero, kUp, 2, kForward, 30, Physics::kAllLayers).size(), 1u);
    EXPECT_TRUE(query->hit);
}

TEST_F(DiagnosticsTest, TheLoadTestKeepsUnderThreeSecondsOfCopies)
{
    AddDocument("Props/Pebble", "{position: [0, 1, 0]}");
    const auto tester = SpawnWith<InstantiateTester>("{objects: [$Props/Pebble]}");
    RunSeconds(1.07f);
    EXPECT_EQ(tester->GetTransform().ChildCount(), 10);
    RunSeconds(4);
    // At the ten copies of the first second there would be about 50 by now; 29 is just under three
    // seconds' worth.
    EXPECT_EQ(tester->GetTransform().ChildCount(), 29);
}

}  // namespace
}  // namespace grumm
