/*
 * Decides which pick-up, if any, goes into a placeholder slot, by limits per run and per day and
 * by the distance since each last appeared. Records are added in OnCreated, and their saved state
 * is read in the first frame. Each frame of an endless run adds to the intervals, and a placement
 * starts them again. Progress is saved when the endless state ends, and a reset clears what
 * belongs to one run.
 */
#include "track/objects/pickups/PlaceholderPickupMgr.h"

#include "engine/core/Find.h"
#include "engine/math/Random.h"

#include "engine/core/Scratch.h"
#include "game/dailyword/LetterPickupManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/settings/UserBase.h"
#include "track/objects/Run.h"

#include <charconv>

namespace grumm {
namespace {

bool IsWordActive()
{
    // Without a letter manager there is no active word.
    const Ref<LetterPickupManager> letters = LetterPickupManager::Instance();
    return letters && letters->WordActive();
}

// Letters take the place of boxes until the word is complete.
bool SuitsDailyWord(ePickups kind)
{
    return IsWordActive() ? kind != ePickups::MysteryBox && kind != ePickups::GiftDice : kind != ePickups::LetterPickup;
}

// Null when it is missing or damaged.
Json ReadSetting(const Setting<std::string>& setting)
{
    return Json::Parse(UserBase::Instance()->Get(setting)).value_or(Json());
}

// Written as a number or as digits.
std::optional<int> IntegerIn(const Json& record, std::string_view key)
{
    // A null record, as from a damaged setting, simply has no value here.
    const Json* member = record.IsObject() ? record.Find(key) : nullptr;
    if (member && member->IsNumber())
        return TruncateToInt(member->AsNumber());
    if (!member || !member->IsString())
        return {};
    const std::string& digits = member->AsString();
    int value = 0;
    // Reading stops at the first character that is not a digit, so "12x" gives 12. Text without a
    // leading number, or a number too large for an int, gives nothing.
    const bool isRead = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc();
    return isRead ? std::optional(value) : std::nullopt;
}

}  // namespace

DESCRIBE(PlaceholderPickupMgr::PickupData)
{
    FIELD(identifier);
    FIELD(enabled);
    FIELD(type);
    FIELD(modelPath);
    FIELD(minDistance);
    FIELD(appearancesPerRunMin);
    FIELD(appearancesPerRunMax);
    FIELD(maxPickupsPerRun);
    FIELD(maxPickupsPerDay);
    FIELD(isIntervalPausedWhenPickupActive);
    FIELD(unaffectedByGlobalInterval);
    FIELD(maxInterval);
    FIELD(intervalDailyPickupCount);
    FIELD(intervalCurve);
}

DESCRIBE(PlaceholderPickupMgr::Data)
{
    FIELD(globalMinimumPickupInterval);
    FIELD(pickupData);
}

DESCRIBE(PlaceholderPickupMgr)
{
    FIELD(data);
}

bool PlaceholderPickupMgr::Pickup::IsUsedUp() const
{
    // -1 stands for no limit on appearances, while 0 and anything below -1 allow none. For the two
    // maxima, zero or less means no limit.
    return appearancesRemaining == 0 || appearancesRemaining < -1 ||
           (data.maxPickupsPerRun > 0 && pickupsThisRun >= data.maxPickupsPerRun) ||
           (data.maxPickupsPerDay > 0 && pickupsToday >= data.maxPickupsPerDay);
}

bool PlaceholderPickupMgr::Pickup::IsDisabledAtDistance(float pickupDistance, float playerDistance)
{
    // Ranges that end behind the player are dropped here, so this query changes the record.
    std::erase_if(disabledDistances, [&](const DistanceRange& range) { return range.End() < playerDistance; });
    return std::ranges::any_of(disabledDistances,
                               [&](const DistanceRange& range) { return range.IsInRange(pickupDistance); });
}

float PlaceholderPickupMgr::Pickup::EvaluateFrequency() const
{
    // Without a daily count the interval is constant, and the division below is avoided. With a
    // maximum of 1000, a count of 4 and 2 taken today, the curve is read at 0.5; a value of 0.6
    // there asks for 600 metres.
    if (data.intervalDailyPickupCount <= 0)
        return float(data.maxInterval);
    return data.intervalCurve.Evaluate(float(pickupsToday) / float(data.intervalDailyPickupCount)) *
           float(data.maxInterval);
}

void PlaceholderPickupMgr::Pickup::OnStateChange(bool enabled, float playerDistance)
{
    // Only a start adds one; the end of a pick-up adds nothing.
    pickupsThisRun += enabled;
    pickupsToday += enabled;
    // Only a change from paused to running or back gets through.
    if (data.isIntervalPausedWhenPickupActive && IsPaused() != enabled)
        pausedDistance = enabled ? playerDistance : 0;
}

void PlaceholderPickupMgr::Pickup::ResetRun()
{
    // The daily count is left alone here, since it outlives the run.
    appearancesRemaining =
        data.appearancesPerRunMin == -1 ? -1 : Random::Range(data.appearancesPerRunMin, data.appearancesPerRunMax);
    pickupsThisRun = 0;
    disabledDistances.clear();
}

NamedSetting<std::string> PlaceholderPickupMgr::Pickup::SettingKey() const
{
    return keys::kPickupIntervals(data.identifier);
}

void PlaceholderPickupMgr::Pickup::Load()
{
    const Json record = ReadSetting(SettingKey());
    const std::optional<int> interval = IntegerIn(record, "interval");
    // A first-time player starts halfway, so with a maximum of 1000 the first wait is shorter by
    // 500 metres.
    intervalDistance = float(interval.value_or(data.maxInterval / 2));
    if (interval)
        pickupsToday = IntegerIn(record, "pickupsToday").value_or(0);
}

void PlaceholderPickupMgr::Pickup::Save() const
{
    // The interval loses its fraction: 412.7 is saved as 412.
    const Json record = Json::Object({{"interval", TruncateToInt(intervalDistance)}, {"pickupsToday", pickupsToday}});
    UserBase::Instance()->Set(SettingKey(), record.Dump());
}

int PlaceholderPickupMgr::GetDayNow()
{
    // Counts whole days in the clock's ticks, so the number changes at midnight.
    return TimeSpan(DateTime::Now().Ticks()).Days();
}

// The records are there from the start, so that an override is never too early.
void PlaceholderPickupMgr::OnCreated()
{
    Super::OnCreated();
    for (const PickupData& record : data.pickupData)
        AddPickupData(record);
}

void PlaceholderPickupMgr::AddPickupData(PickupData record)
{
    // This kind is never placed, whatever its record says.
    if (record.type == ePickups::ScoreMultiplier)
        record.enabled = false;
    // EvaluateFrequency reads the curve whenever there is a daily count, so such a record is left
    // out.
    if (record.intervalDailyPickupCount > 0 && record.intervalCurve.IsEmpty())
        Log::Error(Format("Placeholder Pickup Mgr Skipping pickup {0} as it has no intervalCurve BUT it does have a "
                          "Modelpath - is this a mistake?",
                          EnumName(record.type)),
                   this);
    else if (FindPickup(record.modelPath))
        Log::Error("Placeholder Pickup Mgr has a second record for: " + record.modelPath, this);
    else
        m_Pickups.push_back({.data = std::move(record)});
}

void PlaceholderPickupMgr::OnFirstFrame()
{
    if (const Ref<GameController> game = GameController::Instance()) {
        game->OnDidExitState.Subscribe(this, &PlaceholderPickupMgr::OnDidExitState);
        game->OnRunWillReset.Subscribe(this, &PlaceholderPickupMgr::OnRunWillReset);
    }
    for (const Pickup& pickup : m_Pickups) {
        // One watch for each kind is enough, because the handler updates all records of that kind.
        // A second would count each pick-up twice.
        if (FindPickup(pickup.data.type) == &pickup)
            Run::WatchPickup(pickup.data.type, {this, &PlaceholderPickupMgr::OnPickupStateChanged});
    }
    Load();
}

void PlaceholderPickupMgr::OnFrame()
{
    if (const Ref<GameController> game = GameController::Instance();
        game && game->state() == GameController::State::Endless)
        AddDistance(Run::HeroDifficultyDistanceDelta());
}

void PlaceholderPickupMgr::AddDistance(float metres)
{
    m_GlobalPickupInterval += metres;
    // The global interval goes on growing while a single pick-up's own interval is paused.
    for (Pickup& pickup : m_Pickups)
        pickup.intervalDistance += pickup.IsPaused() ? 0 : metres;
}

void PlaceholderPickupMgr::OnPickupStateChanged(ePickups kind, bool began)
{
    for (Pickup& pickup : m_Pickups) {
        if (pickup.data.type == kind)
            pickup.OnStateChange(began, Run::HeroDifficultyDistance());
    }
}

void PlaceholderPickupMgr::OnDidExitState(GameController::State oldState, GameController::State)
{
    if (oldState == GameController::State::Endless)
        Save();
}

void PlaceholderPickupMgr::OnRunWillReset()
{
    ResetRun();
    CheckForNewDay();
}

PlaceholderPickupMgr::Pickup* PlaceholderPickupMgr::FindPickup(ePickups kind)
{
    return FindOrNull(m_Pickups, kind, [](const Pickup& pickup) { return pickup.data.type; });
}

PlaceholderPickupMgr::Pickup* PlaceholderPickupMgr::FindPickup(std::string_view modelPath)
{
    return FindIfOrNull(m_Pickups, [&](const Pickup& pickup) { return pickup.data.modelPath == modelPath; });
}

void PlaceholderPickupMgr::OverrideMaxPickups(ePickups pType, int pNum)
{
    // Changes only the first record of the kind. ResetRun does not undo it, and zero or less lifts
    // the limit.
    if (Pickup* pickup = FindPickup(pType))
        pickup->data.maxPickupsPerRun = pNum;
}

void PlaceholderPickupMgr::AddDisabledDistanceRangeForPickup(ePickups pType, float pStartDistance, float pLength)
{
    // ResetRun clears these ranges, so they must be added after it.
    if (Pickup* pickup = FindPickup(pType))
        pickup->disabledDistances.push_back({pStartDistance, pLength});
}

bool PlaceholderPickupMgr::IsVetoed(ePickups kind) const
{
    return std::ranges::any_of(m_PickupDelegates,
                               [&](const auto& veto) { return veto && veto->BlockPickupPlacement(kind); });
}

bool PlaceholderPickupMgr::Qualifies(Pickup& pickup, float distance, bool ignoreGlobalInterval) const
{
    const PickupData& record = pickup.data;
    const float hero = Run::HeroDifficultyDistance();
    // The global wait is judged by the hero's position now, unlike the pick-up's own interval
    // below.
    const bool isTooSoonAfterAnother = !record.unaffectedByGlobalInterval && !ignoreGlobalInterval &&
                                       m_GlobalPickupInterval < data.globalMinimumPickupInterval;
    return record.enabled && !pickup.IsPaused() && !pickup.IsUsedUp() && !isTooSoonAfterAnother &&
           float(record.minDistance) <= distance && SuitsDailyWord(record.type) &&
           !pickup.IsDisabledAtDistance(distance, hero) && !IsVetoed(record.type) &&
           distance - hero + pickup.intervalDistance >= pickup.EvaluateFrequency();
}

int PlaceholderPickupMgr::SelectPickup(float distance, std::span<const std::string> candidates,
                                       bool ignoreGlobalInterval)
{
    Scratch<int> qualified;
    // Indexes are gathered rather than paths, since the caller keeps the index into its own list.
    for (size_t index = 0; index < candidates.size(); ++index) {
        if (candidates[index].empty())
            continue;
        Pickup* pickup = FindPickup(candidates[index]);
        if (!pickup)
            Log::Error("Placeholder Pickup Mgr has no record for: " + candidates[index], this);
        else if (Qualifies(*pickup, distance, ignoreGlobalInterval))
            qualified.push_back(int(index));
    }
    // While a word is active the slot stays empty instead of showing the fallback.
    if (qualified.empty())
        return IsWordActive() ? kDontUseFallbackPickup : kUseFallbackPickup;
    return qualified[size_t(Random::Range(0, int(qualified.size())))];
}

int PlaceholderPickupMgr::SelectAndPlaceInTrack(float distance, std::span<const std::string> candidates,
                                                bool ignoreGlobalInterval)
{
    const int chosen = SelectPickup(distance, candidates, ignoreGlobalInterval);
    // Nothing was placed, so no interval or count changes.
    if (chosen < 0)
        return chosen;
    Pickup& pickup = *FindPickup(candidates[size_t(chosen)]);
    // Negative while the slot lies ahead: 60 metres away gives -60, which grows to 0 as the hero
    // arrives.
    pickup.intervalDistance = Run::HeroDifficultyDistance() - distance;
    // Stops at zero and leaves -1, which means no limit, as it is.
    pickup.appearancesRemaining -= pickup.appearancesRemaining > 0;
    // A placement that does not wait for the global interval does not restart it either.
    if (!pickup.data.unaffectedByGlobalInterval && !ignoreGlobalInterval)
        m_GlobalPickupInterval = pickup.intervalDistance;
    return chosen;
}

void PlaceholderPickupMgr::Load()
{
    // With no saved day, today is taken, so the loaded counts are kept.
    m_PickupDay = IntegerIn(ReadSetting(keys::kPickupData), "pickupDay").value_or(GetDayNow());
    std::ranges::for_each(m_Pickups, &Pickup::Load);
    // Must follow the loading, as it clears the daily counts just read if the saved day is over.
    CheckForNewDay();
}

void PlaceholderPickupMgr::Save()
{
    // Brings the day up to date first, so that the counts are not saved under a day that has
    // passed.
    CheckForNewDay();
    UserBase::Instance()->Set(keys::kPickupData, Json::Object({{"pickupDay", std::to_string(m_PickupDay)}}).Dump());
    std::ranges::for_each(m_Pickups, &Pickup::Save);
}

void PlaceholderPickupMgr::ResetRun()
{
    // A new run therefore waits out the global minimum before its first pick-up that is subject to
    // it.
    m_GlobalPickupInterval = 0;
    std::ranges::for_each(m_Pickups, &Pickup::ResetRun);
}

bool PlaceholderPickupMgr::CheckForNewDay()
{
    const int today = GetDayNow();
    // Any difference counts as a new day, even when the clock was set back.
    if (std::exchange(m_PickupDay, today) == today)
        return false;
    for (Pickup& pickup : m_Pickups)
        pickup.pickupsToday = 0;
    return true;
}

}  // namespace grumm
