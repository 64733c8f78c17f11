#include "metagame/challenges/ChallengeRewardTile.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "metagame/challenges/ChallengeManager.h"

namespace grumm {

DESCRIBE(ChallengeRewardTile)
{
    FIELD(m_ChallengeName);
    FIELD(m_ChallengeSummary);
    FIELD(m_ValueLabel);
    FIELD(m_CoinsIcon);
    FIELD(m_GemsIcon);
    FIELD(m_BoostsIcon);
    FIELD(m_BoardsIcon);
    FIELD(m_ShareButton);
    METHOD(ShareAction);
}

void ChallengeRewardTile::Init(DataPack pack)
{
    using Kind = ChallengeManager::ChallengeRewardType;
    m_DataPack = std::move(pack);
    const auto& reward = *m_DataPack.m_Reward;
    m_ChallengeName->SetText(m_DataPack.m_ChallengeName);
    m_ChallengeSummary->SetText(m_DataPack.m_ChallengeSummary);
    m_ValueLabel->SetText(std::to_string(reward.m_RewardValue));

    static constexpr std::string_view kShareEndings[] = {
        " Gems from a Grumm Rumble Challenge!", " Coins from a Grumm Rumble Challenge!",
        " Skateboards from a Grumm Rumble Challenge!", " Boosts from a Grumm Rumble Challenge!"};
    const std::optional<Kind> kind = ParseEnum<Kind>(reward.m_RewardType);
    m_ShareMessage = kind ? Format("I just earned {0}{1}", reward.m_RewardValue, kShareEndings[size_t(*kind)]) : "";
    m_GemsIcon->SetActive(kind == Kind::Gems);
    m_CoinsIcon->SetActive(kind == Kind::Coins);
    m_BoardsIcon->SetActive(kind == Kind::Skateboards);
    m_BoostsIcon->SetActive(kind == Kind::Boosts);

    // TODO(accounts): show it while GrummFacebookMgr is logged in, once ISocialNetwork can post to the feed
    m_ShareButton->GetObject().SetActive(false);
    m_ShareButton->OnClicked().Set(this, &ChallengeRewardTile::ShareAction);
}

void ChallengeRewardTile::ShareAction()
{
    // TODO(accounts): while logged in, post m_ShareMessage to the feed (link name "Grumm Rumble 2", the studio's web
    // address from a setting); on success hide the share button, on an error show "Facebook" / "Unable to post"
}

}  // namespace grumm
