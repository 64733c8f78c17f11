#include "engine/device/Prefs.h"
#include "engine/physics/Collider.h"
#include "kits/widgets/display/Label.h"
#include "profile/accounts/StandInSocialNetwork.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/LocalGameService.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/achievements/QWAchievementTrigger.h"
#include "services/achievements/SocialAPITest.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

// Answers a sign-in within the call, with whatever accepts says. Progress and scores go into one
// list in the order they arrive, scores turned into doubles, so a test can check both at once. The
// callbacks of the reports are not called.
struct RecordingService : LocalGameService {
    InstallState Availability() const override { return InstallState::SUCCESS; }
    void Authenticate(Callback<bool> onResult) override
    {
        ++attempts;
        onResult(accepts);
    }
    void ReportProgress(std::string_view id, double value, Callback<bool>) override { reports.emplace_back(id, value); }
    void ReportScore(std::string_view id, int64_t value, Callback<bool>) override { reports.emplace_back(id, value); }

    bool accepts = true;
    int attempts = 0;
    std::vector<std::pair<std::string, double>> reports;
};

class Achievements : public GameTest {
protected:
    void SetUp() override { Boot(); }

    static QWAchievementManager& Manager() { return *QWAchievementManager::Instance(); }

    // The manager takes ownership, so the reference is made before the move and is good only while
    // the manager keeps this service.
    static RecordingService& InstallService()
    {
        auto service = std::make_unique<RecordingService>();
        RecordingService& installed = *service;
        Manager().SetService(std::move(service));
        return installed;
    }

    // The automatic sign-in is tried when a game begins, so tests call this more than once to see
    // whether it is tried again.
    void BeginGame()
    {
        UI::Instance()->BeginGame();
        RunFrames(2);
    }
};

TEST_F(Achievements, DeedsFromBeforeTheSignInCountTowardsAllThreeRanks)
{
    const RecordingService& service = InstallService();
    const auto gate =
        SpawnWith<QWAchievementTrigger>(R"({m_Setting: A_GatorBully, m_ChallengeString: "Rank{0}_GatorBully"})");
    // Four deeds before the sign-in: they are counted, but nothing is reported yet.
    for (int i = 0; i < 4; ++i)
        gate->SendMessage("OnTriggerEnter", Ref<Collider>());
    Manager().UpdateLeaderboard("BestScore", 1);
    EXPECT_THAT(service.reports, IsEmpty());
    EXPECT_EQ(Manager().GetName(), "Guest");

    ASSERT_TRUE(Manager().SignIn());
    // The service has already answered, but the manager still counts as logging in until frames
    // have run.
    EXPECT_TRUE(Manager().IsLoggingIn());
    RunFrames(2);
    gate->SendMessage("OnTriggerEnter", Ref<Collider>());
    Manager().UpdateLeaderboard("BestScore", 900);
    Manager().CompleteChallenge("Rank1_WordWizard");
    Manager().CompleteChallenge("Unheard");
    // The fifth deed reports all five: 50, 10 and 2 per cent, as for goals of 10, 50 and 250. The
    // score of 1 from before the sign-in is not sent later, and the unknown challenge gives an
    // error but no report.
    EXPECT_THAT(service.reports,
                ElementsAre(Pair("gator-bully-1", 50), Pair("gator-bully-2", 10), Pair("gator-bully-3", 2),
                            Pair("best-score", 900), Pair("word-wizard-1", 100)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Connot find Achievement Unheard")));
}

TEST_F(Achievements, TheAutomaticSignInIsNotRepeatedAfterARefusal)
{
    RecordingService& service = InstallService();
    service.accepts = false;
    host.device.apiLevel = 20;
    BeginGame();
    // At API level 20 no sign-in is tried, so no refusal is stored that would stop the attempt at
    // level 21.
    EXPECT_FALSE(Profile().HasKey("GameCenter"));

    host.device.apiLevel = 21;
    BeginGame();
    BeginGame();
    // The single attempt is that of the first game at level 21. Its refusal is remembered, so the
    // second game does not ask.
    EXPECT_EQ(service.attempts, 1);
    EXPECT_FALSE(Manager().LoggedIn());
}

TEST_F(Achievements, WithoutAServerThereIsNoService)
{
    Profile().SetSetting("GameCenter", true);
    BeginGame();
    EXPECT_FALSE(Manager().LoggedIn());
    // The default asked for is true, so a key that was merely missing would fail here: the stored
    // true must have been turned to false.
    EXPECT_FALSE(Profile().GetBool("GameCenter", true));
}

TEST_F(Achievements, TheTestPanelShowsItsChildrenOnlyToASignedInPlayer)
{
    InstallService();
    const Ref<SceneObject> panel = Spawn("{active: false, components: {SocialAPITest: {}}, children: {A: {}, B: {}}}");
    // Switching the panel off and on makes it look at the sign-in anew. The result is true only
    // when both children are active.
    auto shown = [&] {
        panel->SetActive(false);
        panel->SetActive(true);
        return panel->GetTransform().Find("A")->GetObject().IsActiveSelf() &&
               panel->GetTransform().Find("B")->GetObject().IsActiveSelf();
    };
    EXPECT_FALSE(shown());
    ASSERT_TRUE(Manager().SignIn());
    RunFrames(2);
    EXPECT_TRUE(shown());
}

// The stand-in's board names each board as the player reads it, with the number in the language's form, and says so
// when nothing has been scored yet, rather than showing the player's name alone.
TEST_F(Achievements, TheStandInBoardNamesItsBoardsAndSaysWhenItIsEmpty)
{
    // Overrides only the availability, so the sign-in, the scores and the board are those of
    // LocalGameService.
    struct SignedIn : LocalGameService {
        InstallState Availability() const override { return InstallState::SUCCESS; }
    } service;
    service.Authenticate({});
    const auto shown = [&] {
        service.ShowLeaderboards();
        RunFrames(2);
        EXPECT_EQ(UIScreen::TopScreen().Get(), Message::Instance().Get());
        // Copied, because the label may change once the message is closed.
        const std::string text(UIScreen::GetLabel("ManagedLabel MessageMessage")->Text());
        // Closes the message, so that the next call has to open its own.
        Strike(Key::Escape);
        RunFrames(2);
        return text;
    };
    EXPECT_THAT(shown(), HasSubstr(Localise("Leaderboards_NoResults")));

    service.ReportScore("best-score", 12500, {});
    service.ReportScore("best-distance", 840, {});
    const std::string board = shown();
    EXPECT_THAT(board, HasSubstr(Localise("GameService_best-score") + ": " + LocaliseNumber(12500)));
    EXPECT_THAT(board, HasSubstr(Localise("GameService_best-distance") + ": 840"));
    // The raw id must not show through in place of the board's localised name.
    EXPECT_THAT(board, testing::Not(HasSubstr("best-score")));
    EXPECT_THAT(board, testing::Not(HasSubstr(Localise("Leaderboards_NoResults"))));
    EXPECT_EQ(LocaliseNumber(12500), "12,500");
}

// A platform's service remembers its player's deeds when the game starts again, and knows him by his account's name,
// never by the machine's.
TEST_F(Achievements, TheStandInRemembersOverARestartUnderTheAccountsName)
{
    struct SignedIn : LocalGameService {
        InstallState Availability() const override { return InstallState::SUCCESS; }
    };
    // Taking the view as a member pointer lets one helper read both the leaderboards and the
    // achievements.
    const auto shown = [&](IGameService& service, void (IGameService::*view)()) {
        (service.*view)();
        RunFrames(2);
        const std::string text(UIScreen::GetLabel("ManagedLabel MessageMessage")->Text());
        Strike(Key::Escape);
        RunFrames(2);
        return text;
    };
    {
        // Lives only in this block, so it is gone before the second service is made, as after a
        // restart. What the second one shows must come from storage.
        SignedIn service;
        service.Authenticate({});
        EXPECT_EQ(service.UserName(), "miner");
        service.ReportScore("best-score", 1441, {});
        // A lower score after a higher one: the board must still show 1441.
        service.ReportScore("best-score", 338, {});
        service.ReportProgress("grumm-is-back-1", 100, {});
        service.ReportProgress("grumm-is-back-3", 4, {});
        // Reported last but listed first among those under way, since 20.5 is nearer to 100 than 4
        // is. It is shown as "20".
        service.ReportProgress("grumm-is-back-2", 20.5, {});
    }
    // Changed between the two services, so the board must take the name from the stored account.
    Prefs::Set(keys::kStandInAccount, "pip");
    SignedIn later;
    later.Authenticate({});
    const std::string board = shown(later, &IGameService::ShowLeaderboards);
    EXPECT_THAT(board, HasSubstr("pip"));
    EXPECT_THAT(board, HasSubstr(Localise("GameService_best-score") + ": " + LocaliseNumber(1441)));
    // Under way, the nearest to being won comes first, by its title.
    EXPECT_EQ(shown(later, &IGameService::ShowAchievements),
              Localise("GameService_Progress", 1, 2) + "\n" +
                  Localise("GameService_UnderWay", Localise("Rank2_GrummIsBack_Title"), "20") + "\n" +
                  Localise("GameService_UnderWay", Localise("Rank3_GrummIsBack_Title"), "4"));
}

}  // namespace
}  // namespace grumm
