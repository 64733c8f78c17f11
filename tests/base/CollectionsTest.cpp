/*
 * Pins down the exact behaviour of the small collection and random helpers: the ring queue, the
 * shuffle bag, weighted choice, the serializable dictionary and the seeded generator. Each test
 * builds its own objects and takes them through a sequence in which later expectations rest on the
 * earlier calls, so a step cannot be moved or dropped alone. Where chance is involved, the tests
 * use fixed draws or a counting source, or check what holds for any order.
 */
#include "base/collections/CollectionExtensions.h"
#include "base/collections/CyclicQueue.h"
#include "base/collections/DictionaryExtensions.h"
#include "base/collections/SerializableDictionary.h"
#include "base/collections/ShuffleBag.h"
#include "base/random/QWRandom128.h"
#include "base/random/RandomUtils.h"
#include "base/text/EnumExtensions.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using testing::ThrowsMessage;
using Collections = WorldTest;

// Reads by logical index from the front, so the text does not depend on where the items lie in the
// ring.
std::string TextOf(const CyclicQueue<char>& queue)
{
    std::string text;
    for (int i = 0; i < queue.Count(); ++i)
        text += queue[i];
    return text;
}

TEST_F(Collections, QueueReordersAcrossTheWrap)
{
    CyclicQueue<char> queue(6);
    for (const char item : {'b', 'a'})
        queue.PushFront(item);
    queue.PushBack('d');
    queue.Insert(2, 'c');
    EXPECT_EQ(TextOf(queue), "abcd");
    // Move takes the item out and puts it in at the target index, shifting those between: "abcd"
    // without a is "bcd", and a at index 2 gives "bcad".
    queue.Move(0, 2);
    EXPECT_EQ(TextOf(queue), "bcad");
    // Moving d from 3 to 1 makes "bdca", and swapping the two ends then makes "adcb".
    queue.Move(3, 1);
    queue.Swap(0, 3);
    EXPECT_EQ(TextOf(queue), "adcb");
    EXPECT_EQ(queue.IndexOf('c'), 2);
    EXPECT_EQ(queue.PopFront(), 'a');
    EXPECT_EQ(queue.PopBack(), 'b');
    EXPECT_EQ(queue.IndexOf('a'), -1);
    EXPECT_EQ(std::pair(queue.PeekFront(), queue.PeekBack()), std::pair('d', 'c'));
}

TEST_F(Collections, QueueIsUnchangedByAFailure)
{
    CyclicQueue<char> queue(3);
    EXPECT_THAT([&] { queue.PopBack(); }, ThrowsMessage<std::exception>("Cannot pop with a count of 0"));
    EXPECT_THAT([&] { queue.PeekFront(); }, ThrowsMessage<std::exception>("Cannot peek with a count of 0"));
    queue.PushBack('a');
    EXPECT_THAT([&] { queue.Insert(2, 'x'); },
                ThrowsMessage<std::exception>("ElementIndex 2 is greater than TrackQueue Count 1"));
    EXPECT_THAT([&] { queue[-1]; }, ThrowsMessage<std::exception>("pElementIndex can't be negative"));
    // An index equal to the count is allowed and appends; the 2 refused above was one past that.
    queue.Insert(1, 'b');
    // A queue made with 3 is full at two items.
    EXPECT_THAT([&] { queue.PushFront('x'); }, ThrowsMessage<std::exception>("Max capacity reached"));
    EXPECT_EQ(TextOf(queue), "ab");
}

TEST_F(Collections, BagDealsEachItemOnceAPass)
{
    ShuffleBag<int> bag({1, 2, 3});
    for (int pass = 0; pass < 5; ++pass)
        EXPECT_EQ(std::set({bag.Next(), bag.Next(), bag.Next()}).size(), 3u);
    // Opens a new pass, so that 4 is added in the middle of it. The two draws left in that pass
    // must come from the old items; 4 has to wait for the next.
    bag.Next();
    bag.Add(4);
    EXPECT_TRUE(bag.Next() != 4 && bag.Next() != 4);

    ShuffleBag<int> shrinking({1, 2});
    shrinking.Remove(1);
    EXPECT_EQ(shrinking.Next(), 2);
    shrinking.Clear();
    EXPECT_THROW(shrinking.Next(), std::out_of_range);
}

TEST_F(Collections, HelpersChunkWeighAndParse)
{
    const std::vector<float> weights{0, 1, 0, 3, 0};
    // The draw is scaled by the total weight of 4: 0.24 gives 0.96, still inside the first 1,
    // while 0.25 gives exactly 1 and passes on to index 3. Zero weights are skipped even for a
    // draw of 0, and a draw of 1 lies past the end and gives -1.
    for (const auto& [drawn, index] : {std::pair{0.0f, 1}, {0.24f, 1}, {0.25f, 3}, {1, -1}})
        EXPECT_EQ(ICollectionExtensions::RandomWeightedSelect(weights, drawn, std::identity()), index);
    // Only the item 3 has any weight here, so the result is the same whatever is drawn.
    EXPECT_EQ(IEnumerableExtensions::RandomElementByWeight(weights, [](float w) { return w == 3 ? 1.0f : 0; }), 3);

    const auto chunks = IListExtensions::Chunk(weights, 2);
    EXPECT_EQ(std::pair(chunks.size(), chunks[2].size()), std::pair(3ul, 1ul));

    LogType type{};
    EXPECT_TRUE(EnumExtensions::TryParse("Warning", type) && type == LogType::Warning);
    // Names are case-sensitive and numbers are refused. The last term checks that a failed parse
    // leaves LogType{} in the variable.
    EXPECT_FALSE(EnumExtensions::TryParse("warning", type) || EnumExtensions::TryParse("2", type) || type != LogType{});
}

TEST_F(Collections, DictionarySurvivesAsTwoLists)
{
    SerializableDictionary<int, char> map;
    Dictionary_Extensions::CreateNewOrUpdateExisting(map, 7, 'a');
    map.OnBeforeSerialize();
    // Emptying the map shows that the entry comes back from the lists alone.
    map.clear();
    map.OnAfterDeserialize();
    EXPECT_EQ(Dictionary_Extensions::GetValueOrDefault(map, 7, '?'), 'a');
    // A key without a value makes the lists differ in length, which the rebuild refuses.
    map.keys.push_back(8);
    EXPECT_THROW(map.OnAfterDeserialize(), std::invalid_argument);
}

TEST_F(Collections, XorshiftGivesItsExactSequence)
{
    QWRandom128 random;
    EXPECT_EQ(random.ExportSeedHash(), "075bcd15159a55e51f123bb505491333");
    for (const int expected : {597902826, 458295558, 1779455562, 663552176, 507026878})
        EXPECT_EQ(random.NextInt(), expected);

    QWRandom128 resumed;
    // The export holds the current state, not the first seed, so the second generator goes on from
    // the sixth number.
    resumed.ReSeed(random.ExportSeedHash());
    // The first byte is the highest one of the next number. The cast to unsigned keeps the shift
    // from copying the sign bit of a negative number.
    EXPECT_EQ(resumed.NextAsBytes()[0], static_cast<std::uint32_t>(random.NextInt()) >> 24);
    EXPECT_THROW(resumed.ReSeed(std::string(31, '1')), SeedNotAcceptableException);
    // An xorshift state of all zeros would yield zeros for ever, so it is refused like a seed of
    // the wrong length. A digit that is not hexadecimal raises a different exception.
    EXPECT_THROW(resumed.ReSeed(std::string(32, '0')), SeedNotAcceptableException);
    EXPECT_THROW(resumed.ReSeed(std::string(32, 'g')), std::invalid_argument);
}

TEST_F(Collections, ShuffleSwapsFromTheBack)
{
    struct Counting : IQWRandom {
        int NextInt() override { return next++; }
        int next = 4;
    } random;
    std::string items = "abcd";
    // The draws are 4, 5 and 6, each taken modulo the items still open. 4 % 4 swaps index 3 with 0
    // for "dbca", 5 % 3 leaves index 2 in place, and 6 % 2 swaps 1 with 0 for "bdca". Index 0
    // needs no draw, so the counter ends at 7.
    QWRandomUtils::Shuffle(random, items);
    EXPECT_EQ(items, "bdca");
    EXPECT_EQ(random.next, 7);

    RandomSource source(1);
    // The upper bound is exclusive, so -3 to -2 can give only -3, and an empty range gives its
    // lower bound.
    EXPECT_EQ(Random_NextExt::NextInt(source, 5, 5), 5);
    EXPECT_EQ(Random_NextExt::NextInt(source, -3, -2), -3);
}

}  // namespace

}  // namespace grumm
