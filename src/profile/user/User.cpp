#include "profile/user/User.h"

#include "TessNet/client/TessNetterManager.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "base/performance/PerformanceDetector.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/library/CraftingManager.h"
#include "crafting/library/PendingCraftable.h"
#include "crafting/library/RecipeBook.h"
#include "debugconsole/Starwick.h"
#include "debugconsole/StarwickLogHandler.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/hero/GrummController.h"
#include "metagame/daily/DailyRewardPopup.h"
#include "metagame/hunts/Hunt.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/results/ScoreEndFlow.h"
#include "presentation/characters/CharacterManager.h"
#include "profile/accounts/SwitchFacebookAccountOperation.h"
#include "profile/settings/PrefsAdaptors.h"
#include "profile/settings/SettingKeys.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/cloud/CloudConflictScreen.h"
#include "ui/screens/cloud/CloudNotices.h"

namespace grumm {

DESCRIBE(User) {}

namespace {

constexpr int kStartingBoosts = 3;

// Two keys of the cloud that no version ever wrote: they are copied from older saves only if some save holds them.
constexpr Setting<bool> kDailyRewardCollected{"DailyRewardCollected", false, Kept::Cloud};
constexpr Setting<bool> kTokenTutorial{"TutorialToken", false, Kept::Cloud};

// What older versions kept on the device alone. It serves their migration, and is no list of all cloud keys.
std::vector<CloudPref> CloudPrefList()
{
    using namespace keys;
    // clang-format off
    return {
        kBlindAmbition, kGatorBully, kExplorerExtraordinaire, kGrummlinaRuns, kGrummRuns, kRapidAndRaging,
        kStarSalesman, kTrainChickenMaster, kWitchWrangler, kBestScore, kBossCount, kCoins, kGems, kDailyRewardDay,
        kDailyRewardDayOfYear, kDailyWordDay, kDailyWordProgress, kDailyWordStreak, kDailyWordFallback, kLastBossDay,
        kMissionLevel, kMissionScore, kMissionsComplete, kMissionSpeedLevel, kCharacter, kScoreProgressLevel,
        kScoreProgress, kLastFacebookDay, kNumberOfRuns, kUpgradeLevel("DoubleJump"), kUpgradeLevel("Invincibility"),
        kUpgradeLevel("Magnet"), kUpgradeLevel("Zuzezazidov"), kHuntWeeksComplete,
        kOwnedItems, kDailyWord, kTrolley, kOutfit, kMissionsOutstanding, kMissionGroup(0), kMissionGroup(1),
        kMissionGroup(2), kActiveHunt,
        kBossUnlocked, kDailyRewardCollected, kDailyWordLastComplete, kFacebookLoggedIn, kBossTutorial,
        kTutorialComplete, kTokenTutorial, kLoggedFacebookConnect, kFacebookRewardReceived,
        kDailyWordExpiry, kDailyWordLastCompleteTime, kFirstPlayedDate};
    // clang-format on
}

std::vector<int> ParseOwnedItems(std::string_view text)
{
    const Json document = Json::Parse(text).value_or(Json());
    std::vector<int> ids;
    if (!document["Items"].IsArray()) {
        if (!text.empty())
            Log::Warning("[User] OwnedItems holds no list of items.");
        return ids;
    }
    for (const Json& item : document["Items"].AsArray()) {
        if (const std::optional<int> id = ParseInt(item.IsString() ? item.AsString() : item.Dump()))
            ids.push_back(*id);
        else
            Log::Warning("[User] Skipping an owned item that is no id: " + item.Dump());
    }
    return ids;
}

// Flags that only ever turn true, such as the sign-in gift's: a true one survives whichever save the player keeps, so
// that the account is not given the gift again.
constexpr Setting<bool> kOneWayFlags[] = {keys::kFacebookRewardReceived};

bool IsFlagSet(const CloudDocument& document, std::string_view key)
{
    const SettingValue* value = document.Content ? document.Content->Find(key) : nullptr;
    const bool* flag = value ? value->As<bool>() : nullptr;
    return flag && *flag;
}

// More of anything than a player could gather: a cloud's document that holds more is no player's.
constexpr int64_t kPlenty = 999'999'999;

int64_t Plenty(std::string_view /*key*/)
{
    return kPlenty;
}

// The points kept towards the next mission level stay below what a level takes.
int64_t MostMissionPoints(std::string_view /*key*/)
{
    const Ref<MissionManager> missions = MissionManager::Instance();
    return missions && GrummController::Instance() ? missions->MostPointsForALevel() : kPlenty;
}

int64_t HighestMissionLevel(std::string_view /*key*/)
{
    const Ref<GrummController> hero = GrummController::Instance();
    return hero ? hero->m_maxScoreMultiplier : kPlenty;
}

// The highest level that the store sells of the upgrade that the key names.
int64_t HighestUpgrade(std::string_view key)
{
    const Ref<StoreManager> store = StoreManager::Instance();
    const StoreFrontPtr front = store ? store->GetStoreFront("Upgrades") : nullptr;
    int highest = 0;
    for (const StoreItemPtr& item : front ? front->Items : std::vector<StoreItemPtr>()) {
        const auto* upgrade = item->Rewards.empty()
                                  ? nullptr
                                  : dynamic_cast<const TessNetClient::GrummRumble2::StoreItems::GenericUpgrade*>(
                                        item->Rewards.front().get());
        if (upgrade && keys::kUpgradeLevel(item->Name).m_Key == key)
            highest = std::max(highest, upgrade->Level);
    }
    return highest > 0 ? highest : kPlenty;
}

// A day of the year, as the calendar counts them from 1; what has not yet been on a day reads as 0, or -1.
int64_t LastDayOfYear(std::string_view /*key*/)
{
    return 366;
}

int64_t LastRewardDay(std::string_view /*key*/)
{
    return DailyRewardPopup::kLastDay;
}

int64_t LongestWord(std::string_view /*key*/)
{
    return LetterPickupManager::kLongestWord;
}

int64_t LastFallbackWord(std::string_view /*key*/)
{
    return int64_t(GRR2GlobalConfig::DailyWordFallbacks.size()) - 1;
}

int64_t LastCharacter(std::string_view /*key*/)
{
    return CharacterManager::kCharacterCount - 1;
}

// A moment, in milliseconds since 1970, that a device may have written by now. Two days' leeway cover a word's expiry,
// which is at most its day's end in the player's time zone, and a device whose clock runs ahead of this one's.
int64_t SoonAfterNow(std::string_view /*key*/)
{
    constexpr int64_t kLeeway = 2 * 86'400'000;
    return DateTime::UtcNow().ToEpochMilliseconds() + kLeeway;
}

// A key that the cloud keeps, by its declaration: one setting, or every setting of a family. A device writes a whole
// number as an int, or as an int64_t where it is `wide`.
struct CloudKey {
    std::string_view key;  // a family's prefix where `isFamily`
    bool isFamily = false;
    bool wide = false;

    template <class T>
    constexpr CloudKey(const Setting<T>& setting) : key(setting.m_Key), wide(std::is_same_v<T, int64_t>)
    {
    }
    template <class T>
    constexpr CloudKey(const SettingFamily<T>& family)
        : key(family.m_Prefix), isFamily(true), wide(std::is_same_v<T, int64_t>)
    {
    }

    bool Covers(std::string_view other) const { return isFamily ? other.starts_with(key) : other == key; }
};

// What a player can have of each number that the cloud keeps.
struct CountRange {
    CloudKey key;
    int64_t least;
    int64_t (*most)(std::string_view key);
};

constexpr CountRange kCloudCounts[] = {
    {keys::kCoins, 0, Plenty},
    {keys::kGems, 0, Plenty},
    {keys::kBestScore, 0, Plenty},
    {keys::kNumberOfRuns, 0, Plenty},
    {keys::kFirstPlayedDate, 0, SoonAfterNow},
    {keys::kMissionLevel, 1, HighestMissionLevel},
    {keys::kMissionScore, 0, MostMissionPoints},
    {keys::kMissionsComplete, 0, Plenty},
    {keys::kMissionSpeedLevel, 0, Plenty},
    {keys::kScoreProgressLevel, 0, Plenty},
    {keys::kScoreProgress, 0, Plenty},
    {keys::kBossCount, 0, Plenty},
    {keys::kLastBossDay, -1, LastDayOfYear},
    {keys::kLastFacebookDay, -1, LastDayOfYear},
    {keys::kDailyWordDay, 0, LastDayOfYear},
    {keys::kDailyWordExpiry, 0, SoonAfterNow},
    {keys::kDailyWordProgress, 0, LongestWord},
    {keys::kDailyWordStreak, 0, Plenty},
    {keys::kDailyWordFallback, 0, LastFallbackWord},
    {keys::kDailyWordLastCompleteTime, 0, SoonAfterNow},
    {keys::kDailyRewardDayOfYear, 0, LastDayOfYear},
    {keys::kDailyRewardDay, 0, LastRewardDay},
    {keys::kHuntWeeksComplete, 0, Plenty},
    {keys::kCharacter, 0, LastCharacter},
    {keys::kBoosts, 0, Plenty},
    {keys::kUpgradeLevel, 0, HighestUpgrade},
    {keys::kCharacterTokens, 0, Plenty},
    {keys::kTokenCount, 0, Plenty},
    {keys::kAchievementProgress, 0, Plenty},
    // the minerals and power-ups of the crafting inventory, and the tutorial's stage
    {Quillwort::Crafting::CraftingManager::kInventoryCount, 0, Plenty},
};

std::optional<int64_t> WholeNumber(const SettingValue& value, bool wide)
{
    if (const int32_t* small = value.As<int32_t>(); small && !wide)
        return *small;
    if (const int64_t* large = value.As<int64_t>(); large && wide)
        return *large;
    return std::nullopt;
}

// The flags that the cloud keeps: a device writes each as a flag alone.
constexpr CloudKey kCloudFlags[] = {
    keys::kTutorialComplete,       keys::kBossTutorial,
    keys::kBossUnlocked,           keys::kDailyWordLastComplete,
    keys::kFacebookLoggedIn,       keys::kLoggedFacebookConnect,
    keys::kFacebookRewardReceived, keys::kCraftingTutorialComplete,
    kDailyRewardCollected,         kTokenTutorial,
    keys::kTokenTutorialShown,     Quillwort::Crafting::CraftingManager::kRecipeCrafted,
    keys::kDiscoveredRecipe,
};

// What a value of the cloud's document is, for a line that says why it is left out.
std::string_view KindOf(const SettingValue& value)
{
    constexpr std::string_view kKinds[] = {"nothing",  "a flag",   "a whole number", "a long whole number",
                                           "a number", "a number", "a text",         "a list",
                                           "a map",    "a record"};
    static_assert(std::size(kKinds) == std::variant_size_v<SettingValue::variant>);
    return kKinds[value.index()];
}

std::string OfAnotherKind(std::string_view key, const SettingValue& value, std::string_view kept)
{
    return Format("{0} is {1}, but is kept as {2}", key, KindOf(value), kept);
}

// Owned items are a list of store items' ids: anything else would read as owning nothing.
std::string UnlistedItems(std::string_view text)
{
    const std::optional<Json> saved = Json::Parse(text);
    const Json* items = saved && saved->IsObject() ? saved->Find("Items") : nullptr;
    if (text.empty())
        return {};
    if (!items || !items->IsArray())
        return "it holds no list of items";
    for (const Json& item : items->AsArray()) {
        if (!item.IsInteger() && !(item.IsString() && ParseInt(item.AsString())))
            return "one of its items is no id";
    }
    return {};
}

std::string UnspellableWord(std::string_view word)
{
    return word.empty() ? std::string() : LetterPickupManager::Unspellable(word);
}

// A craft is under way only for a timed recipe of the book, and no more of them at once than the cap lets begin; each
// is due within its recipe's time of now.
std::string UnfitPendingCrafts(std::string_view text)
{
    using namespace Quillwort::Crafting;
    const Ref<GrummCraftingManager> crafting = GrummCraftingManager::Instance();
    const std::optional<Json> saved = Json::Parse(text);
    if (text.empty() || !crafting)
        return {};
    if (!saved || !saved->IsArray())
        return "it holds no list of crafts";
    if (std::ssize(saved->AsArray()) > crafting->MaxConcurrentCrafts())
        return Format("it holds {0} crafts, but at most {1} are under way at once", saved->AsArray().size(),
                      crafting->MaxConcurrentCrafts());
    for (const Json& element : saved->AsArray()) {
        const std::optional<PendingCraftable> craft = PendingCraftable::Deserialize(element);
        const auto found = craft ? crafting->Recipes()->FindRecipeByName(craft->RecipeName) : std::nullopt;
        if (!found || !found->Recipe || found->Recipe->CraftingTimeSeconds <= 0)
            return "it holds a craft of no timed recipe";
        const int64_t latest = SoonAfterNow({}) + int64_t{found->Recipe->CraftingTimeSeconds} * 1000;
        if (craft->CompletesTimeStamp < 0 || craft->CompletesTimeStamp > latest)
            return Format("its craft of {0} is due at {1}, but must be by {2}", craft->RecipeName,
                          craft->CompletesTimeStamp, latest);
    }
    return {};
}

std::string UnfitMissionGroup(std::string_view text)
{
    const Ref<MissionManager> missions = MissionManager::Instance();
    return missions ? missions->SavedGroupProblem(text) : std::string();
}

// A save is written against the server that keeps it; another server's name would have its progress wiped as this
// device next starts, as though it had changed servers.
std::string OtherServer(std::string_view name)
{
    const std::string here = TessNetterManager::Instance()->ServerType();
    return name.empty() || name == here ? std::string() : Format("it names another server than {0}", here);
}

// What a player can have of each text that the cloud keeps, where another would pay, stick or wipe.
struct TextRule {
    CloudKey key;
    std::string (*problem)(std::string_view text);
};

constexpr TextRule kCloudTexts[] = {
    {keys::kPreviousServer, OtherServer},
    {keys::kDailyWord, UnspellableWord},
    {Quillwort::Crafting::CraftingManager::kPendingCraftables, UnfitPendingCrafts},
    {keys::kActiveHunt, Hunt::SavedProblem},
    {keys::kMissionGroup, UnfitMissionGroup},
    {keys::kOwnedItems, UnlistedItems},
    // Free texts, which pay nothing: the name of an outfit or a trolley that the device lacks wears the default, the
    // missions completed in the last run are never credited from their list, and the recipes seen only light a badge.
    {keys::kOutfit, nullptr},
    {keys::kTrolley, nullptr},
    {keys::kMissionsOutstanding, nullptr},
    {keys::kNewRecipes, nullptr},
};

}  // namespace

void User::OnCreated()
{
    Super::OnCreated();
    if (Instance() == this)
        Initialise(std::make_shared<StarwickLogHandler>(), std::make_shared<ProfilePrefsAdaptor>(), std::nullopt);
}

void User::OnFirstFrame()
{
    if (const auto detector = PerformanceDetector::Instance())
        detector->onProfileSettingChanged.Subscribe(
            this, [this](const Setting<int>& setting, int value) { Set(setting, value); });
}

bool User::IsSavingEnabled() const
{
    const Ref<PauseMenu> pauseMenu = PauseMenu::Instance();
    if (!pauseMenu || pauseMenu->IsScreenActive())
        return true;
    const Ref<GameController> game = GameController::Instance();
    return !game || (!game->IsInRun() && game->state() != GameController::State::CloudSyncing);
}

void User::OnLoadedNewLocalDataStructureVersion(int previousVersion)
{
    if (previousVersion >= LocalDataStructureVersion())
        return;
    Delete(keys::kCachedGenericConfiguration);
    if (previousVersion <= 3) {
        if (Has(keys::kFacebookLoggedIn))
            Set(keys::kFacebookRewardReceived, true);
        Log::Info("[User] Previous account version was <=3 so forcing all settings to the cloud.");
    }
    ForceSettingCloud(CloudPrefList());
}

void User::OnLoadedFreshInstall()
{
    for (const Setting<int>& boosts : {keys::kBoostStarts, keys::kScoreBoosts}) {
        if (!Find(boosts))
            Set(boosts, kStartingBoosts);
    }
}

void User::HandleCloudAction()
{
    // What the cloud brought would replace the settings before the score page has written the run into them.
    const Ref<GameController> game = GameController::Instance();
    const Ref<ScoreEndFlow> scorePage = ScoreEndFlow::Instance();
    if (game && game->state() == GameController::State::Result && scorePage && !scorePage->HasRecordedRun())
        return;
    if (CloudActionRequired() == eCloudActionRequired::ProcessDownloadedDataPending)
        ProcessDownloadedData();
    switch (CloudActionRequired()) {
    case eCloudActionRequired::DownloadedDataReady: CloudSyncRequiredScreen::Instance()->ShowMenu(); break;
    case eCloudActionRequired::NotifyClientUpdateRequired:
        CloudClientUpdateRequiredScreen::Instance()->ShowMenu();
        break;
    case eCloudActionRequired::ConflictResolution:
        if (const auto screen = CloudConflictScreen::Instance(); screen->IsInitialisedCorrectly())
            screen->ShowMenu();
        break;
    default: break;
    }
}

void User::Cloud_OnConflictOccurred(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                                    AcceptDocument accept)
{
    accept = [self = Ref<User>(this), local, remote, accept = std::move(accept)](const Shared<CloudDocument>& chosen) {
        if (self && chosen && local && remote)
            self->KeepOneWayFlags(chosen == remote ? *local : *remote, *chosen, chosen != remote);
        accept(chosen);
    };
    if (local->Content->contains(keys::kTutorialComplete.m_Key)) {
        Log("[User] Showing conflict screen");
        if (const auto screen = CloudConflictScreen::Instance())
            screen->Initialise(local, remote, std::move(accept));
        return;
    }
    Log::Info("[User] This device is not past the tutorial, so the cloud's data wins the conflict.");
    LogMetricCloudDataUsed();
    MetricsManager::LogEventWithParameters("CloudData Restored");
    accept(remote);
}

std::string User::CloudValueProblem(std::string_view key, const SettingValue& value) const
{
    // A null stands for a value that is not there.
    if (value.IsNull())
        return {};
    const auto covers = [key](const auto& row) { return row.key.Covers(key); };
    if (std::ranges::any_of(kCloudFlags, [key](const CloudKey& flag) { return flag.Covers(key); }))
        return value.As<bool>() ? std::string() : OfAnotherKind(key, value, "a flag");
    if (const auto rule = std::ranges::find_if(kCloudTexts, covers); rule != std::end(kCloudTexts)) {
        const std::string* text = value.As<std::string>();
        if (!text)
            return OfAnotherKind(key, value, "a text");
        const std::string problem = rule->problem ? rule->problem(*text) : std::string();
        // The text itself stays out of the line: it is the server's, and may be of any length.
        return problem.empty() ? problem : Format("{0} is unfit: {1}", key, problem);
    }
    const auto range = std::ranges::find_if(kCloudCounts, covers);
    if (range == std::end(kCloudCounts))
        return {};
    const std::optional<int64_t> number = WholeNumber(value, range->key.wide);
    if (!number)
        return OfAnotherKind(key, value, range->key.wide ? "a long whole number" : "a whole number");
    const int64_t most = range->most(key);
    if (range->least <= *number && *number <= most)
        return {};
    return Format("{0} is {1}, but must lie in {2} to {3}", key, *number, range->least, most);
}

void User::KeepOneWayFlags(const CloudDocument& dropped, CloudDocument& kept, bool keptIsLocal)
{
    for (const Setting<bool>& flag : kOneWayFlags) {
        const std::string_view key = flag.m_Key;
        if (!IsFlagSet(dropped, key) || IsFlagSet(kept, key))
            continue;
        Log(Format("{0} stays set from the save that was not kept.", key));
        // A kept device save is uploaded next, so the profile writes the flag into it; a kept cloud save is adopted
        // as it stands, so the flag goes into its content.
        if (keptIsLocal)
            Set(flag, true);
        else if (kept.Content)
            (*kept.Content)[std::string(key)] = true;
    }
}

void User::LogMetricCloudDataUsed()
{
    if (Increment(keys::kCloudLoggedUsage) == 1)
        MetricsManager::LogEventWithParameters("CloudData unique device");
}

void User::Cloud_OnClientUpgradeRequired()
{
    const auto screen = CloudClientUpdateRequiredScreen::Instance();
    if (screen->HasShownRecently()) {
        Cloud_OnClientUpgradeAcknowledged();
        Starwick::Log("[User] Cloud_OnClientUpgradeRequired skipped showing message, as have shown one recently.");
        return;
    }
    screen->OnScreenDismissed.UnsubscribeAll(this);
    screen->OnScreenDismissed.Subscribe(this, &User::Cloud_OnClientUpgradeAcknowledged);
}

void User::Cloud_OnClientUpgradeAcknowledged()
{
    CloudClientUpdateRequiredScreen::Instance()->OnScreenDismissed.UnsubscribeAll(this);
    Cloud_OnRequireUpdateNotified();
}

void User::Cloud_OnDataDownloaded()
{
    Log("[User] Cloud_OnDataDownloaded");
    m_PurchaseList.reset();
    OnCloudDataDownloaded.Raise();
}

void User::Cloud_OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store)
{
    if (OnDataRequiresUpgrade.HasHandlers())
        OnDataRequiresUpgrade.Raise(savedVersion, content, store);
    else
        store(content);
}

User::~User() = default;

void User::BeginSwitchFacebookAccount(Ref<FacebookLoginManager> lFacebookLoginMgr,
                                      std::function<void()> lContinueWithFacebookLoginAction,
                                      std::function<void(const Shared<TessNetError>&)> lOnComplete)
{
    Log("[User] BeginSwitchFacebookAccount");
    const Ref<User> self(this);
    auto upgrade = [self](int version, CloudContent content, StoreUpgradedContent store) {
        if (self)
            self->Cloud_OnDataRequiresUpgrade(version, std::move(content), std::move(store));
    };
    auto error = [self](const Shared<TessNetError>& failure) {
        if (self)
            self->Cloud_OnSynchronisationError(failure);
    };
    auto complete = [self, lOnComplete](const Shared<TessNetError>& failure) {
        if (self)
            self->m_FinishedResetOperation = std::move(self->m_CurrentResetOperation);
        if (lOnComplete)
            lOnComplete(failure);
    };
    m_CurrentResetOperation = std::make_unique<SwitchFacebookAccountOperation>(
        std::move(lFacebookLoginMgr), std::move(lContinueWithFacebookLoginAction), upgrade, error, complete);
    m_CurrentResetOperation->Begin();
}

std::vector<int>& User::GetPurchases()
{
    if (!m_PurchaseList)
        m_PurchaseList = ParseOwnedItems(Get(keys::kOwnedItems));
    return *m_PurchaseList;
}

bool User::CheckPurchase(int id)
{
    const std::vector<int>& owned = GetPurchases();
    return id != 0 && std::ranges::find(owned, id) != owned.end();
}

bool User::CheckPurchase(std::string_view name)
{
    const StoreItemPtr item = StoreManager::Instance()->GetStoreItem(name);
    return item && CheckPurchase(item->ItemId);
}

bool User::Purchase(int id)
{
    if (CheckPurchase(id))
        return false;
    std::vector<int>& owned = GetPurchases();
    owned.push_back(id);
    const Json items = Json::Array(Json::Elements(owned.begin(), owned.end()));
    Set(keys::kOwnedItems, Json::Object({{"Items", items}}).Dump());
    return false;
}

}  // namespace grumm
