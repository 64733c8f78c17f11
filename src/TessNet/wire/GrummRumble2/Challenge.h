#pragma once

#include "TessNet/model/Messages.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture;
}

// Daily and event challenges.
namespace TessNetClient::GrummRumble2::Challenge {

struct TessnetChallengeReward : TessNetObject {
    Text m_RewardType;  // "Gems", "Coins", "Skateboards" or "Boosts"
    int m_RewardValue = 0;
    bool m_IsCollected = false;
    WIRE(TessNetObject, m_RewardType, m_RewardValue, m_IsCollected);
};

struct TessnetChallengeBasic : TessNetObject {
    int m_ChallengeID = 0;
    Text m_GoalType;
    int m_TargetValue = 0;
    bool m_IsComplete = false;
    bool m_InSingleRun = false;
    Text m_Character;
    WIRE(TessNetObject, m_ChallengeID, m_GoalType, m_TargetValue, m_IsComplete, m_InSingleRun, m_Character);
};

struct TessnetChallengeDaily : TessnetChallengeBasic {
    Shared<TessnetChallengeReward> m_Reward;
    WIRE(TessnetChallengeBasic, m_Reward);
};

// A challenge of three tiers. The base's target and flag are the gold tier's.
struct TessnetEventChallenge : TessnetChallengeBasic {
    // Both throw std::invalid_argument for a date of another form.
    engine::DateTime GetStartTime() const;
    engine::DateTime GetEndTime() const;

    Text m_StartDate;  // "yyyy/MM/dd HH:mm", UTC
    Text m_EndDate;
    Text m_ChallengeName;
    Text m_ChallengeSummary;
    Text m_ImageURL;
    Shared<TessnetChallengeReward> m_LeaderboardTop1Reward;
    Shared<TessnetChallengeReward> m_LeaderboardTop10Reward;
    Shared<TessnetChallengeReward> m_LeaderboardTop100Reward;
    int m_TargetValueBronze = 0;
    int m_TargetValueSilver = 0;
    Shared<TessnetChallengeReward> m_BronzeReward;
    Shared<TessnetChallengeReward> m_SilverReward;
    Shared<TessnetChallengeReward> m_GoldReward;
    bool m_IsBronzeComplete = false;
    bool m_IsSilverComplete = false;
    WIRE(TessnetChallengeBasic, m_StartDate, m_EndDate, m_ChallengeName, m_ChallengeSummary, m_ImageURL,
         m_LeaderboardTop1Reward, m_LeaderboardTop10Reward, m_LeaderboardTop100Reward, m_TargetValueBronze,
         m_TargetValueSilver, m_BronzeReward, m_SilverReward, m_GoldReward, m_IsBronzeComplete, m_IsSilverComplete);

    // The download of m_ImageURL; never on the wire. With this Ref gone, it is released as unused.
    engine::Ref<engine::Texture> Picture;
};

struct EventChallengeRequest : TessNetRequest {
    WIRE(TessNetRequest);
};

struct DailyChallengeRequest : TessNetRequest {
    WIRE(TessNetRequest);
};

struct ChallengeResponse : TessNetResponse {
    List<Shared<TessnetChallengeBasic>> m_Challenges;
    WIRE(TessNetResponse, m_Challenges);
};

}  // namespace TessNetClient::GrummRumble2::Challenge
