/*
 * Takes the packs from announcement to payment. DisplayRewards stores them and opens the message
 * box, whose OK calls Confirm; Confirm opens the panel and LayOut builds the tiles. The rewards
 * are paid while the tiles are laid out, so ClaimPressed only closes the panel and uncovers the
 * screen below.
 */
#include "metagame/challenges/ChallengeRewardScreen.h"

#include "base/scene/Generic.h"
#include "engine/core/Strings.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Arranger.h"
#include "metagame/challenges/ChallengeManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/Message.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

DESCRIBE(ChallengeRewardScreen)
{
    FIELD(m_RewardsGrid);
    FIELD(m_RewardTileTemplate);
    FIELD(m_ClaimButton);
    METHOD(ClaimPressed);
}

Ref<ChallengeRewardScreen> ChallengeRewardScreen::Find()
{
    // The panel is looked up by name when there is no instance yet, so that DisplayRewards can
    // leave the list with the screen before the panel is first shown.
    if (const Ref<ChallengeRewardScreen> screen = Instance())
        return screen;
    const Ref<Panel> panel = UIScreen::GetPanel(kPanelName);
    return panel ? panel->GetComponent<ChallengeRewardScreen>() : nullptr;
}

void ChallengeRewardScreen::DisplayRewards(Packs rewards)
{
    const Ref<ChallengeRewardScreen> screen = Find();
    if (!screen) {
        Log::Error("There is no challenge reward screen to pay the rewards.");
        return;
    }
    // Counted before the move, since the message below needs the number and the moved list no
    // longer gives it.
    const size_t count = rewards.size();
    screen->m_Rewards = std::move(rewards);
    Message::Instance()->DisplaySimpleMessage(Localise("GoalRewards"),
                                              Replace(Localise("ChallengeRewards_Body"), "#", std::to_string(count)),
                                              {screen.Get(), [] { Confirm(); }});
}

void ChallengeRewardScreen::Confirm()
{
    UIScreen::UiInstance()->DisplayPanel(kPanelName, true);
    if (const Ref<ChallengeRewardScreen> screen = Find()) {
        // The panel is no screen of the stack, so it tells the one below that it is covered.
        screen->m_Covered = UIScreen::TopScreen();
        if (screen->m_Covered)
            screen->m_Covered->ViewChange(false);
        screen->LayOut();
    }
}

void ChallengeRewardScreen::LayOut()
{
    // The totals belong to one showing, so they start again from 0 here and AddTile adds to them.
    m_CoinTotal = m_GemTotal = m_BoardTotal = m_BoostTotal = 0;
    ClearGrid();
    for (size_t i = 0; i < m_Rewards.size(); ++i)
        AddTile(i, m_Rewards[i]);
    // The arranger and the grid come after the loop because they have to place the finished set of
    // tiles.
    if (const Ref<Arranger> arranger = m_RewardsGrid->GetComponent<Arranger>())
        arranger->Reposition();
    if (const Ref<QWGrid> grid = m_RewardsGrid->GetComponent<QWGrid>())
        grid->ResetPosition();
    ShowTotals();
    m_ClaimButton->OnClicked().Set(this, &ChallengeRewardScreen::ClaimPressed);
    // The tiles hold their own copies of the packs. Emptying the list keeps another Confirm from
    // paying the same rewards again.
    m_Rewards.clear();
}

// Needs a pack with a reward; CheckStatsForRewards drops those without one before they get here.
// Two gem rewards of 5 and 10 give two tiles and a gem total of 15.
void ChallengeRewardScreen::AddTile(size_t index, const ChallengeRewardTile::DataPack& pack)
{
    using Kind = ChallengeManager::ChallengeRewardType;
    const int value = pack.m_Reward->m_RewardValue;
    switch (ParseEnum<Kind>(pack.m_Reward->m_RewardType).value_or(Kind(-1))) {
    case Kind::Gems: m_GemTotal += value; break;
    case Kind::Coins: m_CoinTotal += value; break;
    case Kind::Skateboards: m_BoardTotal += value; break;
    case Kind::Boosts: m_BoostTotal += value; break;
    // An unknown kind leaves before CollectReward, so it gets no tile, adds to no total and is not
    // marked as collected.
    default: Log::Error("A challenge reward of an unknown kind: " + pack.m_Reward->m_RewardType); return;
    }
    const Ref<ChallengeRewardTile> tile = Instantiate(m_RewardTileTemplate);
    tile->GetObject().SetName(Format("RewardTile_{0}", index));
    tile->GetObject().SetActive(true);
    Generic::ObjectAttach(tile, m_RewardsGrid);
    ChallengeManager::Instance()->CollectReward(*pack.m_Reward);
    tile->Init(pack);
}

void ChallengeRewardScreen::ShowTotals() const
{
    const std::pair<const char*, int> totals[] = {{"ManagedLabel RewardTotal Coins", m_CoinTotal},
                                                  {"ManagedLabel RewardTotal Gems", m_GemTotal},
                                                  {"ManagedLabel RewardTotal Boards", m_BoardTotal},
                                                  {"ManagedLabel RewardTotal Boosts", m_BoostTotal}};
    for (const auto& [name, total] : totals) {
        // A layout may lack a label for some kind; that total is then passed over.
        if (const Ref<Label> label = UIScreen::GetLabel(name))
            label->SetText(LocaliseNumber(total));
    }
}

void ChallengeRewardScreen::ClaimPressed()
{
    UIScreen::UiInstance()->DisplayPanel(kPanelName, false);
    // The covered screen is told that it shows again only if it is still on top. If another screen
    // has opened over it meanwhile, it stays covered. The exchange forgets it, so a second press
    // does not tell it twice.
    if (const Ref<UIScreen> covered = std::exchange(m_Covered, nullptr); covered && covered == UIScreen::TopScreen())
        covered->ViewChange(true);
}

void ChallengeRewardScreen::ClearGrid() const
{
    // OnDeactivated calls this as well, when the grid may not be set.
    if (m_RewardsGrid)
        Generic::DestroyChildren(m_RewardsGrid);
}

}  // namespace grumm
