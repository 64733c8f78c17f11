#pragma once

#include "TessNet/wire/GrummRumble2/Challenge.h"
#include "TessNet/wire/GrummRumble2/FriendChallenge.h"
#include "base/SingletonComponent.h"
#include "engine/device/Setting.h"
#include "metagame/challenges/ChallengeRewardTile.h"
#include "metagame/challenges/ChallengeStats.h"
#include "presentation/characters/eAvatar.h"

namespace grumm {

class AuthenticatedTessNetter;

// The player's challenges: the event and daily challenges that the back end defines, with their bronze, silver and
// gold targets, and the friends' dares. After each run the score page feeds Stats and asks for a reward check: each
// tier newly reached is handed to the reward screen, and each result that beats the best sent so far goes to the
// challenge's leaderboard. The list is kept in "Cache_EventChallenges", and starts from the shipped copy.
class ChallengeManager : public SingletonComponent<ChallengeManager> {
    TYPE(ChallengeManager, SingletonComponent<ChallengeManager>);

public:
    using ChallengeBasic = TessNetClient::GrummRumble2::Challenge::TessnetChallengeBasic;
    using EventChallenge = TessNetClient::GrummRumble2::Challenge::TessnetEventChallenge;
    using DailyChallenge = TessNetClient::GrummRumble2::Challenge::TessnetChallengeDaily;
    using ChallengeReward = TessNetClient::GrummRumble2::Challenge::TessnetChallengeReward;
    using FriendChallenge = TessNetClient::GrummRumble2::FriendChallenge::FriendChallenge;
    using LeaderboardType = TessNetClient::GrummRumble2::LeaderboardOverride::LeaderboardType;
    using Challenges = std::vector<Shared<ChallengeBasic>>;
    using FriendChallenges_t = std::vector<Shared<FriendChallenge>>;

    ENUM(ChallengeType, Daily, Event, Friend);
    ENUM(ChallengeGoalType, Score, Coins, Distance, Grind, Trains, Air, Boards, Powerup, Morwen, Pipes, Obstacles);
    ENUM(ChallengeRewardType, Gems, Coins, Skateboards, Boosts);
    ENUM(EventReward, Bronze, Silver, Gold);
    static constexpr std::string_view kDefaultPicture = "EventImages/EventImage_Trains";

    // An event challenge whose start is past and whose end is not; any other record never is.
    static bool IsActive(const ChallengeBasic& challenge);
    static bool HasEnded(const ChallengeBasic& challenge);

    void RequestEventChallenges(Callback<const Challenges&> callback = {});
    void RequestFriendChallenges(Callback<const FriendChallenges_t&> callback = {});

    int GetEventChallengeIndexByID(int id) const;
    Shared<ChallengeBasic> GetEventChallengeByID(int id) const;

    std::string GetSummary(const EventChallenge& challenge, EventReward tier) const;
    std::string GetSummary(const DailyChallenge& challenge) const;
    std::string GetConditionalEventSummary(const EventChallenge& challenge, bool includeCharacter) const;
    // Calls back a frame later at the earliest, and not at all when a download fails.
    void GetEventChallengeThumbnail(Shared<EventChallenge> challenge, Callback<Ref<Texture>> callback);

    void SaveChallengeCache() const;
    // Hands the tiers newly reached to the reward screen, in the next frame, and the run's results to the leaderboards.
    void CheckStatsForRewards();
    int GetStatScoreForChallenge(const ChallengeBasic& challenge, bool isDaily) const;
    void SubmitEntryToChallengeLeaderboard(const ChallengeBasic& challenge, int result, bool bypassPersonalBest);
    void ResubmitLeaderboardEntries();
    // At each run's start: a single-run challenge counts only the run ahead.
    void ResetSingleRunStats();
    eAvatar GetChallengeCharacter(const ChallengeBasic& challenge) const;

    // A memory, for one run, of the friends dared on each leaderboard.
    void AddUserAsChallenged(LeaderboardType type, std::string_view identifier);
    bool HasUserAlreadyBeenChallenged(LeaderboardType type, std::string_view identifier) const;

    void RespondToFacebookLogout();
    // Shows the number of ended challenges, plus the offset, on the main menu's and the results' badges.
    void UpdateAlertValue(int offset);
    void CollectReward(ChallengeReward& reward);
    void RemoveEventChallenge(const Shared<ChallengeBasic>& challenge);
    void ResetDailyStats();
    void ApplicationPause(bool) {}
    void AttemptFriendChallenge(const FriendChallenge&) {}

    Challenges EventChallenges;
    FriendChallenges_t FriendChallenges;
    // Set by nothing, so the chase in a run has no friend challenge to begin with.
    Shared<FriendChallenge> ActiveFriendChallenge;
    std::unique_ptr<ChallengeStats> Stats;
    // From the end of a run's intro until the score page's reward check.
    bool m_CanShowRewards = false;
    int DailyChallengeIndex = 0;

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    void LoadList();
    Shared<TessNetClient::GrummRumble2::Challenge::ChallengeResponse>
    LoadCache(const Setting<std::string>& cache) const;
    Routine WaitForSender();
    Routine AnnounceRewards(std::vector<ChallengeRewardTile::DataPack> packs);
    Routine LoadThumbnail(Shared<EventChallenge> challenge, Callback<Ref<Texture>> callback);
    void OnEventChallenges(TessNetRequest& request, Callback<const Challenges&> callback);
    void Merge(const Shared<ChallengeBasic>& fetched);
    static int RunResult(std::string_view goalType);
    static std::string GoalSummary(std::string_view goalType);

    Ref<AuthenticatedTessNetter> m_Sender;
    bool m_NeedToResetDailyStats = false;
    bool m_Initialised = false;
    std::array<std::optional<std::vector<std::string>>, 3> m_ChallengedIdentifiers;
};

}  // namespace grumm
