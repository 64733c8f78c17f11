/*
 * Checks that the leaderboard sorts are stable and that the bracket arithmetic works from the
 * better of a new score and the best so far. The sorts are plain calls on lists, whereas the
 * brackets live in static state behind the helper, so the order of calls within that test matters.
 */
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using Helper = LeaderboardHelper;

class RankBrackets : public WorldTest {};

TEST(LeaderboardSorting, EqualScoresAndEqualRanksKeepTheirOrder)
{
    Helper::Entries entries;
    for (const int score : {300, 500, 500, 100}) {
        entries.push_back(std::make_shared<Helper::LeaderboardEntry>());
        entries.back()->Score = score;
    }
    const auto firstFive = entries[1];
    Helper::DescendingBubbleSortByResultValue(entries);
    EXPECT_EQ(entries[0], firstFive);
    std::vector<int> scores;
    for (const auto& entry : entries)
        scores.push_back(entry->Score);
    EXPECT_THAT(scores, ElementsAre(500, 500, 300, 100));

    std::vector<Shared<Helper::LeaderboardRank>> ranks;
    for (const int index : {2, 0, 1}) {
        ranks.push_back(std::make_shared<Helper::LeaderboardRank>());
        ranks.back()->RankIndex = index;
    }
    // Despite the name, the lowest index comes first: 2, 0, 1 turns into 0, 1, 2.
    Helper::DescendingBubbleSortByRankID(ranks);
    EXPECT_EQ(ranks[0]->RankIndex, 0);
    EXPECT_EQ(ranks[2]->RankIndex, 2);
}

TEST_F(RankBrackets, TheNextRankIsTheFirstBracketAboveTheBetterScore)
{
    // Must run before any brackets are set: -1 then means there is no next rank.
    EXPECT_EQ(Helper::GetScoreToNextRank(250), -1);
    EXPECT_FALSE(Helper::IsNewRank(250));
    Helper::SetRankBrackets({100, 200, 300}, -1);
    for (const auto& [score, toNext] : {std::pair{250, 50}, {200, 0}, {350, -1}, {50, 50}})
        EXPECT_EQ(Helper::GetScoreToNextRank(score), toNext) << score;
    EXPECT_TRUE(Helper::IsNewRank(250));
    Helper::SetRankBrackets({100, 200, 300}, 220);
    // The best score, 220, beats 150, so the distance is 300 - 220 = 80.
    EXPECT_EQ(Helper::GetScoreToNextRank(150), 80);
    EXPECT_FALSE(Helper::IsNewRank(150));
    EXPECT_FALSE(Helper::IsNewRank(280));
    EXPECT_TRUE(Helper::IsNewRank(301));
}

}  // namespace
}  // namespace grumm
