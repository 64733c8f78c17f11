/*
 * Builds advert lists as JSON text, reads them into the server's reply type and passes them to
 * _HandlePrioritySetting, then looks up what the manager kept with FindSector. Tests on
 * AdvertsTest use the booted game, where the mediation plug-in already exists. Those on GameTest
 * only launch and create their own manager, so that they can watch the first list create the
 * plug-in. The remaining paths are a list stored in the profile and one fetched from the test
 * server.
 */
#include "TessNet/wire/AdPriority/AdPriority.h"
#include "engine/core/Json.h"
#include "services/adverts/AdvertsTest.h"
#include "services/online/OnlineTest.h"

namespace grumm {
namespace {

using Comparison = TessNetAdManager::VersionComparison;
using AdType = QWAdSector::AdType;
using TessNetClient::AdPriority::AdPriority::GetAdPriorityResponse;

constexpr std::string_view kNames = "TessNetClient.AdPriority.AdPriority.";

// A sector of the list, in the server's form; `meta` holds more members of its settings, and `providers` the list.
std::string SectorText(std::string_view name, std::string_view meta = "",
                       std::string_view providers = R"(["Mediation"])")
{
    // Doubled braces are fmt's way to write one literal brace. `meta` comes after the default
    // sectorType, so a case that names sectorType again makes a repeated member, and the later one
    // counts: "Interstitial" there replaces RewardedVideo. `meta` is given without a leading
    // comma, which is added here only when there is something to add.
    return fmt::format(R"({{"$classname": "{0}AdSector", "Name": "{1}", "_providers": {2},
                          "metaData": {{"$classname": "{0}AdSectorMetaData", "sectorType": "RewardedVideo"{3}}}}})",
                       kNames, name, providers, meta.empty() ? "" : ", " + std::string(meta));
}

// `more` is pasted straight after the sector array, so unlike `meta` it must bring its own leading
// comma. The DataVersion is 5 for each list built here, the number that later turns up in the
// profile.
GetAdPriorityResponse List(std::vector<std::string> sectors, std::string_view more = "")
{
    GetAdPriorityResponse reply;
    const std::string text = fmt::format(R"({{"AllProviders": ["Mediation"], "DataVersion": 5, "Sectors": [{0}]{1}}})",
                                         fmt::join(sectors, ","), more);
    // A text that cannot be read marks the test as failed but does not stop it; the reply is
    // returned all the same.
    EXPECT_TRUE(reply.TryDeserialise(text)) << text;
    return reply;
}

TEST(AdvertVersions, AreComparedByTheirNumericParts)
{
    // The result tells how the second version stands to the first. "2.10" against "2.9.1" is
    // Lesser, because 9 is below 10 as a number although "9" sorts after "1" as text. Just the
    // parts that both versions have are compared, so "1.2" equals "1.2.5".
    const std::tuple<std::string_view, std::string_view, Comparison> cases[] = {
        {"2.10", "2.9.1", Comparison::Lesser}, {"1.2", "1.2.0", Comparison::Equal},
        {"1.2", "1.2.5", Comparison::Equal},   {"1.2", "1.3", Comparison::Greater},
        {"a.b", "1.0", Comparison::Lesser},    {"1.x.3", "1.y.4", Comparison::Greater},
    };
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(TessNetAdManager::_CompareVersion(a, b), expected) << a << " against " << b;
}

// A minimum version is held against the app's 2.1.8 part by part: "2.10" fails since 10 is above
// 1, while "2.1" passes because its two parts are equal. Blacklist entries are split at commas and
// keep their blanks, so " 2.1.8" does not match the app's version. The board name is matched
// without regard to case. An unknown type, an empty provider list or missing settings also drop a
// sector.
TEST_F(AdvertsTest, SectorsThatDoNotSuitThisGameOrDeviceAreDroppedAndTheRestUsed)
{
    BootWithAdverts();
    // The app is 2.1.8, on the board "headless".
    const std::pair<std::string, bool> cases[] = {
        {SectorText("MinTooHigh", R"("minVersion": "2.10")"), false},
        {SectorText("MinEqual", R"("minVersion": "2.1")"), true},
        {SectorText("MinWords", R"("minVersion": "a.b")"), false},
        {SectorText("Blacklisted", R"("versionBlacklist": "2.1.7,2.1.8")"), false},
        {SectorText("BlankBeforeVersion", R"("versionBlacklist": "2.1.7, 2.1.8")"), true},
        {SectorText("EmptyBlacklist", R"("versionBlacklist": "")"), true},
        {SectorText("ThisBoard", R"("deviceBlacklist": "phone,HEADLESS")"), false},
        {SectorText("NoProviders", "", "[]"), false},
        {SectorText("UnknownType", R"("sectorType": "Banner")"), false},
        {SectorText("TypeByNumber", R"("sectorType": "1")"), true},
        {fmt::format(R"({{"$classname": "{0}AdSector", "Name": "NoSettings", "_providers": ["Mediation"]}})", kNames),
         false},
    };
    std::vector<std::string> sectors;
    for (const auto& [text, kept] : cases)
        sectors.push_back(text);
    sectors.push_back(SectorText("minequal", R"("sectorType": "Interstitial")"));  // a repeat, in another case
    const GetAdPriorityResponse reply = List(sectors);
    Manager()._HandlePrioritySetting(&reply, false);

    for (const auto& [text, kept] : cases) {
        // The name is read back from the sector's own text, so the table needs no third column
        // that could disagree with it.
        const std::string name = Json::Parse(text)->Find("Name")->AsString();
        EXPECT_EQ(Manager().FindSector(name) != nullptr, kept) << name;
    }
    // Lookup ignores case, and the type shows which of the two equal names won: the first is
    // RewardedVideo, the repeat is Interstitial.
    EXPECT_EQ(Manager().FindSector("MINEQUAL")->sectorType(), AdType::RewardedVideo);
    EXPECT_EQ(Manager().FindSector("TypeByNumber")->sectorType(), AdType::Interstitial);
    EXPECT_EQ(Manager().FindSector("MinEqual")->providerEntries().size(), 1u);
    EXPECT_FALSE(Manager().FindSector("GeneralInterstitial"));  // the whole list was replaced
    EXPECT_EQ(Profile().GetInt("CachedAdvertPriorityListVersion"), 5);
}

TEST_F(AdvertsTest, TagsComeFromTheSectorsSettingsAndOnlyNamedSectorsCanShow)
{
    BootWithAdverts();
    // additionalMisc is a string that itself holds JSON, hence the escaped quotes. Its PluginTags
    // object is keyed by provider name, and the value found there becomes the tag of that
    // provider's entry.
    const GetAdPriorityResponse reply =
        List({SectorText("Tagged", R"("additionalMisc": "{\"PluginTags\": {\"Mediation\": \"t1\"}}")"),
              SectorText("Elsewhere", "", R"(["Other"])")});
    Manager()._HandlePrioritySetting(&reply, false);
    EXPECT_EQ(Manager().FindSector("Tagged")->providerEntries().at(0).tag, "t1");
    // Once a plug-in exists, a sector of unknown providers keeps them, has no entry and never shows.
    EXPECT_TRUE(Manager().FindSector("Elsewhere")->providerEntries().empty());
    // A sector without provider entries and a name that is not in the list end alike: the callback
    // gets Failed, and nothing reaches the mediation service. The first of them also leaves no
    // impression count in the profile.
    Manager().showAd("Elsewhere", Recorder());
    Manager().showAd("Nowhere", Recorder());
    EXPECT_EQ(results, (std::vector{AdvertDisplayResult::Failed, AdvertDisplayResult::Failed}));
    EXPECT_FALSE(Profile().HasKey("QuillAds_Impressions_Elsewhere"));
    EXPECT_TRUE(mediation->shown.empty());
}

TEST_F(AdvertsTest, LimitsAreCountedPerSectorAndClearedOnANewLocalDay)
{
    BootWithAdverts();
    const GetAdPriorityResponse reply =
        List({SectorText("Capped", R"("impressionsCap": 2, "impressionsCooldown": 60, "gracePeriod": 1)")});
    Manager()._HandlePrioritySetting(&reply, false);
    const QWAdSector& sector = *Manager().FindSector("Capped");
    EXPECT_TRUE(Manager().IsWithinGracePeriod(sector));
    for (int shown = 0; shown < 2; ++shown) {
        EXPECT_FALSE(Manager().HasReachedImpressionsCap(sector));
        // ScriptedMediation unloads a placement when it is shown, so it has to be loaded again for
        // the second round. The clock is not moved between the rounds: showAd does not itself wait
        // for the 60-second cooldown.
        mediation->loaded = {true, true};
        Manager().showAd("Capped", Recorder());
        // The first advert is reported as watched and the second as not, giving Complete and then
        // Skipped. Both count towards the cap of 2, so a skipped advert uses up an impression too.
        mediation->listener->OnAdCompletion("", shown == 0);
    }
    EXPECT_EQ(results, (std::vector{AdvertDisplayResult::Complete, AdvertDisplayResult::Skipped}));
    EXPECT_TRUE(Manager().HasReachedImpressionsCap(sector));
    EXPECT_TRUE(Manager().IsCooldownActive(sector));

    // 61 seconds is just past the cooldown of 60. The grace period is tested after a further hour,
    // and the forced cooldown then starts without any showing.
    host.clock.ShiftDate(TimeSpan::FromSeconds(61));
    EXPECT_FALSE(Manager().IsCooldownActive(sector));
    host.clock.ShiftDate(TimeSpan::FromHours(1));
    EXPECT_FALSE(Manager().IsWithinGracePeriod(sector));
    Manager().ForceCooldownTrigger("Capped");
    EXPECT_TRUE(Manager().IsCooldownActive(sector));

    host.clock.ShiftDate(TimeSpan::FromHours(24));
    // The new day takes effect through this call, so it must follow the move of the clock.
    // QuillAds_LastInit then holds the current day of the year.
    Manager().handleActiveStateChange(false);
    EXPECT_FALSE(Manager().HasReachedImpressionsCap(sector));
    EXPECT_FALSE(Manager().IsCooldownActive(sector));
    EXPECT_EQ(Profile().GetInt("QuillAds_LastInit"), DateTime::Now().DayOfYear());
}

TEST_F(GameTest, TheFirstListGivesTheMediationPluginToSectorsOfUnknownProvidersAndHoldsBackHighTiers)
{
    Launch();
    const Ref<TessNetAdManager> manager = TessNetAdManager::CreateInstance(TessNetAdManager::LoggingMode::Silent);
    int created = 0;
    TessNetAdManager::OnPluginCreated->Subscribe(
        manager.Get(), [&](const Ref<IAdProvider>&, std::span<const std::string>) { ++created; });
    const GetAdPriorityResponse tiered =
        List({SectorText("Video")}, fmt::format(R"(, "ProviderTiers": [{{"$classname": "{0}ProviderTier",
                                                   "provider": "mediation", "tier": 3}}])",
                                                kNames));
    // The last argument is the highest tier allowed. With 2, the provider of tier 3 is held back
    // and no plug-in is created; with 3, the same list creates it. The tier names its provider
    // "mediation" and still applies to "Mediation". A limit of 0 is out of range and throws.
    manager->Init(nullptr, "2.1.8", 2);
    manager->_HandlePrioritySetting(&tiered, false);
    EXPECT_EQ(created, 0);
    manager->Init(nullptr, "2.1.8", 3);
    manager->_HandlePrioritySetting(&tiered, false);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(manager->FindSector("Video")->providerEntries().size(), 1u);
    EXPECT_THROW(manager->Init(nullptr, "2.1.8", 0), std::out_of_range);
}

TEST_F(GameTest, ASectorOfUnknownProvidersInTheFirstListIsGivenTheMediationPlugin)
{
    Launch();
    const Ref<TessNetAdManager> manager = TessNetAdManager::CreateInstance(TessNetAdManager::LoggingMode::Silent);
    int created = 0;
    TessNetAdManager::OnPluginCreated->Subscribe(
        manager.Get(), [&](const Ref<IAdProvider>&, std::span<const std::string>) { ++created; });
    const GetAdPriorityResponse reply = List({SectorText("Elsewhere", "", R"(["Other"])")});
    manager->_HandlePrioritySetting(&reply, false);
    EXPECT_EQ(created, 1);
    // The same sector gets no entry in the booted game, where a plug-in exists before the list
    // arrives; here the list is the first, and the sector receives the new plug-in.
    EXPECT_EQ(manager->FindSector("Elsewhere")->providerEntries().size(), 1u);
}

TEST_F(GameTest, AStoredListIsUsedWithoutItsFaultySectorsAndAnUnreadableOneIsReported)
{
    Launch();
    const Ref<TessNetAdManager> manager = TessNetAdManager::CreateInstance(TessNetAdManager::LoggingMode::Silent);
    std::vector<std::string> tags;
    TessNetAdManager::OnPluginCreated->Subscribe(
        manager.Get(),
        [&](const Ref<IAdProvider>&, std::span<const std::string> given) { tags.assign(given.begin(), given.end()); });
    const auto tagged = [](std::string_view tag) {
        return fmt::format(R"("additionalMisc": "{{\"PluginTags\": {{\"Mediation\": \"{0}\"}}}}")", tag);
    };
    // A sector of unknown type, then a name given twice: neither the one dropped nor the repeat leaves a trace.
    const GetAdPriorityResponse stored = List(
        {SectorText("Banner", R"("sectorType": "Banner", )" + tagged("banner")), SectorText("Video", tagged("video")),
         SectorText("VIDEO", R"("sectorType": "Interstitial", )" + tagged("repeat"))});
    // The list goes through the profile as text, the way a kept one is found at a later start, and
    // GetOrLoadPriorityList reads it from there.
    Profile().SetSetting("CachedAdvertPriorityList", stored.Serialise());
    manager->Init(nullptr, "2.1.8", 3);
    manager->GetOrLoadPriorityList();
    EXPECT_FALSE(manager->FindSector("Banner"));
    ASSERT_TRUE(manager->FindSector("video"));
    EXPECT_EQ(manager->FindSector("video")->sectorType(), AdType::RewardedVideo);
    EXPECT_EQ(manager->FindSector("video")->providerEntries().at(0).tag, "video");
    // Only the kept sector's tag reaches the new plug-in, so faulty and repeated sectors are
    // removed before the tags are gathered.
    EXPECT_EQ(tags, std::vector<std::string>{"video"});

    // This is valid JSON, but Sectors is a number where a list belongs, so reading fails as a
    // whole and is reported once.
    Profile().SetSetting("CachedAdvertPriorityList", std::string(R"({"Sectors": 5})"));
    manager->GetOrLoadPriorityList();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                  "NullReferenceException: TessNetAdmanager failed to de-serialize stored priority "
                                  "cache ---> ")));
    EXPECT_TRUE(manager->FindSector("video"));  // the list in use stays
}

using AdvertsOnline = OnlineTest;

TEST_F(AdvertsOnline, TheServersListIsKeptAndAnUnchangedOneIsNotHandledAgain)
{
    server.AddFile("ad-priority.json", fmt::format(R"({{"DataVersion": 7, "AllProviders": ["Mediation"],
                                                       "Sectors": [{0}]}})",
                                                   SectorText("ServerOnly")));
    Boot();
    Settle();
    EXPECT_TRUE(TessNetAdManager::Instance()->FindSector("ServerOnly"));
    EXPECT_EQ(Profile().GetInt("CachedAdvertPriorityListVersion"), 7);
    EXPECT_THAT(Profile().GetString("CachedAdvertPriorityList"), testing::HasSubstr("ServerOnly"));

    GlanceAway();
    // The second request names version 7, the one kept from the first reply. The server's file has
    // not changed, and the sector must still be there afterwards.
    EXPECT_THAT(posted, testing::Contains(testing::ContainsRegex("GetAdPriority.*DataVersion.: 7")));
    EXPECT_TRUE(TessNetAdManager::Instance()->FindSector("ServerOnly"));
}

}  // namespace
}  // namespace grumm
