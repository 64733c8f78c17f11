#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/input/EventCamera.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/results/EndFlowPage.h"
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/revive/GemTutorial.h"
#include "profile/settings/LocalDocumentState.h"
#include "services/online/OnlineTest.h"
#include "ui/screens/SettingsScreen.h"

#include <regex>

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
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(testing::HasSubstr("Currency_Gems is a text, but is kept as a whole number")));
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

// For each number and word that the cloud keeps, values that no device writes, and one that a device could have.
struct CloudValueCase {
    std::string key;
    SettingValue fitting;
    std::vector<SettingValue> forged;
};

std::vector<CloudValueCase> CloudValueCases()
{
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int64_t kHour = 3'600'000;
    const int64_t now = DateTime::UtcNow().ToEpochMilliseconds();
    const auto word = [](const char* text) { return SettingValue(std::string(text)); };
    const auto crafts = [](std::vector<int64_t> dueTimes) {
        std::vector<std::string> listed;
        for (const int64_t due : dueTimes)
            listed.push_back(
                fmt::format(R"({{"RecipeName":"StartBoost","Ingredients":null,"CompletesTimeStamp":{}}})", due));
        return SettingValue("[" + Join(listed, ",") + "]");
    };
    // A hunt of weeks that begin at these days from now.
    const auto hunt = [now](std::vector<std::pair<int, int>> weeks) {
        constexpr int64_t kDay = 86'400'000;
        std::vector<std::string> listed;
        for (const auto& [start, end] : weeks)
            listed.push_back(fmt::format(R"({{"Reward":"Coins","Progress":0,"RewardCollected":false,)"
                                         R"("NotifiedOfStart":false,"StartDateUTC":{},"EndDateUTC":{}}})",
                                         now + start * kDay, now + end * kDay));
        return SettingValue(R"({"Name":"Hunt1","Weeks":[)" + Join(listed, ",") + "]}");
    };
    return {
        // Another server's name would wipe the device's progress at its next start.
        {"User.PreviousServer", word("Live"), {word("Dev")}},
        {"DailyWord.Current.Word", word("BURROW"), {word("M0LE!"), word("ABCDEFGHIJKLMNOPQ"), 7}},
        // A value of another kind than the device writes reads as the setting's default.
        {"BestScore", 300, {word("9000"), int64_t{300}, 2.5}},
        {"BossUnlocked", true, {1}},
        {"OwnedItems", word(R"({"Items":[4,"9"]})"), {word("[4,9]"), word(R"({"Items":[4,{"id":9}]})")}},
        // Each mission would then gain a level.
        {"MissionManager_CurrentScore", 1, {-1, 999'999'999}},
        {"DailyWord.Current.DayOfYear", 200, {kMost, -1}},
        {"DailyWord.Current.ExpiryDateUTC", now + kHour, {std::numeric_limits<int64_t>::max(), now + 90 * 24 * kHour}},
        {"DailyWord.Current.Progress", 2, {-1, 17}},
        {"DailyWord.DailyChallengeIndex", 3, {kMost, -1}},
        {"DailyWord.FallbackWordId", 7, {-5, 39}},
        {"DailyWord.LastCompleteTime", now - kHour, {now + 365 * 24 * kHour, -1}},
        {"DailyReward.Day", 2, {9, -2}},
        {"DailyReward.DayOfYear", 12, {400}},
        {"LastBossDay", 100, {-2, kMost}},
        {"LastFacebookDay", 5, {367}},
        {"MissionSpeedLevel", 2, {-1}},
        {"Outfit_Character", 1, {2, -1}},
        {"FirstPlayedDate", now - 24 * kHour, {std::numeric_limits<int64_t>::min(), now + 365 * 24 * kHour}},
        {"Tokens_Grumm", 3, {-4, std::numeric_limits<int>::min()}},
        // Each craft that is due gives its rewards, and one due in a year holds the bench's only place for a year.
        // A week that lasts for decades keeps every new hunt away.
        {"WeeklyHunt.ActiveHunt.v2", hunt({{-3, 4}, {4, 11}}), {hunt({{-3, 30'000}}), hunt({{-3, 4}, {5, 12}})}},
        {"Crafting_PendingCraftables",
         crafts({now + kHour / 6}),
         {crafts({0, 0, 0}), crafts({now + 365 * 24 * kHour})}},
    };
}

// The setting as this device holds it, read as the type of the value given, in JSON.
std::string HeldLike(const UserBase& profile, const std::string& key, const SettingValue& like)
{
    if (!profile.HasKey(key))
        return "(absent)";
    if (like.As<bool>())
        return SettingValue(profile.GetBool(key)).ToJson().Dump();
    if (like.As<std::string>())
        return SettingValue(profile.GetString(key)).ToJson().Dump();
    if (like.As<int64_t>())
        return SettingValue(profile.GetLong(key)).ToJson().Dump();
    return SettingValue(profile.GetInt(key)).ToJson().Dump();
}

// The device's own first group of missions with its mission drawn rare, as any may be, and the same with its mission of
// a type that no level gives it, which would change its points, or complete, or counted to its target, either of which
// would pay as it loads.
CloudValueCase MissionGroupCase(const std::string& group)
{
    const std::regex name(R"re("m_Name" *: *"([^"]+)")re");
    std::smatch found;
    EXPECT_TRUE(std::regex_search(group, found, name)) << group;
    const auto forge = [&](const std::string& field, const std::string& value) {
        const std::regex saved("\"" + field + "\" *: *[^,}]+");
        EXPECT_TRUE(std::regex_search(group, saved)) << field << " in " << group;
        return SettingValue(std::regex_replace(group, saved, "\"" + field + "\":" + value));
    };
    std::string otherType;
    for (const EMissionType type : {EMissionType::Short, EMissionType::Medium, EMissionType::Long}) {
        if (otherType.empty() && !MissionManager::Instance()->GivesType(found.str(1), type))
            otherType = fmt::format(R"("{}")", EnumName(type));
    }
    EXPECT_FALSE(otherType.empty()) << found.str(1);
    return {"MissionGroup_0",
            forge("m_MissionType", R"("Rare")"),
            {forge("m_MissionType", otherType), forge("m_Complete", "true"), forge("m_Counter", "10000000.0")}};
}

// Round by round, a device sends each case's next forged value, or its fitting one once its forged are all sent, and
// a fresh device of the same player takes up the cloud's save; in the last round, all fit.
TEST_F(CloudScreens, ASecondDeviceLeavesOutEachNumberAndWordThatNoDeviceWrites)
{
    for (size_t round = 0; round <= 3; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        const std::string player = fmt::format("player {}", round);
        // The crafting tour empties the bench as it begins.
        StartDevice({{"TutorialComplete", true}, {"CraftingTutorialComplete", true}, {"Currency_Coins", 700}}, player);
        std::vector<CloudValueCase> cases = CloudValueCases();
        cases.push_back(MissionGroupCase(Profile().GetString("MissionGroup_0")));
        for (const CloudValueCase& c : cases)
            Profile().SetCloudDocumentValue(c.key, round < c.forged.size() ? c.forged[round] : c.fitting);
        Settle();

        StartDevice({}, player);
        std::map<std::string, std::string> own;
        for (const CloudValueCase& c : cases)
            own[c.key] = HeldLike(Profile(), c.key, c.fitting);
        ApplyDownload();
        const std::vector<std::string> errors = TakeErrors();
        size_t forgedSent = 0;
        for (const CloudValueCase& c : cases) {
            const bool forged = round < c.forged.size();
            forgedSent += forged;
            EXPECT_EQ(HeldLike(Profile(), c.key, c.fitting), forged ? own[c.key] : c.fitting.ToJson().Dump()) << c.key;
            if (forged) {
                EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("UserBase: " + c.key + " is "))) << c.key;
            }
        }
        EXPECT_EQ(errors.size(), forgedSent) << Join(errors, "\n");
        EXPECT_THAT(errors, testing::Each(testing::HasSubstr("Leaving out a value of the server's UserBase")));
        EXPECT_EQ(Profile().GetInt("Currency_Coins"), 700);
    }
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
