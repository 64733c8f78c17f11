/*
 * Keeps the counts behind the challenges, in one bucket for the daily challenge and one for each
 * event challenge, named by its id. Each addition writes the whole set to the user's settings as
 * JSON, and the constructor reads it back from there. The read methods answer -1 where nothing has
 * been counted.
 */
#include "metagame/challenges/ChallengeStats.h"

#include "engine/core/Strings.h"
#include "metagame/challenges/ChallengeManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"

namespace grumm {

ChallengeStats::ChallengeStats()
{
    const std::string text = User::Instance()->Get(keys::kChallengeStats);
    if (!text.empty() && Load(text))
        return;
    if (text.empty())
        Log::Warning("No stats cache, or stats cache had no content, create new dictionary.");
    m_Stats.clear();
    // Makes the daily bucket and saves at once, so the next start finds a text to load. This
    // overload writes to one bucket and does not need the ChallengeManager.
    AddToStats(kDailyBucket, "_cacheForce", 1);
}

// False, with an error line, for a text that is not an object of objects of integers.
bool ChallengeStats::Load(const std::string& text)
{
    Log::Warning("Cache found, deserializing from:\n" + text);
    const std::optional<Json> parsed = Json::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        Log::Error("The challenge statistics could not be read, and begin again: " + text);
        return false;
    }
    Log::Warning(Format("Deserialized dictionary of {0} items.", parsed->Size()));
    for (const auto& [bucketId, counts] : parsed->AsObject()) {
        // The bucket is made before its content is checked, so an entry that is no object leaves
        // an empty bucket and the load goes on.
        Bucket& bucket = m_Stats[bucketId];
        if (!counts.IsObject())
            continue;
        for (const auto& [key, count] : counts.AsObject()) {
            // A count may also be written as text: "12" is read as 12. Anything else is left out,
            // without failing the load.
            if (const std::optional<int> value = count.IsInteger()  ? std::optional(int(count.AsInteger()))
                                                 : count.IsString() ? ParseInt(count.AsString())
                                                                    : std::nullopt)
                bucket[key] = *value;
        }
    }
    return true;
}

void ChallengeStats::AddToStats(std::string_view bucketId, std::string_view statKey, int value)
{
    m_Stats[bucketId][statKey] += value;
    SaveStats();
}

// Counts the key for all active challenges, whatever their goal; the goal type matters only on
// reading. Each bucket saves by itself, so three active challenges mean four saves.
void ChallengeStats::AddToStats(std::string_view statKey, int value)
{
    AddToStats(kDailyBucket, statKey, value);
    for (const auto& challenge : ChallengeManager::Instance()->EventChallenges) {
        if (ChallengeManager::IsActive(*challenge))
            AddToStats(std::to_string(challenge->m_ChallengeID), statKey, value);
    }
}

std::string ChallengeStats::ToJson() const
{
    Json stats = Json::Object();
    for (const auto& [bucketId, bucket] : m_Stats) {
        Json counts = Json::Object();
        for (const auto& [key, count] : bucket)
            counts.Set(key, count);
        stats.Set(bucketId, std::move(counts));
    }
    return stats.Dump();
}

void ChallengeStats::SaveStats() const
{
    const std::string text = ToJson();
    User::Instance()->Set(keys::kChallengeStats, text);
    Log::Warning("STATS CACHE:\n" + text);
}

const ChallengeStats::Bucket* ChallengeStats::Find(std::string_view bucketId) const
{
    return m_Stats.Find(bucketId);
}

int ChallengeStats::GetTotalStatValueForKeysContaining(std::string_view bucketId, std::string_view text) const
{
    const Bucket* bucket = Find(bucketId);
    if (!bucket)
        return -1;
    // Stays empty until a key matches, which keeps a true total of 0 apart from no match, -1. For
    // "Coins", the keys "Coins_A" at 30 and "Coins_B" at 12 give 42.
    std::optional<int> total;
    for (const auto& [key, count] : *bucket) {
        if (key.find(text) != std::string::npos)
            total = total.value_or(0) + count;
    }
    return total.value_or(-1);
}

int ChallengeStats::GetStatsValue(std::string_view bucketId, std::string_view statKey) const
{
    const Bucket* bucket = Find(bucketId);
    const int* count = bucket ? bucket->Find(statKey) : nullptr;
    return count ? *count : -1;
}

// An id of -1 clears the key in the daily bucket and for each listed challenge, active or not;
// another id clears it in that challenge's bucket alone. Nothing is saved here: the removal
// reaches the settings with the next SaveStats.
void ChallengeStats::ClearStatsValue(std::string_view statKey, int challengeId)
{
    if (challengeId != -1) {
        if (Bucket* bucket = m_Stats.Find(std::to_string(challengeId)))
            bucket->erase(statKey);
        return;
    }
    if (Bucket* daily = m_Stats.Find(kDailyBucket))
        daily->erase(statKey);
    for (const auto& challenge : ChallengeManager::Instance()->EventChallenges) {
        if (Bucket* bucket = m_Stats.Find(std::to_string(challenge->m_ChallengeID)))
            bucket->erase(statKey);
    }
}

void ChallengeStats::LogStatsForGiggles() const
{
    Log::Info(ToJson());
}

}  // namespace grumm
