#pragma once

#include "Prelude.h"
#include "TessNet/wire/GrummRumble2/Challenge.h"

namespace kits {
class Button;
class Label;
}  // namespace kits

namespace grumm {

// One reward of a challenge on the reward panel: the challenge, the tier's summary, the value and the kind's icon.
// While the player is logged in to the social network, it offers to share the news.
class ChallengeRewardTile : public Component {
    TYPE(ChallengeRewardTile, Component);

public:
    struct DataPack {
        std::string m_ChallengeName;
        std::string m_ChallengeSummary;
        Shared<TessNetClient::GrummRumble2::Challenge::TessnetChallengeReward> m_Reward;
        bool m_WasFriendChallengeReward = false;
    };

    void Init(DataPack pack);
    void ShareAction();
    const std::string& ShareMessage() const { return m_ShareMessage; }

private:
    static bool IsLoggedIn();

    Ref<Label> m_ChallengeName;
    Ref<Label> m_ChallengeSummary;
    Ref<Label> m_ValueLabel;
    Ref<SceneObject> m_CoinsIcon;
    Ref<SceneObject> m_GemsIcon;
    Ref<SceneObject> m_BoostsIcon;
    Ref<SceneObject> m_BoardsIcon;
    Ref<Button> m_ShareButton;

    std::string m_ShareLink = "https://grumm.example";  // the studio's web address

    std::string m_ShareMessage;
    DataPack m_DataPack;
};

}  // namespace grumm
