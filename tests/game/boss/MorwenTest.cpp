#include "game/boss/Morwen.h"
#include "game/boss/BossWalkers.h"
#include "game/dailyword/LetterPickupManager.h"
#include "metagame/results/BossUnlockEndScreen.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

class MorwenTest : public GameTest {
protected:
    void SetUp() override
    {
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
    }

    static Morwen& Boss() { return *Morwen::Instance(); }
};

// The shipped steps are played 2, 3 and 1 times; the last applies for ever after.
TEST_F(MorwenTest, WonBattlesChooseTheDifficultyStep)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {6, 2}, {40, 2}};
    for (const auto& [won, step] : cases) {
        Profile().SetSettingCloud("Boss_Count", won);
        EXPECT_EQ(Boss().LoadBossDifficulty(), step) << won << " battles won";
    }
    Boss().IncreaseBossDifficulty();
    EXPECT_EQ(Profile().GetInt("Boss_Count"), 41);
}

TEST_F(MorwenTest, AWalkerStopsAtItsLimitAndCallsBackOnce)
{
    const Ref<BossWalkerController> walker = SpawnWith<BossWalkerController>("{speed: 8}");
    int calls = 0;
    walker->Initialise(20, [&](BossWalkerController&) { ++calls; });
    RunSeconds(2.4f);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(walker->totalDistanceTravelled, 20);
    RunSeconds(1);
    EXPECT_EQ(calls, 1);

    walker->Initialise(5, [&](BossWalkerController&) { ++calls; });
    walker->maxDistance = -1;
    RunFrames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(MorwenTest, TheUnlockPageIsStackedOnceForEachSpelledWord)
{
    BossUnlockEndScreen& page = *BossUnlockEndScreen::Instance();
    ASSERT_TRUE(RunUntil([] { return LetterPickupManager::Instance()->WordAvailable(); }, 40));
    EXPECT_FALSE(page.NeedToShow());
    EXPECT_FALSE(Morwen::IsUnlocked());

    LetterPickupManager& word = *LetterPickupManager::Instance();
    while (!word.TodayComplete())
        word.LetterCollected();
    EXPECT_TRUE(Morwen::IsUnlocked());
    EXPECT_TRUE(page.NeedToShow());
    EXPECT_TRUE(Profile().GetBool("BossUnlocked"));
    EXPECT_FALSE(page.NeedToShow());

    Profile().SetSettingCloud("BossUnlocked", false);  // as a new word does
    EXPECT_TRUE(page.NeedToShow());
}

}  // namespace
}  // namespace grumm
