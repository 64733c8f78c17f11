#pragma once

#include "Prelude.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// The statistics of finished runs, kept per challenge: a bucket for the daily challenges ("DAILY") and one for each
// event challenge (its id in decimal), each a count per key such as "Coins_Grummlina". Saved in "ChallengeStatsData".
class ChallengeStats {
public:
    static constexpr std::string_view kDailyBucket = "DAILY";

    // Reads the saved statistics. A missing, empty or damaged text starts an empty map, which is saved at once.
    ChallengeStats();

    // Adds to the key's count, creating both as needed, and saves.
    void AddToStats(std::string_view bucketId, std::string_view statKey, int value);
    // To the daily bucket and to that of every active event challenge.
    void AddToStats(std::string_view statKey, int value);
    void SaveStats() const;

    // The sum of the counts of the keys that contain the text; -1 when the bucket is missing or no key does.
    int GetTotalStatValueForKeysContaining(std::string_view bucketId, std::string_view text) const;
    // -1 when the bucket or the key is missing.
    int GetStatsValue(std::string_view bucketId, std::string_view statKey) const;

    // These three do not save: the removal reaches the setting with the next save.
    void RemoveChallenge(std::string_view bucketId) { m_Stats.erase(bucketId); }
    void ResetDailyStats() { RemoveChallenge(kDailyBucket); }
    // With -1, from the daily bucket and the bucket of every listed challenge.
    void ClearStatsValue(std::string_view statKey, int challengeId);

    void LogStatsForGiggles() const;
    bool HasBucket(std::string_view bucketId) const { return m_Stats.contains(bucketId); }

private:
    using Bucket = OrderedMap<std::string, int>;

    bool Load(const std::string& text);
    std::string ToJson() const;
    const Bucket* Find(std::string_view bucketId) const;

    OrderedMap<std::string, Bucket> m_Stats;
};

}  // namespace grumm
