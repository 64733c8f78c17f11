/*
 * Tests the two configuration components: the global one, read through typed getters, and the
 * static one, which holds the required version and the localised texts. Values come from the
 * shipped data, from SetDictionary or from files on the test server, which arrive during Settle.
 * PlainUser is the small user class that CloudWorld is built on here; apart from its set-up it
 * returns constants and ignores the cloud's events.
 */
#include "debugconsole/StarwickLogHandler.h"
#include "profile/settings/PrefsAdaptors.h"
#include "profile/settings/UserBase.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/config/GRR2StaticConfig.h"
#include "support/CloudWorld.h"

namespace grumm {

// Only keeps settings.
class PlainUser : public UserBase {
    TYPE(PlainUser, UserBase);

    void OnCreated() override
    {
        Super::OnCreated();
        Initialise(std::make_shared<StarwickLogHandler>(), std::make_shared<ProfilePrefsAdaptor>(), {});
    }
    bool IsSavingEnabled() const override { return true; }
    int LocalDataStructureVersion() const override { return 1; }
    int CloudDataStructureVersion() const override { return 1; }
    float CloudSyncPeriod() const override { return 60; }
    void OnLoadedNewLocalDataStructureVersion(int) override {}
    void OnLoadedFreshInstall() override {}
    void Cloud_OnDataDownloaded() override {}
    void Cloud_OnConflictOccurred(const Shared<CloudDocument>&, const Shared<CloudDocument>&, AcceptDocument) override
    {
    }
    void Cloud_OnClientUpgradeRequired() override {}
    void Cloud_OnDataRequiresUpgrade(int, CloudContent, StoreUpgradedContent) override {}
    void Cloud_OnSynchronisationError(const Shared<TessNetError>&) override {}
};

DESCRIBE(PlainUser) {}

namespace {

using Config = CloudWorld<PlainUser>;

TEST_F(Config, TheShippedValuesAllRead)
{
    Start("a");
    const auto config = SpawnWith<GRR2GlobalConfig>();
    EXPECT_EQ(config->GoldOnCraftingFail(), -1);
    // The levels are an optional that is still empty right after spawning and is filled once
    // frames have run, so they are checked on both sides of RunFrames.
    EXPECT_FALSE(config->GetScoreProgressLevels());
    RunFrames();
    EXPECT_EQ(config->GetMysteryBoxRewards().size(), 4u);
    EXPECT_EQ(config->DailyRewardList().size(), 5u);
    EXPECT_FALSE(config->GetScoreProgressLevels().value().empty());
    EXPECT_FALSE(config->FacebookRewards().empty());
}

TEST_F(Config, ValuesAreConvertedOrRefused)
{
    const auto config = SpawnWith<GRR2GlobalConfig>();
    // Setting the dictionary does not refuse the bad values; the getter of each one throws when it
    // is read. Nothing is started or fetched here, so these values are the ones tested.
    config->SetDictionary(Json::Parse(R"({
        "MaxFreeVideos": 2.5, "MaxSaveMeVideos": 3.5, "NewContentVersion": "7", "InterstitialCooldown": 1e30,
        "InterstitialsEnabled": "FALSE", "DoubleRewardEnabled": 0, "SeasonalPromoEndTime": 1.5, "ItemPromo": 3,
        "ScoreProgressLevels": [{"targetPoints": 4, "mysteryBoxType": "tier2"}, {"targetPoints": 9, "mysteryBoxType": "Tier2"}],
        "FacebookRewards": [{"rewardType": "krewardgems", "quantity": 5}],
        "MysteryBox_Tier0": "none",
        "MysteryBox_Tier3": [{"id": "A", "quantityMin": 1, "quantityMax": 2, "probability": 1},
                             {"id": "B", "quantityMin": 1, "quantityMax": 2, "probability": 3}]})"));
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(config->MaxFreeVideos(), 2);
    EXPECT_EQ(config->MaxSaveMeVideos(), 4);
    EXPECT_EQ(config->NewContentVersion(), 7);
    EXPECT_FALSE(config->InterstitialsEnabled() || config->DoubleRewardEnabled());
    EXPECT_ANY_THROW(config->InterstitialCooldown());
    EXPECT_ANY_THROW(config->SeasonalPromoEndTime());
    EXPECT_ANY_THROW(config->ItempPromoList());
    EXPECT_EQ(config->FacebookRewards().at(0).rewardType, ERewardType::kRewardGems);

    const auto levels = config->GetScoreProgressLevels().value();
    // Unlike the reward type, where "krewardgems" is accepted, the box type is matched by exact
    // case. "tier2" is reported and falls back to Tier0, but its level stays in the list.
    ExpectErrors({"Could not parse mysteryBoxType: tier2"});
    EXPECT_EQ(levels.at(0).mysteryBoxType, EMysteryBoxType::Tier0);
    EXPECT_EQ(levels.at(1).mysteryBoxType, EMysteryBoxType::Tier2);

    const auto boxes = config->GetMysteryBoxRewards();
    // Tier0 holds a string instead of a list and is left out without stopping the others.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, EMysteryBoxType::Tier3);
    // Weights are shares of the box's total: 3 / (1 + 3) = 0.75.
    EXPECT_EQ(boxes[0].prizes.at(1).probabilityWeight, 0.75f);
}

TEST_F(Config, NewValuesAreAnnouncedOnceAndKept)
{
    server.AddFile("static/GenericConfiguration.json",
                   R"({"$timestamp": 5, "_StaticDataVersion": 1, "MaxFreeVideos": 42})");
    // The first pass announces twice. The second starts the same player with the server's document
    // already kept, and as that has not changed there is one announcement.
    for (const int expected : {2, 1}) {
        Start("a");
        const auto config = SpawnWith<GRR2GlobalConfig>();
        int announcements = 0;
        config->OnValuesUpdated.Subscribe(config.Get(), [&] { ++announcements; });
        Settle();
        EXPECT_EQ(announcements, expected);
        EXPECT_EQ(config->MaxFreeVideos(), 42);
    }
}

TEST_F(Config, TheStaticDocumentOutlivesABadSuccessor)
{
    server.AddFile("static/StaticConfiguration.json", R"({"$RequiredClientVersionAndroid": "2.0.0",
        "$Localisation": {"en": {"Hello": "Hello"}, "fr": {"Hello": "Bonjour"}}})");
    Start("a");
    const auto localisation = SpawnWith<LocalisationManager>();
    localisation->LoadLocalisation("de");
    const auto config = SpawnWith<GRR2StaticConfig>();
    // This is the answer until the document has arrived, so it has to be read before Settle.
    EXPECT_EQ(config->requiredServerVersion(), "0.0.0");
    Settle();
    EXPECT_EQ(config->requiredServerVersion(), "2.0.0");
    EXPECT_EQ(config->GetLocalisation("Hello"), "Hello");

    // The reply itself is well formed and only the document inside it is not JSON, so the failure
    // comes when the document is read, not in the exchange with the server.
    intercept = [](const std::string&) {
        return HttpReply{.body = R"({"r": [{"$classname": "TessNetClient.StaticDataAPI.Core.GetStaticDocumentResponse",
                                            "DocumentText": "<html>"}]})"};
    };
    config->UpdateStaticConfig();
    Settle();
    localisation->LoadLocalisation("fr");
    // The first document must still be in use: the French text is asked for only after the bad
    // update and can come from nowhere else.
    EXPECT_EQ(config->GetLocalisation("Hello"), "Bonjour");
    EXPECT_EQ(config->GetLocalisation(LocalisationEnum::Play), "MISSING_TEXT_Play");
    ExpectErrors({"no JSON object", "key not found"});
}

}  // namespace
}  // namespace grumm
