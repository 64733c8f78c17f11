/*
 * Plays missions in a launched game, from drawing and saving them to the end-of-run pages that
 * credit them. The mission manager and the profile are the shared state: a report goes to the
 * manager, which credits the finished mission, draws a replacement from its pool and writes
 * progress to the profile. Saved groups and levels are read during Boot, so a test that needs
 * particular ones writes them first. The last tests show the end pages repeatedly or at awkward
 * moments and check that rewards arrive once.
 */
#include "metagame/missions/MissionManager.h"
#include "metagame/results/GoalsEndScreen.h"
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/results/ScoreProgressChest.h"
#include "services/config/GRR2GlobalConfig.h"
#include "support/GameTest.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {
namespace {

class MissionTest : public GameTest {
protected:
    // Launches without booting, which leaves a test room to plant saved data before Boot loads it.
    MissionTest()
    {
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
    }

    static MissionManager& Manager() { return *MissionManager::Instance(); }
    static MissionPtr Top(int group) { return Manager().GetActiveMissions().at(group).TopMission(); }

    // Works on group 0 alone. Top(0) is looked up anew for each type, because a completion usually
    // puts another mission on top; a pointer kept from the first pass would go stale.
    static void Complete(std::initializer_list<EMissionType> types)
    {
        for (const EMissionType type : types) {
            Top(0)->m_MissionType = type;
            Top(0)->SkipMission();
            Manager().IncrementMissionScore(Top(0)->m_ObjectiveType);
        }
    }

    // The last draws find only kinds that are active already.
    void EmptyThePool()
    {
        while (Manager().PopRandomPooledMission()) {
        }
        // Taking the errors here also clears them, so a test that calls this can count the ones
        // logged afterwards.
        EXPECT_THAT(TakeErrors(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                                 testing::Each(testing::HasSubstr("holds no mission"))));
    }
};

TEST_F(MissionTest, ProgressLastsOverARestartAndDamagedGroupsAreDrawnAnew)
{
    // Three kinds of damage: text that is not valid JSON, a group without missions, and a mission
    // name that is not known. The negative level must not stop the boot either.
    Profile().SetSettingCloud("MissionGroup_0", "[1, 2");
    Profile().SetSettingCloud("MissionGroup_1", R"({"m_missions": []})");
    Profile().SetSettingCloud("MissionGroup_2", R"({"m_missions": [{"m_Name": "Retired"}]})");
    Profile().SetSettingCloud("MissionLevel", -7);
    Boot();
    EXPECT_THAT((std::set{Top(0)->m_ObjectiveType, Top(1)->m_ObjectiveType, Top(2)->m_ObjectiveType}),
                testing::SizeIs(3));

    const MissionPtr mission = Top(0);
    mission->m_MissionLength = EMissionLength::k_multipleSessions;
    mission->StartMission();
    mission->IncrementMissionScore(1);
    // Copied before the reboot: equal text afterwards shows that loading neither lost the count of
    // 1 nor drew the group again.
    const std::string saved = Profile().GetString("MissionGroup_0");
    EXPECT_THAT(saved, testing::HasSubstr("1.0"));
    Reboot();
    EXPECT_EQ(Top(0)->m_Name, mission->m_Name);
    EXPECT_EQ(Profile().GetString("MissionGroup_0"), saved);
}

TEST_F(MissionTest, EveryLevelHasMissionsToDraw)
{
    Boot();
    // One pass climbs one level. The six skips visit each group twice (0, 1, 2, 0, 1, 2), then
    // exactly the points the level asks for are added.
    while (Manager().CurrentLevel() < 30) {
        for (int i = 0; i < 6; ++i) {
            Top(i % 3)->SkipMission();
            RunFrames();
            EXPECT_THAT(Top(i % 3)->GetMissionText(), testing::Not(testing::HasSubstr("MISSING")));
        }
        Manager().ClearSessionList();
        Manager().IncreaseMissionScore(Manager().PointsForCurrentLevel());
    }
    // Level 30 is the last. Filling it with one point to spare keeps the level and leaves a score
    // of 1.
    Manager().IncreaseMissionScore(Manager().PointsForCurrentLevel() + 1);
    EXPECT_EQ(Manager().CurrentLevel(), 30);
    EXPECT_EQ(Manager().CurrentScore(), 1);
}

TEST_F(MissionTest, ASkipCostsGemsAndEarnsNothing)
{
    Boot();
    const MissionPtr mission = Top(1);
    const int points = Manager().CurrentScore(), level = Manager().CurrentLevel();
    // One gem short, the skip is refused and returns null. The increment below brings the gems to
    // the exact cost, so the second attempt succeeds and leaves 0.
    Profile().SetSettingCloud("Currency_Gems", mission->GetSkipCost() - 1);
    EXPECT_FALSE(Manager().SkipMission(mission));
    Profile().IncrementSettingCloud("Currency_Gems");
    const MissionPtr replacement = Manager().SkipMission(mission);
    EXPECT_EQ(replacement, Top(1));
    EXPECT_NE(Top(1), mission);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 0);
    EXPECT_TRUE(Manager().GetCompletedLastRun().empty());
    // Nor does it bring the next multiplier any nearer.
    EXPECT_EQ(Manager().CurrentScore(), points);
    EXPECT_EQ(Manager().CurrentLevel(), level);
}

TEST_F(MissionTest, AReloadLeavesEachMissionInThePoolOnce)
{
    Boot();
    // Two reloads in a row would show up a load that puts missions into the pool without taking
    // out the active ones, or that adds the pool a second time.
    Profile().OnCloudDataDownloaded.Raise();
    Profile().OnCloudDataDownloaded.Raise();
    for (const std::string& name : {Top(0)->m_Name, Top(1)->m_Name, Top(2)->m_Name})
        EXPECT_FALSE(Manager().GetMissionFromPool(name)) << name;
    // Drawing removes the mission, so finding its name again would mean the pool held a duplicate.
    const std::string pooled = Manager().PopRandomPooledMission()->m_Name;
    EXPECT_FALSE(Manager().GetMissionFromPool(pooled));
}

TEST_F(MissionTest, WithAnEmptyPoolAMissionIsCreditedAndBeginsAgain)
{
    Boot();
    const MissionPtr mission = Top(0);
    EmptyThePool();
    // With nothing to draw, the completion logs one error and the same mission stays on top with
    // its count back at 0. It is still credited, and it does not slip into the pool while active.
    Complete({EMissionType::Short});
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
    EXPECT_EQ(Top(0), mission);
    EXPECT_EQ(mission->CurrentCounter(), 0);
    EXPECT_FALSE(mission->IsComplete());
    EXPECT_FALSE(Manager().GetMissionFromPool(mission->m_Name));
    EXPECT_THAT(Manager().GetCompletedLastRun(), testing::SizeIs(1));
}

TEST_F(MissionTest, ATimedMissionLeavesItsGroupWithItsTimerStopped)
{
    Boot();
    const MissionPtr mission = Top(0);
    mission->m_ObjectiveType = EObjectiveType::k_runInSameLane;
    mission->StartMission();
    Complete({EMissionType::Short});
    // The test kept its pointer to the replaced mission. An update after that must add no time, or
    // a mission would go on counting outside its group.
    mission->UpdateTimedMission();
    EXPECT_EQ(mission->CurrentCounter(), 0);
}

TEST_F(MissionTest, OneReportCompletesTwoGroupsAndEachReplacementIsOfAKindNotActive)
{
    Boot();
    // Giving the three groups one kind lets a single report reach several of them; only the first
    // two are started.
    for (int group = 0; group < 3; ++group) {
        Top(group)->m_ObjectiveType = EObjectiveType::k_jump;
        Top(group)->m_MissionLength = EMissionLength::k_multipleSessions;
    }
    const MissionPtr first = Top(0), second = Top(1), idle = Top(2);
    first->StartMission();
    second->StartMission();
    // A report of 0 completes nothing and returns false, while 1000 overshoots the targets. The
    // credited counter is checked further down to have stopped at the target.
    EXPECT_FALSE(Manager().IncrementMissionScore(EObjectiveType::k_jump, 0));
    EXPECT_TRUE(Manager().IncrementMissionScore(EObjectiveType::k_jump, 1000));

    EXPECT_EQ(Top(2), idle) << "a mission that was not started takes no report";
    EXPECT_EQ(idle->CurrentCounter(), 0);
    // Jump belongs in the set because the idle mission still holds it. Three distinct kinds mean
    // that neither replacement is a jump and that the two differ from each other.
    const std::set kinds{Top(0)->m_ObjectiveType, Top(1)->m_ObjectiveType, EObjectiveType::k_jump};
    EXPECT_THAT(kinds, testing::SizeIs(3));
    const std::vector<MissionPtr>& credited = Manager().GetCompletedLastRun();
    ASSERT_THAT(credited, testing::SizeIs(2));
    EXPECT_EQ(credited[0]->m_Name, first->m_Name);
    EXPECT_EQ(credited[1]->m_Name, second->m_Name);
    EXPECT_EQ(credited[0]->CurrentCounter(), float(credited[0]->GetScaledTarget()));
    EXPECT_EQ(Profile().GetInt("MissionManager_CompleteCount"), 2);
}

TEST_F(MissionTest, TheGoalsPageCreditsEveryCardOnceUntappedOrWhenCoveredOnTheWay)
{
    Profile().SetSettingCloud("MissionLevel", 30);
    Profile().SetSettingCloud("MissionSpeedLevel", 4);
    Boot();
    const Ref<GoalsEndScreen> page = GoalsEndScreen::Instance();
    for (const bool isCovered : {false, true}) {
        Complete({EMissionType::Long, EMissionType::Rare, EMissionType::Short});
        const int points = Manager().CurrentScore();
        page->ShowMenu();
        // Waits for the first points to land, so that the covered pass hides the page while it is
        // partway through its cards.
        ASSERT_TRUE(RunUntil([&] { return Manager().CurrentScore() > points; }));
        if (isCovered) {
            page->HideMenu();
            page->ShowMenu();
        }
        ASSERT_TRUE(RunUntil([&] { return !page->NeedToShow(); }, 20));
        // The three cards are worth 5 points together. Less means a card was lost on the way, more
        // that one was credited twice.
        EXPECT_EQ(Manager().CurrentScore(), points + 5);
        page->HideMenu();
    }
}

TEST_F(MissionTest, TheGoalsPageCreditsTheSameWheneverItIsTapped)
{
    Profile().SetSettingCloud("MissionLevel", 30);
    Profile().SetSettingCloud("MissionSpeedLevel", 4);
    Boot();
    const Ref<GoalsEndScreen> page = GoalsEndScreen::Instance();
    // Moves the tap in steps of 0.2 seconds from 0.6 to nearly 6, to catch it at many different
    // moments of the card sequence.
    for (float patience = 0.6f; patience < 6; patience += 0.2f) {
        Complete({EMissionType::Long, EMissionType::Rare, EMissionType::Short});
        const int points = Manager().CurrentScore();
        const int gems = Profile().GetInt("Currency_Gems");

        page->ShowMenu();
        RunSeconds(patience);
        // A page that has already finished by itself is not tapped.
        if (page->NeedToShow())
            page->Next();
        RunSeconds(0.6f);
        ASSERT_EQ(Manager().CurrentScore(), points + 5) << "after " << patience;
        ASSERT_EQ(Profile().GetInt("Currency_Gems"), gems + 2);
        page->HideMenu();
        // Takes the 5 points back so that passes do not pile up score and the next one starts
        // where this one did.
        Manager().IncreaseMissionScore(-5);
    }
}

TEST_F(MissionTest, TheScorePageRecordsARunOnceHoweverOftenItIsShown)
{
    Boot();
    StartRun();
    HUDEndlessPage::Instance()->AddCoins(12);
    HUDEndlessPage::Instance()->AddScore(700);
    const int score = HUDEndlessPage::Instance()->Score();
    Time::SetScale(0);

    const Ref<ScoreEndFlow> page = ScoreEndFlow::Instance();
    // No frames are run before the checks, so the recording has to happen within these calls. If
    // the second showing recorded again, the coins would read 24.
    page->ShowMenu();
    page->CloseMenu();
    page->ShowMenu();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 12);
    EXPECT_EQ(Profile().BestScore(), score);
    EXPECT_EQ(Profile().GetInt("ScoreProgress.Score"), score);
    EXPECT_EQ(Game().RunCount, 1);
}

TEST_F(MissionTest, TheChestSurvivesAnEmptyTableAndALevelBeyondItAndIsCollectedOnce)
{
    Boot();
    // An empty level table together with level 99 and a huge score leaves no entry to look up.
    // Collecting still works once, and the level then returns to 0.
    GRR2GlobalConfig::Instance()->SetDictionary(Json::Object({{"ScoreProgressLevels", Json::Array()}}));
    Profile().SetSettingCloud("ScoreProgress.Level", 99);
    Profile().SetSettingCloud("ScoreProgress.Score", 1'000'000);
    ScoreEndFlow::Instance()->ShowMenu();
    const Ref<ScoreProgressChest> chest = ScoreEndFlow::Instance()->GetComponentInChildren<ScoreProgressChest>();
    EXPECT_TRUE(chest->Collect());
    EXPECT_FALSE(chest->Collect());
    EXPECT_EQ(Profile().GetInt("ScoreProgress.Level"), 0);
}

}  // namespace
}  // namespace grumm
