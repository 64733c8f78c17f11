/*
 * Turns the counts of a finished run into rewards and leaderboard entries. CheckStatsForRewards
 * compares each active event challenge's count from Stats with its three targets and gathers a
 * pack for each tier newly reached. The packs go to ChallengeRewardScreen a frame later, and that
 * screen comes back through CollectReward to pay them. Leaderboard entries take another path: they
 * carry the result of the run itself, read from the HUD and UI pages, so those pages must still
 * hold the run's values when the check is made.
 */
#include "metagame/challenges/ChallengeManager.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/GrummRumble2/EventChallengeLeaderboards.h"
#include "metagame/challenges/ChallengeRewardScreen.h"
#include "presentation/characters/CharacterManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

using namespace TessNetClient::GrummRumble2::Challenge;
using Pack = ChallengeRewardTile::DataPack;
using EventChallenge = ChallengeManager::EventChallenge;
using ChallengeReward = ChallengeManager::ChallengeReward;

namespace {

// Marks the tier as reached when it queues the pack, so a later check passes over it. The tiers
// are tested one by one: with targets 10, 20 and 30, a count of 25 queues bronze and silver in the
// same check and leaves gold open. A count of -1, meaning no statistics, stays below any target
// from 0 up.
void CheckTier(bool& reached, int target, int stat, std::string summary, const Shared<ChallengeReward>& reward,
               const EventChallenge& challenge, std::vector<Pack>& packs)
{
    if (reached || stat < target)
        return;
    packs.push_back({challenge.m_ChallengeName, std::move(summary), reward, false});
    reached = true;
}

}  // namespace

void ChallengeManager::CheckStatsForRewards()
{
    std::vector<Pack> packs;
    for (const Shared<ChallengeBasic>& record : EventChallenges) {
        const auto challenge = As<EventChallenge>(record);
        if (!challenge || !IsActive(*challenge))
            continue;
        const int stat = GetStatScoreForChallenge(*challenge, false);
        EventChallenge& c = *challenge;
        CheckTier(c.m_IsBronzeComplete, c.m_TargetValueBronze, stat, GetSummary(c, EventReward::Bronze),
                  c.m_BronzeReward, c, packs);
        CheckTier(c.m_IsSilverComplete, c.m_TargetValueSilver, stat, GetSummary(c, EventReward::Silver),
                  c.m_SilverReward, c, packs);
        CheckTier(c.m_IsComplete, c.m_TargetValue, stat, GetSummary(c, EventReward::Gold), c.m_GoldReward, c, packs);
        // The leaderboard gets the run's own result, not stat, which can add up several runs.
        if (const int result = RunResult(c.m_GoalType); result > 0)
            SubmitEntryToChallengeLeaderboard(c, result, false);
    }
    // A tier without a reward to pay has nothing to show.
    std::erase_if(packs, [](const Pack& pack) { return !pack.m_Reward; });
    Log::Info(Format("Checks complete, total rewards calculated as available: {0}", packs.size()));
    if (!packs.empty())
        StartRoutine(AnnounceRewards(std::move(packs)));
    m_CanShowRewards = false;
}

// The score page that asks is still being put together, and would cover the announcement.
Routine ChallengeManager::AnnounceRewards(std::vector<ChallengeRewardTile::DataPack> packs)
{
    co_yield Wait::Frame();
    ChallengeRewardScreen::DisplayRewards(std::move(packs));
}

// Only score, coins and distance have a result to rank. Other goals, and a name that is no goal
// and so falls back to Grind, give 0, which both callers take as nothing to send.
int ChallengeManager::RunResult(std::string_view goalType)
{
    switch (ParseEnum<ChallengeGoalType>(goalType).value_or(ChallengeGoalType::Grind)) {
    case ChallengeGoalType::Score: return HUDEndlessPage::Instance()->Score();
    case ChallengeGoalType::Coins: return HUDEndlessPage::Instance()->Coins();
    case ChallengeGoalType::Distance: return UI::Instance()->m_Distance;
    default: return 0;
    }
}

int ChallengeManager::GetStatScoreForChallenge(const ChallengeBasic& challenge, bool isDaily) const
{
    if (!Stats) {
        Log::Error("Stats data is null.");
        return -1;
    }
    const std::string bucket =
        isDaily ? std::string(ChallengeStats::kDailyBucket) : std::to_string(challenge.m_ChallengeID);
    // With no particular character asked for, the keys of all characters count together; otherwise
    // a single key is read, the goal type and the character's name joined by an underscore.
    if (GetChallengeCharacter(challenge) == eAvatar::None)
        return Stats->GetTotalStatValueForKeysContaining(bucket, challenge.m_GoalType);
    return Stats->GetStatsValue(bucket, challenge.m_GoalType + "_" + challenge.m_Character);
}

eAvatar ChallengeManager::GetChallengeCharacter(const ChallengeBasic& challenge) const
{
    if (const std::optional<eAvatar> avatar = ParseEnum<eAvatar>(challenge.m_Character))
        return *avatar;
    Log::Info(Format("Failed to convert challenge character name '{0}' to GameController.Character.\n{1}",
                     challenge.m_Character, "not an avatar's name"));
    return eAvatar::None;
}

void ChallengeManager::SubmitEntryToChallengeLeaderboard(const ChallengeBasic& challenge, int result,
                                                         bool bypassPersonalBest)
{
    using TessNetClient::GrummRumble2::EventChallengeLeaderboards::SubmitChallengeLeaderboardEntry;
    const auto best = keys::kChallengeBest(challenge.m_ChallengeID);
    if (User::Instance()->Get(best) >= result && !bypassPersonalBest)
        return;
    // The best is stored before the sender is looked at, so the same result gets past the test
    // above again only with bypassPersonalBest, as ResubmitLeaderboardEntries passes it.
    User::Instance()->Set(best, result);
    if (!m_Sender)
        return;
    const auto request = std::make_shared<SubmitChallengeLeaderboardEntry>();
    request->ChallengeId = challenge.m_ChallengeID;
    request->Score = result;
    m_Sender->Send(request);
}

void ChallengeManager::ResubmitLeaderboardEntries()
{
    for (const Shared<ChallengeBasic>& challenge : EventChallenges) {
        if (const int result = RunResult(challenge->m_GoalType); result > 0 && As<EventChallenge>(challenge))
            SubmitEntryToChallengeLeaderboard(*challenge, result, true);
    }
}

void ChallengeManager::CollectReward(ChallengeReward& reward)
{
    User& user = *User::Instance();
    // An unknown kind falls back to the case that credits nothing. The amount is added on each
    // call, so the caller must bring a reward here once.
    switch (ParseEnum<ChallengeRewardType>(reward.m_RewardType).value_or(ChallengeRewardType::Skateboards)) {
    case ChallengeRewardType::Gems: user.Increment(keys::kGems, reward.m_RewardValue); break;
    case ChallengeRewardType::Coins: user.Increment(keys::kCoins, reward.m_RewardValue); break;
    case ChallengeRewardType::Boosts: user.Increment(keys::kBoostStarts, reward.m_RewardValue); break;
    case ChallengeRewardType::Skateboards: break;
    }
    // Set before the save, so that the cache written next already holds the reward as collected.
    reward.m_IsCollected = true;
    SaveChallengeCache();
}

}  // namespace grumm
