#include "metagame/hunts/Hunt.h"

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
    const int index = last > 0 ? Random::Range(0, last) : 0;
    return &(rewards.begin() + index)->second;
}

int64_t IntegerOr(const Json& object, std::string_view key, int64_t fallback)
{
    const Json* value = object.Find(key);
    return value && value->IsInteger() ? value->AsInteger() : fallback;
}

bool FlagOr(const Json& object, std::string_view key, bool fallback)
{
    const Json* value = object.Find(key);
    return value && value->IsBool() ? value->AsBool() : fallback;
}

}  // namespace

Reward::Reward(const RewardServerData& data)
    : Identifier(data.Identifier), TargetTokens(data.TargetTokens), TypeParams(data.TypeParams), Amount(data.Amount)
{
    if (const std::optional<eRewardType> type = ParseEnum<eRewardType>(data.Type)) {
        Type = *type;
        return;
    }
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
    std::shared_ptr<Hunt> hunt(new Hunt(data.Name));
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
        const DateTime weekStart = index == 0 && infiniteStart ? FromEpoch(kMinimumStartTimeUTC)
                                                               : start + TimeSpan::FromDays(kDaysAWeek * double(index));
        const DateTime weekEnd = start + TimeSpan::FromDays(kDaysAWeek * double(index + 1));
        hunt->m_Weeks.push_back(std::make_unique<HuntWeek>(*hunt, *reward, weekStart, weekEnd));
    }
    return hunt;
}

std::shared_ptr<Hunt> Hunt::CreateFromJSONObject(const Json& json, const RewardMap& rewards)
{
    const Json* name = json.Find("Name");
    std::shared_ptr<Hunt> hunt(new Hunt(name && name->IsString() ? name->AsString() : std::string()));
    const Json* weeks = json.Find("Weeks");
    const size_t saved = weeks && weeks->IsArray() ? weeks->Size() : 0;
    for (size_t index = 0; index < saved; ++index) {
        const Json& entry = (*weeks)[index];
        const Json* identifier = entry.Find("Reward");
        const Reward* reward = identifier && identifier->IsString() ? rewards.Find(identifier->AsString()) : nullptr;
        if (!reward)
            continue;
        auto& week = *hunt->m_Weeks.emplace_back(
            std::make_unique<HuntWeek>(*hunt, *reward, FromEpoch(IntegerOr(entry, "StartDateUTC", 0)),
                                       FromEpoch(IntegerOr(entry, "EndDateUTC", 0))));
        week.SetProgress(int(IntegerOr(entry, "Progress", 0)));
        week.SetRewardCollected(FlagOr(entry, "RewardCollected", false));
        week.SetNotifiedOfStart(FlagOr(entry, "NotifiedOfStart", false));
        week.ClearSavePending();
        const int target = reward->TargetTokens;
        week.SetProgress(week.RewardCollected() ? target : std::min(week.Progress(), target));
    }
    if (hunt->m_Weeks.empty()) {
        Log::Error(Format("[WeeklyHunt] Ignored all:{0} weeks from JSON. Probably because prizes aren't known anymore.",
                          saved));
        return nullptr;
    }
    return hunt;
}

Json Hunt::ToJSONObject(bool markAsSaved)
{
    Json weeks = Json::Array();
    for (const auto& week : m_Weeks) {
        weeks.Append(Json::Object({{"Reward", week->GetReward().Identifier},
                                   {"Progress", week->Progress()},
                                   {"RewardCollected", week->RewardCollected()},
                                   {"NotifiedOfStart", week->NotifiedOfStart()},
                                   {"StartDateUTC", week->StartDateUTC().ToEpochMilliseconds()},
                                   {"EndDateUTC", week->EndDateUTC().ToEpochMilliseconds()}}));
        if (markAsSaved)
            week->ClearSavePending();
    }
    return Json::Object({{"Name", m_Name}, {"Weeks", std::move(weeks)}});
}

HuntWeek* Hunt::GetActiveWeek() const
{
    const int index = GetActiveWeekIndex();
    return index < 0 ? nullptr : m_Weeks[size_t(index)].get();
}

int Hunt::GetActiveWeekIndex() const
{
    const auto found = std::ranges::find_if(
        m_Weeks, [](const auto& week) { return week->Activity() == HuntWeek::eActivity::Current; });
    return found == m_Weeks.end() ? -1 : int(found - m_Weeks.begin());
}

int Hunt::GetWeekIndex(const HuntWeek& week) const
{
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

bool Hunt::IsSavePending() const
{
    return std::ranges::any_of(m_Weeks, [](const auto& week) { return week->IsSavePending(); });
}

}  // namespace grumm
