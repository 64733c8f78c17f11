#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/input/EventCamera.h"
#include "metagame/results/EndFlowPage.h"
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/revive/GemTutorial.h"
#include "profile/settings/LocalDocumentState.h"
#include "services/online/OnlineTest.h"
#include "ui/screens/SettingsScreen.h"

namespace grumm {
namespace {

using testing::ElementsAre;

class CloudScreens : public OnlineTest {
public:
    using Settings = std::vector<std::pair<std::string, SettingValue>>;

protected:
    // Another device of the same player, which has these settings before it first hears from the cloud.
    void StartDevice(const Settings& settings, std::string_view player = "one player")
    {
        Restart();
        host.store->DeleteAll();
        host.store->Set("AnonymousIdentifier", std::string(player));
        Launch();
        for (const auto& [key, value] : settings)
            Profile().SetSettingCloud(key, value);
        Boot();
        RunSeconds(6);
        Settle();
    }

    void StartConflict()
    {
        StartDevice({{"TutorialComplete", true}, {"Currency_Coins", 700}, {"BestScore", 9000}, {"MissionLevel", 4}});
        Profile().SetCloudDocumentValue("Currency_Gems", std::string("damaged"));
        Profile().SetCloudDocumentValue("OwnedItems", std::string(R"({"Items":[1,2,3]})"));
        Settle();
        StartDevice({{"TutorialComplete", true}, {"Currency_Coins", 25}});
        ASSERT_EQ(Front(), "CloudConflict");
    }

    static std::string_view Front() { return UIScreen::TopScreen()->ScreenName(); }

    static SceneObject& Part(std::string_view name)
    {
        return UIScreen::GetPanel(Front())->GetTransform().FindDescendant(name)->GetObject();
    }

    static std::vector<std::string> TextsOf(std::string_view name)
    {
        std::vector<std::string> texts;
        for (const Ref<Label>& label : Part(name).GetComponentsInChildren<Label>())
            texts.push_back(label->Text());
        return texts;
    }

    void Tap(std::string_view name)
    {
        RunSeconds(0.5f);
        host.input.MoveMouse(ScreenPointOf(Part(name)).value());
        host.input.Press(MouseButton::Left);
        RunFrames(2);
        host.input.Release(MouseButton::Left);
        RunFrames(2);
        Settle();
    }

    void ApplyDownload()
    {
        ASSERT_EQ(Front(), "CloudSyncRequired");
        Strike(Key::Escape);
        Tap("Continue");
        RunSeconds(0.5f);
        EXPECT_EQ(Front(), "CloudSynchronising");
        Await(State::MainMenu, 1);
        RunSeconds(1);
        EXPECT_EQ(Front(), "MainMenu");
    }

    // Starts a device against a server whose every number reads as int's largest, so that the upload made as a run
    // begins meets a conflict in the run, and plays the run to the first page after it that the cloud takes.
    void PlayARunIntoAConflict(bool tutorialInCloudSave)
    {
        Restart();
        host.store->DeleteAll();
        host.store->Set("AnonymousIdentifier", "one player");
        Launch();
        if (tutorialInCloudSave)
            Profile().SetSettingCloud("TutorialComplete", true);
        else
            Profile().SetSetting("TutorialComplete", true);
        server.FalsifyNumbers(std::numeric_limits<int>::max());
        Boot();
        RunSeconds(6);
        Settle();
        // The day's reward and the crafting tour greet the player.
        for (int popup = 0; popup < 4 && Front() != "MainMenu"; ++popup) {
            Strike(Key::Escape);
            RunSeconds(0.5f);
        }

        StartRun();
        Settle();
        EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::ProcessDownloadedDataPending);
        // Nobody steers: he runs into something, is given his first gems, and the run ends.
        ASSERT_TRUE(RunUntil([] { return GemTutorial::Instance()->IsScreenActive(); }, 120));
        GemTutorial::Instance()->HideMenu();
        GemTutorial::Instance()->HideMenu();
        Await(State::Result, 20);
        // A page before the score's may take up what the cloud asks, as the sign-in offer does: the run is not yet
        // written into the settings, so nothing is done.
        ASSERT_FALSE(ScoreEndFlow::Instance()->HasRecordedRun());
        Profile().HandleCloudAction();
        EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::ProcessDownloadedDataPending);
        for (int page = 0; page < 8 && Front() != "CloudSyncRequired" && Front() != "CloudConflict"; ++page) {
            RunSeconds(2);
            if (const Ref<EndFlowScreen> top = UIScreen::TopScreen().As<EndFlowScreen>())
                top->Next();
        }
        for (const std::string key :
             {"BestScore", "Currency_Coins", "Currency_Gems", "NumberOfRuns", "A_GrummRun", "ScoreProgress.Score"})
            earned[key] = Profile().GetInt(key);
        EXPECT_GT(earned["BestScore"], 0);
        EXPECT_GT(earned["Currency_Gems"], 0);
    }

    // As this device's copy of its cloud save holds it.
    static std::optional<SettingValue> InCloudSave(const std::string& key)
    {
        const std::optional<LocalDocumentState> state =
            LocalDocumentState::Deserialise(Prefs::GetString("CloudDocument_UserBase"));
        const SettingValue* value = state ? state->content->Find(key) : nullptr;
        return value ? std::optional(*value) : std::nullopt;
    }

    std::map<std::string, int> earned;  // by the run, as the settings hold it after

    void MeetNewerSave()
    {
        server.FailNext("GetTimestamp", "TessNetClient.CloudDocument.Core.IncompatibleClientError");
        Profile().CloudSync();
        Settle();
        RunFrames(2);
    }
};

TEST_F(CloudScreens, ANewDeviceGetsThePlayersProgressAndRunsOn)
{
    StartDevice({{"TutorialComplete", true}, {"Currency_Coins", 700}});
    StartDevice({});
    ApplyDownload();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 700);
    EXPECT_TRUE(Game().tutorialComplete());
    StartRun();
}

TEST_F(CloudScreens, AConflictIsSummedUpAndSettledForTheCloud)
{
    StartConflict();
    EXPECT_THAT(TextsOf("CloudGrid"), ElementsAre("700", "9000", "x4", "3"));
    EXPECT_EQ(TextsOf("LocalGrid").at(0), "25");
    // Both saves are of today, so they are told apart by their times.
    for (const std::string_view side : {"Device", "Cloud"}) {
        const Ref<Transform> label = Part(side).GetTransform().FindDescendant("Time Label");
        EXPECT_THAT(label->GetComponent<Label>()->Text(), testing::MatchesRegex("[0-9]+:[0-9][0-9]")) << side;
    }
    Strike(Key::Escape);
    Tap("UseCloud");
    ApplyDownload();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 700);
}

TEST_F(CloudScreens, AConflictSettledForTheDeviceReplacesTheCloudsSave)
{
    StartConflict();
    Tap("UseLocal");
    EXPECT_EQ(Front(), "MainMenu");
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 25);
    StartDevice({});
    ApplyDownload();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 25);
}

// What no player could have, beside what one could.
const CloudScreens::Settings kForgedProgress = {
    {"TutorialComplete", true},
    {"Currency_Coins", -1},
    {"Currency_Gems", std::numeric_limits<int>::min()},
    {"BestScore", std::numeric_limits<int>::max()},
    {"NumberOfRuns", -1},
    {"MissionLevel", -1},
    {"Upgrade_Magnet", 99},
    {"Boost_BoostStart", 7},
    {"A_GrummRun", 12},
    {"Crafting_SeaShell", -3},
    {"Crafting_IronChunk", 2},
};

TEST_F(CloudScreens, ASecondDeviceLeavesOutWhatNoPlayerCouldHave)
{
    StartDevice(kForgedProgress);
    StartDevice({});
    ApplyDownload();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 0);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 0);
    EXPECT_EQ(Profile().GetInt("BestScore"), 0);
    EXPECT_EQ(Profile().GetInt("NumberOfRuns"), 0);
    EXPECT_EQ(Profile().GetInt("MissionLevel", 1), 1);
    EXPECT_EQ(Profile().GetInt("Upgrade_Magnet"), 0);
    EXPECT_EQ(Profile().GetInt("Boost_BoostStart"), 7);
    EXPECT_EQ(Profile().GetInt("A_GrummRun"), 12);
    EXPECT_EQ(Profile().GetInt("Crafting_SeaShell"), 0);
    EXPECT_EQ(Profile().GetInt("Crafting_IronChunk"), 2);
    EXPECT_TRUE(Game().tutorialComplete());
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(errors.size(), 7u) << Join(errors, "\n");
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Currency_Coins is -1, but must lie in 0 to 999999999")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("MissionLevel is -1, but must lie in 1 to 30")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Upgrade_Magnet is 99, but must lie in 0 to 5")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Crafting_SeaShell is -3, but must lie in 0 to")));
}

TEST_F(CloudScreens, TheConflictScreenShowsAndStoresOnlyWhatAPlayerCouldHave)
{
    Settings forged = kForgedProgress;
    forged.emplace_back("Currency_Gems", 40);
    StartDevice(forged);
    StartDevice({{"TutorialComplete", true}, {"Currency_Coins", 25}, {"BestScore", 300}});
    ASSERT_EQ(Front(), "CloudConflict");
    EXPECT_THAT(TextsOf("CloudGrid"), ElementsAre("40"));
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("Leaving out a value of the server's UserBase")));
    Tap("UseCloud");
    ApplyDownload();
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 40);
    EXPECT_EQ(Profile().GetInt("Boost_BoostStart"), 7);
    // What the cloud left out, this device keeps.
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 25);
    EXPECT_EQ(Profile().GetInt("BestScore"), 300);
    EXPECT_EQ(Profile().GetInt("MissionLevel", 1), 1);
}

TEST_F(CloudScreens, TheSignInGiftStaysClaimedWhicheverSaveIsKept)
{
    struct Case {
        bool cloudClaimed;
        bool deviceClaimed;
        std::string_view choice;
    };
    const Case cases[] = {
        {true, false, "UseLocal"}, {true, false, "UseCloud"},  {false, true, "UseLocal"},
        {false, true, "UseCloud"}, {false, false, "UseLocal"},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("cloud {}, device {}, {}", c.cloudClaimed, c.deviceClaimed, c.choice));
        const std::string name = fmt::format("player {}", ++player);
        const bool claimed = c.cloudClaimed || c.deviceClaimed;
        StartDevice({{"TutorialComplete", true}, {"Facebook.RewardReceived", c.cloudClaimed}}, name);
        StartDevice({{"TutorialComplete", true}, {"Facebook.RewardReceived", c.deviceClaimed}}, name);
        ASSERT_EQ(Front(), "CloudConflict");
        Tap(c.choice);
        if (c.choice == "UseCloud")
            ApplyDownload();
        EXPECT_EQ(Profile().GetBool("Facebook.RewardReceived"), claimed);
        // The save that went up holds the flag too, and so does what the next device gets.
        if (c.choice == "UseLocal") {
            StartDevice({}, name);
            ApplyDownload();
            EXPECT_EQ(Profile().GetBool("Facebook.RewardReceived"), claimed);
        }
    }
}

// Nothing of the run waits for the choice: what it earns goes into the device's cloud save at once.
TEST_F(CloudScreens, AConflictThatArisesInARunWaitsForItsEndAndKeepsWhatItEarned)
{
    // This device has done the tutorial, but its cloud save does not yet say so: it gives way to the cloud unasked.
    PlayARunIntoAConflict(false);
    EXPECT_EQ(Front(), "CloudSyncRequired");
    Tap("Continue");
    Await(State::MainMenu, 5);
    Settle();
    for (const auto& [key, value] : earned) {
        EXPECT_EQ(Profile().GetInt(key), value) << key;
        EXPECT_EQ(InCloudSave(key), SettingValue(value)) << key;
    }
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Each(testing::HasSubstr("Leaving out a value of the server's UserBase")))
        << Join(errors, "\n");
}

TEST_F(CloudScreens, AConflictThatArisesInARunIsPutToThePlayerAfterIt)
{
    PlayARunIntoAConflict(true);
    ASSERT_EQ(Front(), "CloudConflict");
    EXPECT_EQ(TextsOf("LocalGrid").at(0), std::to_string(earned.at("Currency_Coins")));
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("Leaving out a value of the server's UserBase")));

    // The server's times were false, so the first upload of the kept save meets the true one, and asks again.
    server.FalsifyNumbers(std::nullopt);
    Tap("UseLocal");
    ASSERT_TRUE(RunUntil([] { return Front() == "CloudConflict"; }, 10)) << Front();
    Tap("UseLocal");
    EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::None);
    StartDevice({});
    ApplyDownload();
    for (const auto& [key, value] : earned)
        EXPECT_EQ(Profile().GetInt(key), value) << key;
}

TEST_F(CloudScreens, TheCallForAnUpdateComesOnceInAWhileAndNeverOverARun)
{
    StartDevice({{"TutorialComplete", true}});
    MeetNewerSave();
    ASSERT_EQ(Front(), "CloudClientUpdateRequired");
    Tap("Update");
    EXPECT_EQ(host.shell.openedUrls.size(), 1u);

    MeetNewerSave();
    EXPECT_EQ(Front(), "MainMenu");
    EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::None);

    StartRun();
    Strike(Key::Escape);
    SettingsScreen::Instance()->ShowMenu();
    host.clock.ShiftDate(TimeSpan::FromHours(1));
    server.SetClock(DateTime::UtcNow().ToEpochMilliseconds());
    MeetNewerSave();
    EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::NotifyClientUpdateRequired);
    EXPECT_EQ(UIScreen::TopScreen(), SettingsScreen::Instance());
}

}  // namespace
}  // namespace grumm
