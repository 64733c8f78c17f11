#pragma once

#include "Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "services/config/RewardTables.h"

namespace grumm {

// A week's prize as the configuration's "WeeklyHunt" > "Rewards" gives it.
struct RewardServerData {
    std::string Identifier;
    int TargetTokens = 0;
    std::string Type;        // an eRewardType's name
    std::string TypeParams;  // a box's tier
    int Amount = 0;
};

// A hunt as the configuration's "WeeklyHunt" > "Hunts" gives it.
struct HuntServerData {
    std::string Name;
    int64_t StartDateUTC = 0;         // epoch milliseconds
    std::vector<std::string> Prizes;  // reward identifiers, a week each
};

// What a week pays once its target of tokens is reached. An unknown type becomes 2500 coins for 35 tokens.
struct Reward {
    explicit Reward(const RewardServerData& data);

    std::string Identifier;
    int TargetTokens = 0;
    eRewardType Type = eRewardType::Coins;
    std::string TypeParams;
    int Amount = 0;
};

// In the order of the configuration's list.
using RewardMap = OrderedMap<std::string, Reward>;

class Hunt;

// Seven days of a hunt, with the tokens found in them. A change of progress or of a flag marks it for saving.
class HuntWeek {
public:
    ENUM(eActivity, Previous, Current, Pending);

    HuntWeek(Hunt& parent, Reward reward, DateTime start, DateTime end);

    const Reward& GetReward() const { return m_Reward; }
    Hunt& ParentHunt() const { return *m_ParentHunt; }
    DateTime StartDateUTC() const { return m_Start; }
    DateTime EndDateUTC() const { return m_End; }
    eActivity Activity() const { return m_Activity; }
    // Against the device's UTC clock; true when it changed.
    bool UpdateActivity(DateTime utcNow);

    int Progress() const { return m_Progress; }
    void SetProgress(int progress) { SetPending(m_Progress, progress); }
    bool RewardCollected() const { return m_RewardCollected; }
    void SetRewardCollected(bool collected) { SetPending(m_RewardCollected, collected); }
    bool NotifiedOfStart() const { return m_NotifiedOfStart; }
    void SetNotifiedOfStart(bool notified) { SetPending(m_NotifiedOfStart, notified); }
    bool IsSavePending() const { return m_IsSavePending; }
    void ClearSavePending() { m_IsSavePending = false; }

    // Collected, or the target is reached.
    bool IsComplete() const { return m_RewardCollected || m_Progress >= m_Reward.TargetTokens; }
    bool HasReachedTarget() const { return m_Progress >= m_Reward.TargetTokens; }

private:
    template <class T>
    void SetPending(T& field, T value)
    {
        m_IsSavePending |= field != value;
        field = value;
    }

    Reward m_Reward;
    Hunt* m_ParentHunt;
    DateTime m_Start;
    DateTime m_End;
    eActivity m_Activity = eActivity::Pending;
    int m_Progress = 0;
    bool m_RewardCollected = false;
    bool m_NotifiedOfStart = false;
    bool m_IsSavePending = false;
};

// A run of consecutive weeks, each with its own prize. It is built from the configuration, or from the profile's copy.
class Hunt : public std::enable_shared_from_this<Hunt> {
public:
    // 2016-01-01, before which no hunt can have begun.
    static constexpr int64_t kMinimumStartTimeUTC = 1451606400000;

    // A hunt's server start is read as that clock time on the device. With `infiniteStart` its first week is open
    // from 2016 on. A missing prize is replaced by one of the others; without prizes, or with nothing to replace one,
    // the error is logged and there is no hunt.
    static std::shared_ptr<Hunt> Create(const HuntServerData& data, const RewardMap& rewards, bool infiniteStart);
    // Weeks whose reward is no longer known are dropped; null when none is left, or when the save does not suit a
    // hunt as a whole.
    static std::shared_ptr<Hunt> CreateFromJSONObject(const Json& json, const RewardMap& rewards);
    // Why a saved hunt is none that the game could have made by now; empty when it could be, or when it is no hunt at
    // all, which loading ignores. Its weeks follow one another, each a week long but for a first that is open from
    // 2016, and none ends later than the weeks of a hunt that began by now.
    static std::string SavedProblem(std::string_view text);
    Json ToJSONObject(bool markAsSaved);

    Hunt(const Hunt&) = delete;
    Hunt& operator=(const Hunt&) = delete;

    const std::string& Name() const { return m_Name; }
    int NumWeeks() const { return int(m_Weeks.size()); }
    DateTime StartDateUTC() const { return m_Weeks.front()->StartDateUTC(); }
    DateTime EndDateUTC() const { return m_Weeks.back()->EndDateUTC(); }
    bool IsActive() const { return GetActiveWeek() != nullptr; }

    HuntWeek& GetWeek(int index) const { return *m_Weeks.at(size_t(index)); }
    HuntWeek* GetActiveWeek() const;
    int GetActiveWeekIndex() const;
    int GetWeekIndex(const HuntWeek& week) const;
    bool IsLastWeek(const HuntWeek& week) const { return GetWeekIndex(week) == NumWeeks() - 1; }

    // By the device's UTC clock; true when any week changed.
    bool UpdateActiveWeek();
    // No week has reached its target with its reward left uncollected.
    bool CollectedAllCompletedWeeks() const;
    bool IsSavePending() const;
    // The first week that the player met: he was told of its start, found a token in it or was paid for it; NumWeeks
    // when he has met none. The weeks before it ended before he played the hunt, so he cannot have missed them.
    int FirstWeekTakenPart() const;

private:
    explicit Hunt(std::string name) : m_Name(std::move(name)) {}

    std::string m_Name;
    std::vector<std::unique_ptr<HuntWeek>> m_Weeks;  // never empty
};

}  // namespace grumm
