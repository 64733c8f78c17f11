/*
 * Ties the player's saved settings to the cloud synchronisation that the base class drives. The
 * base calls the overrides here when an older save loads, a document arrives or two saves
 * conflict; they migrate keys, judge values and prepare the screen that a decision needs.
 * HandleCloudAction is the other half: screens poll it, and it shows the prepared screen once the
 * player may be interrupted. Owned store items live as JSON text in one setting, with a parsed
 * copy in m_PurchaseList that must be dropped whenever a download replaces the settings.
 */
#include "profile/user/User.h"

#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "base/performance/PerformanceDetector.h"
#include "debugconsole/Starwick.h"
#include "debugconsole/StarwickLogHandler.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "metagame/results/ScoreEndFlow.h"
#include "profile/accounts/SwitchFacebookAccountOperation.h"
#include "profile/settings/PrefsAdaptors.h"
#include "profile/settings/SettingKeys.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/cloud/CloudConflictScreen.h"
#include "ui/screens/cloud/CloudNotices.h"

namespace grumm {

DESCRIBE(User) {}

namespace {

constexpr int kStartingBoosts = 3;

// What older versions kept on the device alone. It serves their migration, and is no list of all cloud keys.
std::vector<CloudPref> CloudPrefList()
{
    using namespace keys;
    // Two of them were never written by any version, and are copied only if some save holds them.
    constexpr Setting<bool> kDailyRewardCollected{"DailyRewardCollected", false, Kept::Cloud};
    constexpr Setting<bool> kTokenTutorial{"TutorialToken", false, Kept::Cloud};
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

// Reads the ids from text such as {"Items":[12,"7","x"]}: 12 and "7" are taken, "x" is logged and
// skipped, so one bad entry does not cost the player the rest.
std::vector<int> ParseOwnedItems(std::string_view text)
{
    // Text that does not parse becomes an empty document, which then fails the same test as one
    // without a list.
    const Json document = Json::Parse(text).value_or(Json());
    std::vector<int> ids;
    if (!document["Items"].IsArray()) {
        // Empty text just means that nothing was bought yet, so it earns no warning.
        if (!text.empty())
            Log::Warning("[User] OwnedItems holds no list of items.");
        return ids;
    }
    for (const Json& item : document["Items"].AsArray()) {
        // A number is turned back into text first, so that one ParseInt serves both ways of
        // writing an id.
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
    // Missing content, a missing key and a value that is not a bool all count as unset.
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

int64_t HighestMissionLevel(std::string_view /*key*/)
{
    // Without the hero there is no limit to compare with, so the level is held to the general
    // ceiling rather than refused.
    const Ref<GrummController> hero = GrummController::Instance();
    return hero ? hero->m_maxScoreMultiplier : kPlenty;
}

// The highest level that the store sells of the upgrade that the key names.
int64_t HighestUpgrade(std::string_view key)
{
    const Ref<StoreManager> store = StoreManager::Instance();
    const StoreFrontPtr front = store ? store->GetStoreFront("Upgrades") : nullptr;
    // Each level of an upgrade is its own store item under the same name, so the limit is the
    // maximum over the matches: items "Magnet" of levels 1, 2 and 3 give 3 for "Upgrade_Magnet".
    int highest = 0;
    for (const StoreItemPtr& item : front ? front->Items : std::vector<StoreItemPtr>()) {
        const auto* upgrade = item->Rewards.empty()
                                  ? nullptr
                                  : dynamic_cast<const TessNetClient::GrummRumble2::StoreItems::GenericUpgrade*>(
                                        item->Rewards.front().get());
        if (upgrade && "Upgrade_" + item->Name == key)
            highest = std::max(highest, upgrade->Level);
    }
    // No store, no such front or no matching item leaves 0 here. Returning that would refuse every
    // upgrade the player has, so the general ceiling takes its place.
    return highest > 0 ? highest : kPlenty;
}

// What a player can have of each count that the cloud keeps. A key that ends in '*' stands for every key that begins
// so.
struct CountRange {
    std::string_view key;
    int64_t least;
    // A function and not a number, because the table is constant while some limits are known only
    // once the hero or the store exists.
    int64_t (*most)(std::string_view key);

    bool Covers(std::string_view other) const
    {
        // "Boost_*" loses its star and covers whatever starts with "Boost_"; a key without a star
        // must match whole.
        return key.ends_with('*') ? other.starts_with(key.substr(0, key.size() - 1)) : other == key;
    }
};

// The first row that covers a key decides, so a narrower row has to stand above a wider one that
// also covers it. A count without a row is not checked at all.
constexpr CountRange kCloudCounts[] = {
    {"Currency_Coins", 0, Plenty},
    {"Currency_Gems", 0, Plenty},
    {"BestScore", 0, Plenty},
    {"NumberOfRuns", 0, Plenty},
    {"MissionLevel", 1, HighestMissionLevel},
    {"MissionManager_CurrentScore", 0, Plenty},
    {"MissionManager_CompleteCount", 0, Plenty},
    {"ScoreProgress.Level", 0, Plenty},
    {"ScoreProgress.Score", 0, Plenty},
    {"Boss_Count", 0, Plenty},
    {"WeeklyHunt.WeeksCompleteEver", 0, Plenty},
    {"Boost_*", 0, Plenty},
    {"Upgrade_*", 0, HighestUpgrade},
    {"A_*", 0, Plenty},
    {"Crafting_*", 0, Plenty},  // the minerals and power-ups of the crafting inventory, and the tutorial's stage
};

// Counts are stored in either width, and both widen to 64 bits for the comparison. Other types
// give nothing, which exempts them from the range check.
std::optional<int64_t> WholeNumber(const SettingValue& value)
{
    if (const int32_t* small = value.As<int32_t>())
        return *small;
    if (const int64_t* large = value.As<int64_t>())
        return *large;
    return std::nullopt;
}

}  // namespace

void User::OnCreated()
{
    Super::OnCreated();
    // Only the object that is the shared instance loads the profile; a second one stays
    // uninitialised.
    if (Instance() == this)
        Initialise(std::make_shared<StarwickLogHandler>(), std::make_shared<ProfilePrefsAdaptor>(), std::nullopt);
}

void User::OnFirstFrame()
{
    // The profile is created before the other managers, so the subscription waits for the first
    // frame, when the detector can be there.
    if (const auto detector = PerformanceDetector::Instance())
        detector->onProfileSettingChanged.Subscribe(
            this, [this](const Setting<int>& setting, int value) { Set(setting, value); });
}

bool User::IsSavingEnabled() const
{
    const Ref<PauseMenu> pauseMenu = PauseMenu::Instance();
    // An open pause menu allows saving before the run is even looked at, because a paused run
    // still counts as a run below.
    if (!pauseMenu || pauseMenu->IsScreenActive())
        return true;
    const Ref<GameController> game = GameController::Instance();
    return !game || (!game->IsInRun() && game->state() != GameController::State::CloudSyncing);
}

void User::OnLoadedNewLocalDataStructureVersion(int previousVersion)
{
    if (previousVersion >= LocalDataStructureVersion())
        return;
    // The steps below run for each older version: coming from 4 skips only the block for 3 and
    // earlier.
    Delete(keys::kCachedGenericConfiguration);
    if (previousVersion <= 3) {
        // Those saves get the gift's flag from the login key. It has to be set before
        // ForceSettingCloud, whose list includes the flag, so that it goes to the cloud with the
        // rest.
        if (Has(keys::kFacebookLoggedIn))
            Set(keys::kFacebookRewardReceived, true);
        Log::Info("[User] Previous account version was <=3 so forcing all settings to the cloud.");
    }
    ForceSettingCloud(CloudPrefList());
}

void User::OnLoadedFreshInstall()
{
    for (const Setting<int>& boosts : {keys::kBoostStarts, keys::kScoreBoosts}) {
        // Only an absent count is filled in, so a stored 0 stays 0 and boosts already spent are
        // not handed out again.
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
    // This may change what is required, so the switch below asks again instead of reusing the
    // answer; a screen can then open in the same frame.
    if (CloudActionRequired() == eCloudActionRequired::ProcessDownloadedDataPending)
        ProcessDownloadedData();
    switch (CloudActionRequired()) {
    case eCloudActionRequired::DownloadedDataReady: CloudSyncRequiredScreen::Instance()->ShowMenu(); break;
    case eCloudActionRequired::NotifyClientUpdateRequired:
        CloudClientUpdateRequiredScreen::Instance()->ShowMenu();
        break;
    case eCloudActionRequired::ConflictResolution:
        // Cloud_OnConflictOccurred gives the screen its two documents. Until it has them nothing
        // is shown, and a later call tries again.
        if (const auto screen = CloudConflictScreen::Instance(); screen->IsInitialisedCorrectly())
            screen->ShowMenu();
        break;
    default: break;
    }
}

void User::Cloud_OnConflictOccurred(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                                    AcceptDocument accept)
{
    // Wraps the callback before either path below can use it, so the one-way flags are carried
    // over whether the player chooses or the cloud wins outright. The dropped save is whichever of
    // the two was not chosen, and the flags must be in place before accept goes on with the kept
    // one.
    accept = [self = Ref<User>(this), local, remote, accept = std::move(accept)](const Shared<CloudDocument>& chosen) {
        if (self && chosen && local && remote)
            self->KeepOneWayFlags(chosen == remote ? *local : *remote, *chosen, chosen != remote);
        accept(chosen);
    };
    // The presence of the key decides, not its value. With it the answer waits for the player;
    // without it the device has little to lose and the cloud is accepted at once.
    if (local->Content->contains("TutorialComplete")) {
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

// An empty result means that the value is acceptable. With a highest level of 10, a "MissionLevel"
// of 0 gives "MissionLevel is 0, but must lie in 1 to 10", while 1 and 10 both pass.
std::string User::CloudValueProblem(std::string_view key, const SettingValue& value) const
{
    const auto range = std::ranges::find_if(kCloudCounts, [&](const CountRange& row) { return row.Covers(key); });
    const std::optional<int64_t> number = WholeNumber(value);
    if (range == std::end(kCloudCounts) || !number)
        return {};
    const int64_t most = range->most(key);
    if (range->least <= *number && *number <= most)
        return {};
    return Format("{0} is {1}, but must lie in {2} to {3}", key, *number, range->least, most);
}

void User::KeepOneWayFlags(const CloudDocument& dropped, CloudDocument& kept, bool keptIsLocal)
{
    for (const Setting<bool>& flag : kOneWayFlags) {
        const std::string_view key = flag.m_Key;
        // There is work only if the dropped save has the flag and the kept one lacks it; any other
        // pairing already ends with the right value.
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
    // The count is itself a setting, so the event goes out at the first use and not at the later
    // ones, where Increment gives 2, 3 and so on.
    if (Increment(keys::kCloudLoggedUsage) == 1)
        MetricsManager::LogEventWithParameters("CloudData unique device");
}

void User::Cloud_OnClientUpgradeRequired()
{
    const auto screen = CloudClientUpdateRequiredScreen::Instance();
    // The synchronisation waits for an acknowledgement, so skipping the message must still give
    // one.
    if (screen->HasShownRecently()) {
        Cloud_OnClientUpgradeAcknowledged();
        Starwick::Log("[User] Cloud_OnClientUpgradeRequired skipped showing message, as have shown one recently.");
        return;
    }
    // Clearing first keeps a repeated request from leaving two subscriptions, which would
    // acknowledge one dismissal twice. The screen itself is opened by HandleCloudAction.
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
    // Must come before the event: a handler that asks about a purchase would otherwise be answered
    // from the list of the replaced save.
    m_PurchaseList.reset();
    OnCloudDataDownloaded.Raise();
}

void User::Cloud_OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store)
{
    // A handler takes over the duty to call store with the upgraded content; with none, the
    // content is stored unchanged.
    if (OnDataRequiresUpgrade.HasHandlers())
        OnDataRequiresUpgrade.Raise(savedVersion, content, store);
    else
        store(content);
}

// Defined here because the header only declares SwitchFacebookAccountOperation, and destroying the
// unique_ptr members needs the whole type.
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
        // Moved aside before the caller hears of it, so that a completion which starts another
        // switch overwrites an empty m_CurrentResetOperation and not the operation that is still
        // calling. The move also frees the one finished before.
        if (self)
            self->m_FinishedResetOperation = std::move(self->m_CurrentResetOperation);
        if (lOnComplete)
            lOnComplete(failure);
    };
    m_CurrentResetOperation = std::make_unique<SwitchFacebookAccountOperation>(
        std::move(lFacebookLoginMgr), std::move(lContinueWithFacebookLoginAction), upgrade, error, complete);
    // The operation is stored before it begins, so that a completion arriving inside Begin finds
    // it in the member.
    m_CurrentResetOperation->Begin();
}

std::vector<int>& User::GetPurchases()
{
    // Parsed at the first question and kept until a download clears it. The returned reference is
    // into that copy, so it must not be held across one.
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
    // A name that the store does not know counts as not owned.
    const StoreItemPtr item = StoreManager::Instance()->GetStoreItem(name);
    return item && CheckPurchase(item->ItemId);
}

bool User::Purchase(int id)
{
    if (CheckPurchase(id))
        return false;
    // The cached list and the setting change together, as the list is not parsed again before the
    // next download. With 4 and 9 owned, adding 12 stores the whole list 4, 9, 12 under "Items".
    std::vector<int>& owned = GetPurchases();
    owned.push_back(id);
    const Json items = Json::Array(Json::Elements(owned.begin(), owned.end()));
    Set(keys::kOwnedItems, Json::Object({{"Items", items}}).Dump());
    return false;
}

}  // namespace grumm
