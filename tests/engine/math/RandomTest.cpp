/*
 * Checks the seeded random source and the shared one built on it. Sources with equal seeds are
 * compared draw by draw, so a test can tell exactly how far a stream has moved. The shared source
 * gets its seed from the host's clock, which a counting clock replaces here, and ResetStatics
 * starts a new world in which it is made afresh.
 */
#include "engine/math/Random.h"

#include "engine/core/Clock.h"
#include "engine/core/Host.h"
#include "engine/core/Static.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace engine {
namespace {

using testing::ElementsAre;

// Hands out the seeds 1, 2, 3 and so on, so a test can tell how many were taken; the times stand
// still.
class CountingClock : public Clock {
public:
    double RealSeconds() override { return 1; }
    int64_t UtcTicks() override { return 0; }
    int UtcOffsetSeconds(int64_t) override { return 0; }
    uint32_t NextSeed() override { return ++m_Seed; }

private:
    uint32_t m_Seed = 0;
};

std::set<int> ValuesOfRange(int min, int max)
{
    RandomSource random(1);
    std::set<int> values;
    for (int i = 0; i < 100; ++i)
        values.insert(random.Range(min, max));
    return values;
}

TEST(Random, IntegerRangesLeaveOutTheirEnd)
{
    EXPECT_THAT(ValuesOfRange(-1, 2), ElementsAre(-1, 0, 1));
    // With the ends swapped, the second argument is still the one left out: -1 does not appear,
    // but 2 does.
    EXPECT_THAT(ValuesOfRange(2, -1), ElementsAre(0, 1, 2));
    EXPECT_THAT(ValuesOfRange(4, 4), ElementsAre(4));
    // The width of this range does not fit in an int, so the span must be worked out in a wider or
    // unsigned type.
    EXPECT_EQ(ValuesOfRange(INT32_MIN, INT32_MAX).size(), 100u);
}

TEST(Random, FloatsFillTheirRange)
{
    RandomSource random(2);
    std::set<float> values;
    for (int i = 0; i < 2000; ++i)
        values.insert(random.Range(2.0f, 3.0f));
    EXPECT_THAT(*values.begin(), testing::FloatNear(2.005f, 0.005f));
    EXPECT_THAT(*values.rbegin(), testing::FloatNear(2.995f, 0.005f));
}

TEST(Random, ShufflesAreFair)
{
    RandomSource random(3);
    std::map<std::string, int> counts;
    for (int i = 0; i < 60'000; ++i) {
        std::string order = "abc";
        random.Shuffle(order);
        ++counts[order];
    }
    // Six orders share 60,000 shuffles, 10,000 each, with a standard deviation of about 91, so 400
    // leaves ample room. An order that never came up would push the others to about 12,000 and
    // fail too.
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, 10'000, 400) << order;
}

TEST(Random, TheSharedSourceTakesOneSeedAWorld)
{
    CountingClock clock;
    const Host::Provision<Clock> provision(clock);
    for (const uint64_t seed : {1, 2}) {
        ResetStatics();
        RandomSource expected(seed);
        EXPECT_EQ(Random::Value(), expected.Value());
        // The second draw shows that the seed is taken once a world and not at each call.
        EXPECT_EQ(Random::Value(), expected.Value());
    }
}

TEST(Random, ASkipGoesOnAsDrawsWouldAndDrawsAreCountedBack)
{
    RandomSource drawn(5);
    RandomSource skipped(5);
    for (int i = 0; i < 7; ++i)
        drawn.NextBits();
    skipped.Skip(7);
    EXPECT_EQ(skipped.NextBits(), drawn.NextBits());
    EXPECT_EQ(drawn.DrawsSince(RandomSource(5)), 8u);
    // Counted the other way round, the eight draws wrap below zero in the unsigned result.
    EXPECT_EQ(RandomSource(5).DrawsSince(drawn), uint64_t(-8));
}

// Work put off draws what it would have drawn before; the shared stream meanwhile goes on as if it had.
TEST(Random, AStandInTakesTheSharedDrawsAndTheSharedStreamWaits)
{
    CountingClock clock;
    const Host::Provision<Clock> provision(clock);
    ResetStatics();
    Random::Seed(11);
    // This is a copy of the stream at its start; the skip below moves the shared source and leaves
    // the copy where it was.
    RandomSource kept = Random::Source();
    Random::Source().Skip(2);
    const float later = Random::Value();

    ResetStatics();
    Random::Seed(11);
    const float first = Random::Value();
    const float second = Random::Value();
    EXPECT_EQ(Random::Value(), later);

    {
        const Random::StandIn standIn(kept);
        EXPECT_EQ(Random::Value(), first);
        EXPECT_EQ(Random::Value(), second);
    }
    EXPECT_EQ(kept.DrawsSince(RandomSource(11)), 2u);
    RandomSource expected(11);
    expected.Skip(3);
    EXPECT_EQ(Random::Source().NextBits(), expected.NextBits()) << "the shared stream took none of the stand-in's";

    ResetStatics();  // a source not yet made stays unmade
    RandomSource other(4);
    {
        const Random::StandIn standIn(other);
        Random::Value();
    }
    EXPECT_EQ(Random::Value(), RandomSource(1).Value()) << "the shared source takes its seed when first used";
}

}  // namespace
}  // namespace engine
