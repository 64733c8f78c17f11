#pragma once

#include "services/config/RewardTables.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// The one-time gift for signing in with a social account, as the configuration lists it. It shows after the first
// sign-in and stays until claimed; the sign-in waits for that. Its rows also serve the upsells and the promotions.
class FacebookReward : public UISingletonScreen<FacebookReward> {
    TYPE(FacebookReward, UISingletonScreen<FacebookReward>);

public:
    using FacebookSigninRewards = grumm::FacebookSigninRewards;
    using ERewardType = grumm::ERewardType;

    std::string_view ScreenName() const override { return "FacebookReward"; }
    static bool RewardReceived();

    void ShowMenu() override;
    void HideMenu() override;
    // The back key claims the gift as the claim button does: put away unclaimed, it would hold the sign-in up until
    // the game starts again.
    void BackButton() override { ApplyRewards(); }
    // The claim button.
    void ApplyRewards();

    // A row of the template (the screen's own without one) for each reward, in order. A text with the suffix wins
    // over the plain one where it exists. A store item that the catalogue lacks has no row.
    void PopulateGrid(const Ref<SceneObject>& grid, std::span<const FacebookSigninRewards> rewards,
                      const Ref<SceneObject>& tileTemplate = {}, std::string_view suffix = {});
    // The same for what a store item gives: its coins, gems, head starts and score boosts. A tag has no row.
    void PopulateGrid(const Ref<SceneObject>& grid, const StoreItem& item, const Ref<SceneObject>& tileTemplate = {},
                      std::string_view suffix = {});
    static std::string FacebookRewardName(const FacebookSigninRewards& reward);

private:
    void FillStoreItemRow(Transform& row, const StoreItem& item, std::string_view suffix) const;
    void FillRow(Transform& row, const FacebookSigninRewards& reward, std::string_view suffix) const;

    Ref<SceneObject> m_FaceBookRewardLeft;
    Ref<SceneObject> m_Grid;
    std::vector<std::string> m_SpriteNames;  // by reward type
};

}  // namespace grumm
