/*
 * Builds the hunts from the server configuration, chooses the active one and carries it through
 * tokens, prizes, saving and notifications. Configuration updates only set a flag; OnFrame does
 * the reload, the week change and the hunt change while the main menu is the top screen. A load
 * goes in a fixed order: rewards, the hunts that name them, the hunt saved in the profile, then
 * the check for a newer hunt. The active hunt is shared state: tokens raise the progress of its
 * active week, and collecting a prize marks the week through a callback from the rewards page.
 */
#include "metagame/hunts/WeeklyHuntMgr.h"

#include "game/GameController.h"
#include "game/pickups/Pickup.h"
#include "game/pickups/PickupManager.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/config/GenericConfiguration.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/UI.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {
namespace {

using QuillNotifications::NotificationUtils::CalculateNotificationDayOffset;

// CreateIdleNotifications takes this off the week's end, so for a week that ends at 10:00 the
// reminder is worked out from 08:00.
const TimeSpan kEndingReminderLead = TimeSpan::FromHours(2);

// Returns null both for a missing key and for a value of the wrong kind, so the readers below
// treat the two alike.
const Json* Member(const Json& object, std::string_view key, bool (Json::*isKind)() const)
{
    const Json* value = object.Find(key);
    return value && (value->*isKind)() ? value : nullptr;
}

std::string TextOf(const Json& object, std::string_view key)
{
    const Json* value = Member(object, key, &Json::IsString);
    return value ? value->AsString() : std::string();
}

// Returns 64 bits because start dates are in milliseconds since the epoch, which do not fit in 32.
// Callers narrow the small counts themselves.
int64_t IntegerOf(const Json& object, std::string_view key)
{
    const Json* value = Member(object, key, &Json::IsNumber);
    return value ? int64_t(value->AsNumber()) : 0;
}

RewardServerData ReadReward(const Json& entry)
{
    return {TextOf(entry, "Identifier"), int(IntegerOf(entry, "TargetTokens")), TextOf(entry, "Type"),
            TextOf(entry, "TypeParams"), int(IntegerOf(entry, "Amount"))};
}

HuntServerData ReadHunt(const Json& entry)
{
    HuntServerData hunt{TextOf(entry, "Name"), IntegerOf(entry, "StartDateUTC"), {}};
    if (const Json* prizes = Member(entry, "Prizes", &Json::IsArray)) {
        // A prize that is not a string is kept as an empty name, so the prizes after it keep their
        // positions.
        for (const Json& prize : prizes->AsArray())
            hunt.Prizes.push_back(prize.IsString() ? prize.AsString() : std::string());
    }
    return hunt;
}

// The first number of the entry that lies outside the range that the configuration's description gives its field, or
// nothing. It is read from the JSON, before any narrowing, so that 2^32 tokens cannot wrap round to none.
std::string RangeProblemOf(const Json& entry, const Type& type)
{
    for (const Type::Field& field : type.Fields()) {
        const Json* value = Member(entry, field.name, &Json::IsNumber);
        // A field with no range in its description, or with no number in the entry, raises no
        // problem here.
        if (field.range && value && !field.range->Holds(value->AsNumber()))
            return field.range->Problem(field.name, value->AsNumber());
    }
    return {};
}

// The span looks into the configuration's own JSON and copies nothing, so it must not be kept
// beyond the load.
std::span<const Json> ListOf(const Json& object, std::string_view key)
{
    const Json* list = Member(object, key, &Json::IsArray);
    return list ? std::span<const Json>(list->AsArray()) : std::span<const Json>();
}

// False when there is no game controller, whatever states are asked for.
bool InGameState(std::initializer_list<GameController::State> states)
{
    const Ref<GameController> game = GameController::Instance();
    return game && std::ranges::find(states, game->state()) != states.end();
}

}  // namespace

DESCRIBE(RewardUIData)
{
    FIELD(LocalisedNameSingular);
    FIELD(LocalisedNamePlural);
    FIELD(SpriteNameSingle);
    FIELD(SpriteNameMultiple);
}

DESCRIBE(WeeklyHuntMgr)
{
    FIELD(m_MaxHuntNotifications);
    FIELD(m_ToastTokenSpriteName);
    FIELD(m_ToastWeekCompleteSfx);
    FIELD(m_RewardDataCoin);
    FIELD(m_RewardDataGem);
    FIELD(m_RewardDataStartBoost);
    FIELD(m_RewardDataScoreBoost);
    METHOD(DebugClearActiveHunt);
    METHOD(DebugCompleteCurrentWeek);
    METHOD(DebugMarkWeeksAsUncollected);
}

// Also false while there is no UI to search.
bool RewardUIData::ValidateSpritesExist() const
{
    const Ref<UI> ui = UI::Instance();
    return ui && ui->FindSpriteAtlas(SpriteNameSingle) && ui->FindSpriteAtlas(SpriteNameMultiple);
}

void WeeklyHuntMgr::OnFirstFrame()
{
    const Ref<GRR2GlobalConfig> config = GRR2GlobalConfig::Instance();
    // The configuration may have loaded before this component's first frame, in which case waiting
    // for the update event alone would miss it.
    if (config->IsLoaded())
        LoadServerHuntData();
    config->OnValuesUpdated.Subscribe(this, &WeeklyHuntMgr::MarkServerDataUpdatePending);
    if (const Ref<PlaceholderPickupMgr> placeholders = PlaceholderPickupMgr::Instance())
        placeholders->AddPickupDelegate(Ref<IPickupSelectionDelegate>(this));
    else
        Log::Error("[WeeklyHuntMgr] The pickup managers have to start before the hunt manager", this);
    // The configuration, the pickup manager and the user are used unchecked, so they must exist by
    // now. The placeholder and notification managers may be absent.
    PickupManager::Instance()->AddPickupEventDelegate(ePickups::HuntToken, {this, &WeeklyHuntMgr::OnPickupInTrack});
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &WeeklyHuntMgr::OnCloudDataDownloaded);
    if (const Ref<GrummNotificationMgr> notifications = GrummNotificationMgr::Instance())
        notifications->OnIdleNotificationCreate.Subscribe(this, &WeeklyHuntMgr::CreateIdleNotifications);
}

void WeeklyHuntMgr::OnDestroyed()
{
    // Undoes the registration made in OnFirstFrame, so that the placeholder manager no longer asks
    // this component about placements.
    if (const Ref<PlaceholderPickupMgr> placeholders = PlaceholderPickupMgr::Instance())
        placeholders->RemovePickupDelegate(Ref<IPickupSelectionDelegate>(this));
    Super::OnDestroyed();
}

void WeeklyHuntMgr::LoadServerHuntData()
{
    // Cleared before the checks, so a load that fails is not tried again, and logged again, on
    // every frame. The next configuration update sets it once more.
    m_ServerDataUpdatePending = false;
    const Ref<GRR2GlobalConfig> config = GRR2GlobalConfig::Instance();
    if (!config->IsLoaded()) {
        Log::Error("[WeeklyHuntMgr] Expected GRR2GlobalConfig to be loaded to load server data.", this);
        return;
    }
    const Json* data = config->Find("WeeklyHunt");
    // Returning here, before anything is cleared, keeps the rewards and hunts of the last good
    // load.
    if (!data || !data->IsObject()) {
        Log::Error("[WeeklyHuntMgr] Expected WeeklyHunt in server data.", this);
        return;
    }
    // Rewards have to be read before the hunts, since both Hunt::Create and the saved hunt are
    // given this dictionary.
    m_RewardDict = {};
    for (const Json& entry : ListOf(*data, "Rewards")) {
        // A reward that would take away, or a target that a week meets before it is played, is left out: a hunt that
        // names it is given another.
        if (const std::string problem = RangeProblemOf(entry, GenericConfiguration::HuntReward::StaticType());
            !problem.empty()) {
            Log::Error(Format("[WeeklyHunt] Leaving out the reward {0}: {1}", TextOf(entry, "Identifier"), problem),
                       this);
            continue;
        }
        const RewardServerData reward = ReadReward(entry);
        // The first reward with a given identifier wins.
        if (m_RewardDict.contains(reward.Identifier))
            Log::Error("[WeeklyHunt] Data error, non-unique Reward identifier ignored: " + reward.Identifier, this);
        else
            m_RewardDict.try_emplace(reward.Identifier, reward);
    }
    // An active hunt outlives this clearing because m_ActiveHunt shares its ownership. The list
    // then gets a new object for the same hunt, which is why CheckForNewHunt compares names and
    // not pointers.
    m_SortedHunts.clear();
    int64_t lastStart = 0;
    for (const Json& entry : ListOf(*data, "Hunts")) {
        const HuntServerData server = ReadHunt(entry);
        // Equal starts pass. With starts of 100, 300, 200 and 250, both 200 and 250 are dropped,
        // because lastStart stays at 300.
        if (server.StartDateUTC < lastStart) {
            Log::Error("[WeeklyHunt] Expected Hunts already sorted by start date! But found:" + server.Name +
                           " out of order. Ignoring it!",
                       this);
            continue;
        }
        lastStart = server.StartDateUTC;
        // The last argument stays true until a hunt has been accepted, so it can be true for a
        // later entry when the earlier ones gave no hunt.
        if (std::shared_ptr<Hunt> hunt = Hunt::Create(server, m_RewardDict, m_SortedHunts.empty()))
            m_SortedHunts.push_back(std::move(hunt));
    }
    ValidateHuntData();
    // With a hunt already in memory the saved one is not read, as it may lack progress made since
    // the last save.
    if (!m_ActiveHunt)
        LoadLocalActiveHunt();
    CheckForNewHunt();
}

// Only reports: a hunt that fails a check stays in the list.
void WeeklyHuntMgr::ValidateHuntData() const
{
    const DateTime earliest = DateTime::FromEpochMilliseconds(Hunt::kMinimumStartTimeUTC);
    const Hunt* previous = nullptr;
    for (const auto& hunt : m_SortedHunts) {
        // A start of 1700000000 meant as seconds would be read as milliseconds and land in January
        // 1970, well before the minimum.
        if (hunt->StartDateUTC() < earliest)
            Log::Error("[WeeklyHunt] Did not expect a start date before " + earliest.ToString() +
                           " when this feature did not exist. Is the timestamp on the server data in seconds instead "
                           "of milliseconds? Hunt:" +
                           hunt->Name(),
                       this);
        // A hunt may start at the very moment the one before it ends. Only neighbours are
        // compared, which relies on the list being sorted by start.
        if (previous && hunt->StartDateUTC() < previous->EndDateUTC())
            Log::Error("[WeeklyHunt] Did not expect hunts to overlap. Fix in server data. Hunt:" + hunt->Name() +
                           " and Hunt:" + previous->Name(),
                       this);
        previous = hunt.get();
    }
}

// Expects m_RewardDict to be filled, since the saved hunt is rebuilt against it. With nothing
// saved, or text that yields no hunt, m_ActiveHunt is left as it was.
void WeeklyHuntMgr::LoadLocalActiveHunt()
{
    const std::string saved = User::Instance()->Get(keys::kActiveHunt);
    if (saved.empty())
        return;
    const std::optional<Json> json = Json::Parse(saved);
    std::shared_ptr<Hunt> hunt = json && json->IsObject() ? Hunt::CreateFromJSONObject(*json, m_RewardDict) : nullptr;
    if (!hunt)
        return;
    if (hunt->StartDateUTC() < DateTime::UtcNow()) {
        m_ActiveHunt = std::move(hunt);
        // The saved hunt may have moved on to another week while the game was closed.
        m_ActiveHunt->UpdateActiveWeek();
        return;
    }
    Log::Error("[WeeklyHunt] Saved hunt has been ignored because it's start date is in the future. Hunt:" +
                   hunt->Name() + " StartDate(Local):" + hunt->StartDateUTC().ToLocalTime().ToString(),
               this);
}

// Without an active hunt nothing is written, so an earlier save stays in the profile.
void WeeklyHuntMgr::SaveLocalActiveHunt()
{
    if (m_ActiveHunt)
        User::Instance()->Set(keys::kActiveHunt, m_ActiveHunt->ToJSONObject(true).Dump());
}

void WeeklyHuntMgr::CheckForNewHunt()
{
    const DateTime now = DateTime::UtcNow();
    std::shared_ptr<Hunt> latest;
    for (const auto& hunt : m_SortedHunts) {
        // Of two hunts with the same start, the later in the list is taken.
        if (hunt->StartDateUTC() <= now && (!latest || hunt->StartDateUTC() >= latest->StartDateUTC()))
            latest = hunt;
    }
    // A hunt that is over is taken up by no one: a newcomer meets none until the next begins, and a player keeps the
    // one that he played.
    if (!latest || latest->EndDateUTC() <= now || (m_ActiveHunt && m_ActiveHunt->Name() == latest->Name()))
        return;
    const HuntWeek* previousWeek = nullptr;
    // This second owner keeps the old hunt alive after m_ActiveHunt is replaced below.
    // previousWeek points into it and is read until the end of the method.
    const std::shared_ptr<Hunt> previous = m_ActiveHunt;
    if (previous) {
        if (!previous->CollectedAllCompletedWeeks())
            Log::Info("[WeeklyHunt] Ending hunt with uncollected prizes", this);
        previousWeek = previous->GetActiveWeek();
    }
    Log::Info("[WeeklyHunt] New hunt started!", this);
    m_ActiveHunt = latest;
    m_ActiveHunt->UpdateActiveWeek();
    // Progress is carried over only when both the old and the new hunt have an active week;
    // otherwise the new hunt starts with its own values.
    HuntWeek* week = m_ActiveHunt->GetActiveWeek();
    if (!previousWeek || !week)
        return;
    Log::Info(Format("[WeeklyHunt] New hunt week overrides currently active hunt week, maintaining progress of: {0}",
                     previousWeek->Progress()),
              this);
    const int target = week->GetReward().TargetTokens;
    // A finished week stays finished: 20 of 20 becomes 50 of 50 under a target of 50, where
    // copying the number would reopen it at 20 of 50. An unfinished 30 of 50 under a target of 20
    // is cut to 20.
    week->SetProgress(previousWeek->IsComplete() ? target : std::clamp(previousWeek->Progress(), 0, target));
    week->SetNotifiedOfStart(previousWeek->NotifiedOfStart());
    // Carried over with the progress, so a prize already collected for the old week is not offered
    // again for the new one.
    week->SetRewardCollected(previousWeek->RewardCollected());
}

void WeeklyHuntMgr::UpdateActiveWeek()
{
    if (m_ActiveHunt)
        m_ActiveHunt->UpdateActiveWeek();
}

void WeeklyHuntMgr::OnFrame()
{
    using State = GameController::State;
    // Saving waits for one of these states, so tokens picked up during a run are held in memory
    // until it reaches its result.
    if (m_ActiveHunt && m_ActiveHunt->IsSavePending() && InGameState({State::MainMenu, State::Intro, State::Result}))
        SaveLocalActiveHunt();
    const Ref<MainMenuScreen> menu = MainMenuScreen::Instance();
    // Everything below can change the active hunt or week, so it is held back while another screen
    // covers the menu or there is no menu.
    if (!menu || UIScreen::TopScreen() != Ref<UIScreen>(menu))
        return;
    // The reload comes first, so the checks below work on the new list of hunts.
    if (m_ServerDataUpdatePending)
        LoadServerHuntData();
    if (m_ActiveHunt)
        m_ActiveHunt->UpdateActiveWeek();
    // While the active hunt still runs, a newer one is not looked for here; only a reload can
    // replace it.
    if (!m_ActiveHunt || !m_ActiveHunt->IsActive())
        CheckForNewHunt();
}

void WeeklyHuntMgr::OnCloudDataDownloaded()
{
    Log::Info("[WeeklyHunt] OnCloudDataDownloaded Abandoning existing hunt", this);
    // The reset has to come before the load, which reads the hunt from the profile only when none
    // is active. Otherwise the hunt in memory would hide the one just downloaded.
    m_ActiveHunt.reset();
    LoadServerHuntData();
}

void WeeklyHuntMgr::OnPickupInTrack(ePickups, bool active)
{
    // The delegate is called with either value of the flag; only true counts as a token.
    if (active)
        OnTokenPickedUpInternal();
}

void WeeklyHuntMgr::OnTokenPickedUpInternal()
{
    HuntWeek* week = FindActiveHuntWeek();
    // A token that arrives after the week is complete neither counts nor raises the event, so the
    // completion toast is queued just once.
    if (!week || week->IsComplete())
        return;
    week->SetProgress(week->Progress() + 1);
    // Raised after the count has changed, so listeners read the new progress, and before the
    // completion check, so the last token is announced too.
    OnTokenPickup.Raise();
    if (!week->IsComplete())
        return;
    ToastManager::Instance()->QueueToast(
        ToastMessageData::CreateMessage(Localise("Hunt_FinishedHuntBrief"), m_ToastTokenSpriteName, {},
                                        &m_ToastWeekCompleteSfx, {}, week->GetReward().TargetTokens, week->Progress()));
}

// Other kinds of pickup are never blocked here. Hunt tokens are blocked when no week is active or
// the active one is complete.
bool WeeklyHuntMgr::BlockPickupPlacement(ePickups kind)
{
    if (kind != ePickups::HuntToken)
        return false;
    const HuntWeek* week = FindActiveHuntWeek();
    return !week || week->IsComplete();
}

// Sets both outputs even when it returns false, so callers may ignore the result and go on with
// Tier1.
bool WeeklyHuntMgr::TryGetMysteryBoxType(std::string_view typeParams, EMysteryBoxType& tier, EMysteryBoxStyle& style)
{
    style = EMysteryBoxStyle::Default;
    if (const std::optional<EMysteryBoxType> named = ParseEnum<EMysteryBoxType>(typeParams)) {
        tier = *named;
        return true;
    }
    tier = EMysteryBoxType::Tier1;
    Log::Error("[WeeklyHunt] Unknown MysteryBox Type in prize data:" + std::string(typeParams) +
               " Defaulting to:" + EnumName(tier));
    return false;
}

// Draws a new random prize on each call for a mystery box, so call it once for each collection.
// The reward's amount plays no part in that case.
PrizePtr WeeklyHuntMgr::PrizeFor(const Reward& reward) const
{
    // Indexed by the value of eRewardType, so the order must match the enum. A new reward type
    // needs its entry here, or it ends in the error below.
    static constexpr std::array kPrizeTypes{ePrizeType::Coin, ePrizeType::Gem, ePrizeType::StartBoost,
                                            ePrizeType::ScoreBoost};
    const Ref<MysteryBoxManager> boxes = MysteryBoxManager::Instance();
    if (reward.Type == eRewardType::MysteryBox) {
        EMysteryBoxType tier;
        EMysteryBoxStyle style;
        TryGetMysteryBoxType(reward.TypeParams, tier, style);
        return boxes->RandomPrize(tier, style);
    }
    const size_t index = size_t(reward.Type);
    if (index >= kPrizeTypes.size()) {
        Log::Error("[WeeklyHunt] Unimplemented reward type. No reward given: " + EnumName(reward.Type), this);
        return nullptr;
    }
    return boxes->SpecificPrize(kPrizeTypes[index], reward.Amount, EMysteryBoxType::Tier1, EMysteryBoxStyle::Default);
}

void WeeklyHuntMgr::CollectReward(HuntWeek& week)
{
    const PrizePtr prize = PrizeFor(week.GetReward());
    // Without a prize the page is not opened and the week stays uncollected.
    if (!prize)
        return;
    std::optional<AudioPoolClip> openAudio;
    // The page gets the token's pickup sound when there is one. It is copied into the optional,
    // which stays empty if the pickup or its clip is missing.
    if (Pickup* token = PickupManager::Instance()->FindPickup(ePickups::HuntToken)) {
        if (const AudioPoolClip* clip = token->m_AudioOnPickedUp.GetClip())
            openAudio = *clip;
    }
    // The callback runs later, when the active hunt may have been replaced. It therefore holds a
    // weak reference and an index in place of the week itself, which would dangle once its hunt is
    // gone.
    const std::weak_ptr<Hunt> hunt = m_ActiveHunt;
    const int index = week.ParentHunt().GetWeekIndex(week);
    const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
    page->AddPendingMysteryBoxPrize(prize,
                                    {this,
                                     [this, hunt, index] {
                                         if (const std::shared_ptr<Hunt> alive = hunt.lock())
                                             MarkWeekAsRewarded(alive->GetWeek(index));
                                     }},
                                    week.GetReward().Type != eRewardType::MysteryBox, openAudio);
    // The prize must be queued before the page is shown.
    page->ShowMenu();
}

// Call it once for each collected week, as every call adds to the player's lifetime total and logs
// the events again.
void WeeklyHuntMgr::MarkWeekAsRewarded(HuntWeek& week)
{
    Hunt& hunt = week.ParentHunt();
    // Set before the save and the count below, so that both include this week.
    week.SetRewardCollected(true);
    // The profile holds only the active hunt, so a week of any other hunt has nothing to save
    // here. Saving at once does not wait for OnFrame.
    if (m_ActiveHunt.get() == &hunt)
        SaveLocalActiveHunt();
    const std::string number = std::to_string(hunt.GetWeekIndex(week) + 1);
    MetricsManager::LogEventWithParameters("Hunt Week Completed " + number, {{"Hunt", hunt.Name()}});
    int collected = 0;
    // Each flag adds 0 or 1. In a hunt of four weeks with two collected before, this gives 3, and
    // the event for all weeks follows on the fourth.
    for (int index = 0; index < hunt.NumWeeks(); ++index)
        collected += hunt.GetWeek(index).RewardCollected();
    const int total = User::Instance()->Increment(keys::kHuntWeeksComplete);
    MetricsManager::LogEventWithParameters("Hunt Week Completed", {{"Hunt", hunt.Name()},
                                                                   {"Week", number},
                                                                   {"Completed", std::to_string(collected)},
                                                                   {"Total Completed Ever", std::to_string(total)}});
    if (collected == hunt.NumWeeks())
        MetricsManager::LogEvent("All Hunt Weeks Completed");
}

std::optional<RewardUIData> WeeklyHuntMgr::GetRewardUIData(const Reward& reward) const
{
    switch (reward.Type) {
    case eRewardType::Coins: return m_RewardDataCoin;
    case eRewardType::Gems: return m_RewardDataGem;
    case eRewardType::StartBoost: return m_RewardDataStartBoost;
    case eRewardType::ScoreBoost: return m_RewardDataScoreBoost;
    case eRewardType::MysteryBox: break;
    }
    // Reached by a mystery box or by a value outside the enum; the latter has no looks to show.
    if (reward.Type != eRewardType::MysteryBox)
        return std::nullopt;
    EMysteryBoxType tier;
    EMysteryBoxStyle style;
    TryGetMysteryBoxType(reward.TypeParams, tier, style);
    // The box's own data supplies the names and the sprite, and an unknown tier name has already
    // become Tier1.
    const BoxUIData* box = MysteryBoxManager::Instance()->GetBoxUIData(tier, EMysteryBoxStyle::Default);
    if (!box)
        return std::nullopt;
    return RewardUIData{box->localisedNameSingular, box->localisedNamePlural, box->spriteName, {}};
}

// The day is worked out from the start for the given time of day, and the notification then
// carries that same hour and minute.
void WeeklyHuntMgr::OfferStartNotification(GrummNotificationCollection& notifications, std::string_view textId,
                                           DateTime start, int hour, int minute) const
{
    const int day = CalculateNotificationDayOffset(true, start, hour, minute);
    notifications.TryAdd({GrummNotificationMgr::kPriority_Hunt_StartingWeek, day, hour, minute, Localise(textId)});
}

void WeeklyHuntMgr::CreateIdleNotifications(GrummNotificationCollection& notifications, int hour, int minute)
{
    // The reminder is only for a player who has begun the week and not finished it: 0 tokens or a
    // complete week gives none.
    if (const HuntWeek* week = FindActiveHuntWeek(); week && !week->IsComplete() && week->Progress() >= 1) {
        const int day = CalculateNotificationDayOffset(false, week->EndDateUTC() - kEndingReminderLead, hour, minute);
        // A negative offset means that no day is left for the reminder.
        if (day >= 0)
            notifications.TryAdd({GrummNotificationMgr::kPriority_Hunt_EndingWeek, day, hour, minute,
                                  Localise("Hunt_Notification_Ending")});
    }
    if (m_ActiveHunt) {
        for (int index = 0; index < m_ActiveHunt->NumWeeks(); ++index) {
            const HuntWeek& week = m_ActiveHunt->GetWeek(index);
            // Only weeks still to come are announced, and the hunt's last week has a text of its
            // own.
            if (week.Activity() == HuntWeek::eActivity::Pending)
                OfferStartNotification(notifications,
                                       m_ActiveHunt->IsLastWeek(week) ? "Hunt_FinalWeek" : "Hunt_NewWeek",
                                       week.StartDateUTC(), hour, minute);
        }
    }
    // As many as the bound, and one more.
    int offered = 0;
    for (const auto& hunt : m_SortedHunts) {
        // Leaves out the active hunt itself and those before it. The list is sorted by start, so
        // the soonest hunts are offered first.
        if (m_ActiveHunt && hunt->StartDateUTC() <= m_ActiveHunt->EndDateUTC())
            continue;
        OfferStartNotification(notifications, "Hunt_NewWeek", hunt->StartDateUTC(), hour, minute);
        if (offered++ >= m_MaxHuntNotifications)
            break;
    }
}

// Clears the saved copy as well as the one in memory, since the next load would otherwise bring
// the hunt back from the profile.
void WeeklyHuntMgr::DebugClearActiveHunt()
{
    m_ActiveHunt.reset();
    User::Instance()->Set(keys::kActiveHunt, std::string());
}

// Feeds tokens through the normal path, so listeners hear of each one and the completion toast
// appears as in a run.
void WeeklyHuntMgr::DebugCompleteCurrentWeek()
{
    for (HuntWeek* week = FindActiveHuntWeek(); week && !week->IsComplete();)
        OnTokenPickedUpInternal();
}

// Resets only the collected flags and leaves the progress, so weeks that reached their target can
// be collected again.
void WeeklyHuntMgr::DebugMarkWeeksAsUncollected()
{
    if (!m_ActiveHunt)
        return;
    for (int index = 0; index < m_ActiveHunt->NumWeeks(); ++index)
        m_ActiveHunt->GetWeek(index).SetRewardCollected(false);
}

}  // namespace grumm
