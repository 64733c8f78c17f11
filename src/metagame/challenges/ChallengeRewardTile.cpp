/*
 * Fills one tile from its pack and posts the news of it on request. Init sets the texts, the icon
 * and the share message, and ShareAction later posts that message, so Init has to come first.
 */
#include "metagame/challenges/ChallengeRewardTile.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "metagame/challenges/ChallengeManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/accounts/ISocialNetwork.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"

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
    FIELD(m_ShareLink);
    METHOD(ShareAction);
}

void ChallengeRewardTile::Init(DataPack pack)
{
    using Kind = ChallengeManager::ChallengeRewardType;
    m_DataPack = std::move(pack);
    const auto& reward = *m_DataPack.m_Reward;
    m_ChallengeName->SetText(m_DataPack.m_ChallengeName);
    m_ChallengeSummary->SetText(m_DataPack.m_ChallengeSummary);
    m_ValueLabel->SetText(LocaliseNumber(reward.m_RewardValue));

    static constexpr std::string_view kShareEndings[] = {
        " Gems from a Grumm Rumble Challenge!", " Coins from a Grumm Rumble Challenge!",
        " Skateboards from a Grumm Rumble Challenge!", " Boosts from a Grumm Rumble Challenge!"};
    const std::optional<Kind> kind = ParseEnum<Kind>(reward.m_RewardType);
    m_ShareMessage = kind ? Format("I just earned {0}{1}", reward.m_RewardValue, kShareEndings[size_t(*kind)]) : "";
    // An empty kind equals none of these values, so a reward of an unknown kind shows no icon at
    // all.
    m_GemsIcon->SetActive(kind == Kind::Gems);
    m_CoinsIcon->SetActive(kind == Kind::Coins);
    m_BoardsIcon->SetActive(kind == Kind::Skateboards);
    m_BoostsIcon->SetActive(kind == Kind::Boosts);

    m_ShareButton->GetObject().SetActive(IsLoggedIn());
    m_ShareButton->OnClicked().Set(this, &ChallengeRewardTile::ShareAction);
}

bool ChallengeRewardTile::IsLoggedIn()
{
    const Ref<GrummFacebookMgr> facebook = GrummFacebookMgr::Instance();
    return facebook && facebook->IsLoggedIn();
}

void ChallengeRewardTile::ShareAction()
{
    // Asked again, because the player may have logged out since Init showed the button.
    if (!IsLoggedIn())
        return;
    const ISocialNetwork::FeedPost post{
        .link = m_ShareLink, .linkName = "Grumm Rumble 2", .linkDescription = m_ShareMessage};
    // The answer can come after the reward screen has destroyed its tiles, so the callback holds a
    // Ref and tests it before touching the tile. A successful post hides the button; a failed one
    // leaves it for another try.
    ISocialNetwork::Current().FeedShare(post, [self = Ref(this)](const ISocialNetwork::ShareResult& result) {
        if (!self)
            return;
        if (result.error.empty())
            self->m_ShareButton->GetObject().SetActive(false);
        else
            Message::Instance()->DisplaySimpleMessage("Facebook", "Unable to post");
    });
}

}  // namespace grumm
