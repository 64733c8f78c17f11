/*
 * Builds hunts from the configuration or from a saved copy, follows which week is running, and
 * writes progress out again. New weeks start as Pending, so a fresh hunt has no active week until
 * UpdateActiveWeek has compared them with the clock. Setters on a week mark it as unsaved, and
 * ToJSONObject clears the marks when told to. Each week points back at its hunt, which owns it.
 * SavedProblem checks a saved text on its own, by the rules that Create follows when it lays out
 * the weeks.
 */
#include "metagame/hunts/Hunt.h"

#include "base/json/SavedRecord.h"
#include "engine/math/Random.h"

namespace grumm {
namespace {

constexpr int kDaysAWeek = 7;
constexpr eRewardType kFallbackType = eRewardType::Coins;
constexpr int kFallbackAmount = 2500;
constexpr int kFallbackTarget = 35;

DateTime FromEpoch(int64_t milliseconds)
{
    return DateTime::FromEpochMilliseconds(milliseconds).WithKind(DateTime::Kind::Utc);
}

// How far the device's local clock is ahead of UTC just now.
TimeSpan DeviceUtcOffset()
{
    const DateTime utc = DateTime::UtcNow();
    return utc.ToLocalTime() - utc;
}

// Any but the last of the map, for a prize that it lacks.
const Reward* ReplacementReward(const RewardMap& rewards)
{
    if (rewards.empty())
        return nullptr;
    const int last = int(rewards.size()) - 1;
    // A lone reward is used even though it is also the last.
    const int index = last > 0 ? Random::Range(0, last) : 0;
    return &(rewards.begin() + index)->second;
}

// What the profile keeps of a week: its prize by name, its progress, and its dates in epoch milliseconds.
struct SavedWeek {
    RECORD(SavedWeek);
    std::string Reward;
    int Progress = 0;
    bool RewardCollected = false;
    bool NotifiedOfStart = false;
    int64_t StartDateUTC = 0;
    int64_t EndDateUTC = 0;
};

struct SavedHunt {
    RECORD(SavedHunt);
    std::string Name;
    std::vector<SavedWeek> Weeks;
};

DESCRIBE(SavedWeek)
{
    FIELD(Reward);
    FIELD(Progress);
    FIELD(RewardCollected);
    FIELD(NotifiedOfStart);
    FIELD(StartDateUTC);
    FIELD(EndDateUTC);
}

DESCRIBE(SavedHunt)
{
    FIELD(Name);
    FIELD(Weeks);
}

}  // namespace

Reward::Reward(const RewardServerData& data)
    : Identifier(data.Identifier), TargetTokens(data.TargetTokens), TypeParams(data.TypeParams), Amount(data.Amount)
{
    if (const std::optional<eRewardType> type = ParseEnum<eRewardType>(data.Type)) {
        Type = *type;
        return;
    }
    // The identifier stays, as it is the name under which a week's prize is saved. Amount, target
    // and parameters were meant for the unknown type, so they are replaced together.
    Type = kFallbackType;
    Amount = kFallbackAmount;
    TargetTokens = kFallbackTarget;
    TypeParams.clear();
    Log::Error(Format("[WeeklyHunt] Unknown Weekly Hunt Reward Type in data for Identifier:{0} RewardType:{1}. "
                      "Defaulting to:{2} x {3} {4} Target Tokens:{5}",
                      Identifier, data.Type, EnumName(Type), Amount, TypeParams, TargetTokens));
}

HuntWeek::HuntWeek(Hunt& parent, Reward reward, DateTime start, DateTime end)
    : m_Reward(std::move(reward)), m_ParentHunt(&parent), m_Start(start), m_End(end)
{
}

bool HuntWeek::UpdateActivity(DateTime utcNow)
{
    eActivity activity = eActivity::Pending;
    // The start belongs to the week and the end does not, so two adjoining weeks are never both
    // Current.
    if (m_End < utcNow)
        activity = eActivity::Previous;
    else if (m_Start <= utcNow && utcNow < m_End)
        activity = eActivity::Current;
    return std::exchange(m_Activity, activity) != activity;
}

std::shared_ptr<Hunt> Hunt::Create(const HuntServerData& data, const RewardMap& rewards, bool infiniteStart)
{
    if (data.Prizes.empty()) {
        Log::Error(Format("[WeeklyHunt] Hunt:{0} has no prizes. Ignoring it!", data.Name));
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<Hunt> hunt(new Hunt(data.Name));
    // A server start of 00:00 on a device two hours ahead of UTC becomes 22:00 UTC the day before,
    // which is midnight on that device. The offset is read once, so all weeks of the hunt share
    // it.
    const DateTime start = FromEpoch(data.StartDateUTC) - DeviceUtcOffset();
    for (size_t index = 0; index < data.Prizes.size(); ++index) {
        const std::string& identifier = data.Prizes[index];
        const Reward* reward = rewards.Find(identifier);
        if (!reward) {
            reward = ReplacementReward(rewards);
            if (!reward) {
                Log::Error(Format("[WeeklyHunt] Hunt:{0} names the prize {1} and there are no rewards. Ignoring it!",
                                  data.Name, identifier));
                return nullptr;
            }
            Log::Error(Format("Unexpected Reward identifier for HuntWeek. Hunt Week {0}. PrizeIdentifier:{1}. "
                              "Picking Random Reward:{2}",
                              index, identifier, reward->Identifier));
        }
        // Week 0 runs from day 0 to day 7, week 1 from day 7 to day 14, each beginning exactly
        // where the last ended. An infinite start moves only the beginning of week 0; its end
        // stays at day 7.
        const DateTime weekStart = index == 0 && infiniteStart ? FromEpoch(kMinimumStartTimeUTC)
                                                               : start + TimeSpan::FromDays(kDaysAWeek * double(index));
        const DateTime weekEnd = start + TimeSpan::FromDays(kDaysAWeek * double(index + 1));
        hunt->m_Weeks.push_back(std::make_unique<HuntWeek>(*hunt, *reward, weekStart, weekEnd));
    }
    return hunt;
}

std::shared_ptr<Hunt> Hunt::CreateFromJSONObject(const Json& json, const RewardMap& rewards)
{
    SavedHunt saved;
    if (!LoadRecord(saved, json))
        return nullptr;
    std::shared_ptr<Hunt> hunt(new Hunt(saved.Name));
    for (const SavedWeek& entry : saved.Weeks) {
        // The save holds only the prize's name, so its target and amount come from the rewards
        // passed in.
        const Reward* reward = rewards.Find(entry.Reward);
        if (!reward)
            continue;
        auto& week = *hunt->m_Weeks.emplace_back(
            std::make_unique<HuntWeek>(*hunt, *reward, FromEpoch(entry.StartDateUTC), FromEpoch(entry.EndDateUTC)));
        week.SetProgress(entry.Progress);
        week.SetRewardCollected(entry.RewardCollected);
        week.SetNotifiedOfStart(entry.NotifiedOfStart);
        // The setters above have marked the week as changed, though it only holds what was saved.
        // Clearing the mark here leaves it to the next step to set it again if the progress really
        // is adjusted.
        week.ClearSavePending();
        const int target = reward->TargetTokens;
        // The target may differ from the one in force at the time of saving. With a target of 35,
        // an uncollected 40 is cut to 35, and a collected week saved at 20 is raised to 35, so
        // that it still counts as reached.
        week.SetProgress(week.RewardCollected() ? target : std::min(week.Progress(), target));
    }
    // A hunt must have at least one week, since StartDateUTC and EndDateUTC read the first and
    // last without checking.
    if (hunt->m_Weeks.empty()) {
        Log::Error(Format("[WeeklyHunt] Ignored all:{0} weeks from JSON. Probably because prizes aren't known anymore.",
                          saved.Weeks.size()));
        return nullptr;
    }
    return hunt;
}

std::string Hunt::SavedProblem(std::string_view text)
{
    constexpr int64_t kWeek = kDaysAWeek * int64_t{86'400'000};
    constexpr int64_t kLeeway = 2 * int64_t{86'400'000};  // the widest time zone, and a clock that runs ahead
    const std::optional<Json> json = Json::Parse(text);
    const Json* weeks = json && json->IsObject() ? json->Find("Weeks") : nullptr;
    if (!weeks || !weeks->IsArray())
        return {};
    const int64_t now = DateTime::UtcNow().ToEpochMilliseconds();
    int64_t previousEnd = 0;
    for (size_t index = 0; index < weeks->AsArray().size(); ++index) {
        const Json& week = weeks->AsArray()[index];
        // A missing or non-integer value reads as 0. For a date that fails the range checks below,
        // while absent progress passes as no tokens.
        const auto number = [&week](std::string_view key) {
            const Json* value = week.IsObject() ? week.Find(key) : nullptr;
            return value && value->IsInteger() ? value->AsInteger() : 0;
        };
        const int64_t start = number("StartDateUTC");
        const int64_t end = number("EndDateUTC");
        const bool openFrom2016 = index == 0 && start == kMinimumStartTimeUTC;
        if (number("Progress") < 0)
            return Format("its week {0} has {1} tokens", index + 1, number("Progress"));
        if (start < kMinimumStartTimeUTC || end <= start || (!openFrom2016 && end - start != kWeek) ||
            (index > 0 && start != previousEnd))
            return Format("its week {0} runs from {1} to {2}, which is no week of a hunt", index + 1, start, end);
        // The third week of a hunt begun now ends in 21 days, so with the leeway anything up to 23
        // days ahead is accepted.
        if (end > now + int64_t(index + 1) * kWeek + kLeeway)
            return Format("its week {0} ends at {1}, later than a hunt begun by now can", index + 1, end);
        previousEnd = end;
    }
    return {};
}

Json Hunt::ToJSONObject(bool markAsSaved)
{
    SavedHunt saved{m_Name, {}};
    for (const auto& week : m_Weeks) {
        // The values are matched by position, so they must keep the order of SavedWeek's members.
        saved.Weeks.push_back({week->GetReward().Identifier, week->Progress(), week->RewardCollected(),
                               week->NotifiedOfStart(), week->StartDateUTC().ToEpochMilliseconds(),
                               week->EndDateUTC().ToEpochMilliseconds()});
        // Clearing the mark makes IsSavePending forget the change, so markAsSaved is for callers
        // that really store the result.
        if (markAsSaved)
            week->ClearSavePending();
    }
    return SaveRecord(saved);
}

HuntWeek* Hunt::GetActiveWeek() const
{
    const int index = GetActiveWeekIndex();
    return index < 0 ? nullptr : m_Weeks[size_t(index)].get();
}

int Hunt::GetActiveWeekIndex() const
{
    // Relies on the activities set by the last UpdateActiveWeek and does not read the clock
    // itself.
    const auto found = std::ranges::find_if(
        m_Weeks, [](const auto& week) { return week->Activity() == HuntWeek::eActivity::Current; });
    return found == m_Weeks.end() ? -1 : int(found - m_Weeks.begin());
}

int Hunt::GetWeekIndex(const HuntWeek& week) const
{
    // Compares addresses, so a copy of a week, or a week of another hunt, gives -1.
    const auto found = std::ranges::find_if(m_Weeks, [&](const auto& each) { return each.get() == &week; });
    return found == m_Weeks.end() ? -1 : int(found - m_Weeks.begin());
}

bool Hunt::UpdateActiveWeek()
{
    const DateTime now = DateTime::UtcNow();
    bool changed = false;
    for (const auto& week : m_Weeks)
        changed |= week->UpdateActivity(now);
    return changed;
}

bool Hunt::CollectedAllCompletedWeeks() const
{
    return std::ranges::none_of(m_Weeks,
                                [](const auto& week) { return week->HasReachedTarget() && !week->RewardCollected(); });
}

int Hunt::FirstWeekTakenPart() const
{
    // In a hunt of three weeks where only the last has a token, this gives 2.
    const auto met = std::ranges::find_if(m_Weeks, [](const auto& week) {
        return week->NotifiedOfStart() || week->Progress() > 0 || week->RewardCollected();
    });
    return int(met - m_Weeks.begin());
}

bool Hunt::IsSavePending() const
{
    return std::ranges::any_of(m_Weeks, [](const auto& week) { return week->IsSavePending(); });
}

}  // namespace grumm
