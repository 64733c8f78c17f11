/*
 * Turns lists of rewards into rows on a grid, and pays out the sign-in gift. Both forms of
 * PopulateGrid end in the one that takes plain records: a store item is first translated into such
 * records, and each record then becomes a row cloned from a template. ApplyRewards does not look
 * at the rows; it reads the configured list again, adds to the player's settings and marks the
 * gift as received.
 */
#include "metagame/signin/FacebookReward.h"

#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "base/scene/Generic.h"
#include "engine/assets/Resources.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Arranger.h"
#include "metagame/badges/BadgeManager.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreItemExtensions.h"
#include "store/StoreManager.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using namespace StoreItems;

// The settings that each plain reward adds to.
constexpr std::pair<ERewardType, Setting<int>> kRewardSettings[] = {
    {ERewardType::kRewardCoins, keys::kCoins},
    {ERewardType::kRewardGems, keys::kGems},
    {ERewardType::kRewardBoostStart, keys::kBoostStarts},
    {ERewardType::kRewardScoreBoost, keys::kScoreBoosts},
};

// The suffixed text is used only if it exists: "Pack" with "_Sale" gives "Pack_Sale" where there
// is such a text, and otherwise "Pack".
std::string TextIdWithSuffix(const std::string& id, std::string_view suffix)
{
    const std::string suffixed = id + std::string(suffix);
    return !suffix.empty() && LocalisationManager::Instance()->HasLocalisation(suffixed) ? suffixed : id;
}

// The copy takes the layer of its grid rather than the template's, and is switched on explicitly,
// so the template itself may stay inactive in the scene.
Ref<Transform> AddRow(const Ref<SceneObject>& tileTemplate, const Ref<SceneObject>& grid)
{
    const Ref<SceneObject> row = Instantiate(tileTemplate, grid->GetTransform());
    Generic::ForceLayer(row, grid->Layer());
    row->SetActive(true);
    return row->GetTransform();
}

void SetDescription(Transform& row, const std::string& text)
{
    // The label is optional, so a template made of pictures alone works too.
    if (const Ref<Transform> label = row.Find("DescriptionAnchor/Description"))
        label->GetComponent<Label>()->SetText(text);
}

// Nothing for a kind that has no row, such as a tag that marks the item: shown as "0 Coins" it would tell the buyer of
// a pack that some of it is worth nothing.
std::optional<FacebookSigninRewards> RecordOf(const StoreRewardPackage* reward)
{
    // A null reward fails every cast and so gives nothing as well. A new kind of package needs a
    // case here before it can have a row.
    if (const auto* gems = dynamic_cast<const GemRewardPackage*>(reward))
        return FacebookSigninRewards{gems->Gems, ERewardType::kRewardGems};
    if (const auto* coins = dynamic_cast<const CoinRewardPackage*>(reward))
        return FacebookSigninRewards{coins->Coins, ERewardType::kRewardCoins};
    if (const auto* starts = dynamic_cast<const BoostStartRewardPackage*>(reward))
        return FacebookSigninRewards{starts->Count, ERewardType::kRewardBoostStart};
    if (const auto* boosts = dynamic_cast<const ScoreMultiplierBooster*>(reward))
        return FacebookSigninRewards{boosts->Count, ERewardType::kRewardScoreBoost};
    return std::nullopt;
}

}  // namespace

DESCRIBE(FacebookReward)
{
    FIELD(m_FaceBookRewardLeft);
    FIELD(m_Grid);
    FIELD(m_SpriteNames);
    METHOD(ApplyRewards);
}

bool FacebookReward::RewardReceived()
{
    return User::Instance()->Get(keys::kFacebookRewardReceived);
}

std::string FacebookReward::FacebookRewardName(const FacebookSigninRewards& reward)
{
    // The name of the enumerator is part of the text id, so renaming one also changes which text
    // is looked up.
    return "FacebookReward_" + EnumName(reward.rewardType);
}

void FacebookReward::ShowMenu()
{
    // Filled before the screen shows, so that it opens with its rows in place.
    PopulateGrid(m_Grid, GRR2GlobalConfig::Instance()->FacebookRewards());
    Super::ShowMenu();
}

void FacebookReward::HideMenu()
{
    Super::HideMenu();
    Generic::DestroyChildren(m_Grid);
}

void FacebookReward::PopulateGrid(const Ref<SceneObject>& grid, std::span<const FacebookSigninRewards> rewards,
                                  const Ref<SceneObject>& tileTemplate, std::string_view suffix)
{
    if (!grid)
        return;
    // Clearing first makes a second call replace the rows instead of adding to them. For the same
    // reason the template must not be a child of this grid: it would be destroyed before it is
    // copied.
    Generic::DestroyChildren(grid);
    const Ref<SceneObject>& tile = tileTemplate ? tileTemplate : m_FaceBookRewardLeft;
    for (const FacebookSigninRewards& reward : rewards) {
        if (reward.rewardType != ERewardType::kRewardStoreItem) {
            FillRow(*AddRow(tile, grid), reward, suffix);
        } else if (const StoreItemPtr item = StoreManager::Instance()->GetStoreItem(reward.quantity)) {
            FillStoreItemRow(*AddRow(tile, grid), *item, suffix);
        }
    }
    // The layout runs after the rows have been added, and is enabled in case it was switched off.
    // A grid without an Arranger is left as it is.
    if (const Ref<Arranger> layout = grid->GetComponent<Arranger>()) {
        layout->SetEnabled(true);
        layout->RepositionLater();
    }
}

void FacebookReward::PopulateGrid(const Ref<SceneObject>& grid, const StoreItem& item,
                                  const Ref<SceneObject>& tileTemplate, std::string_view suffix)
{
    std::vector<FacebookSigninRewards> rewards;
    for (const auto& reward : item.Rewards) {
        // A reference to another item becomes one row for that item, not a row for each thing
        // inside it. A pack of 500 coins and a reference to item 42 gives the records 500 of
        // kRewardCoins and 42 of kRewardStoreItem. A reference that finds no item is dropped.
        const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward.get());
        if (!reference) {
            if (const std::optional<FacebookSigninRewards> record = RecordOf(reward.get()))
                rewards.push_back(*record);
        } else if (const StoreItemPtr referenced = StoreManager::Instance()->FindItemFromReference(reference)) {
            rewards.push_back({referenced->ItemId, ERewardType::kRewardStoreItem});
        }
    }
    PopulateGrid(grid, rewards, tileTemplate, suffix);
}

void FacebookReward::FillStoreItemRow(Transform& row, const StoreItem& item, std::string_view suffix) const
{
    SetDescription(row, Localise(TextIdWithSuffix(item.Name, suffix)));
    if (const Ref<Transform> sprite = row.Find("Item/Sprite"))
        sprite->GetObject().SetActive(false);
    // The thumbnail takes the place of the sprite, which was hidden above. A template with no
    // picture shows the text alone.
    const Ref<Transform> texture = row.Find("Item/Texture");
    if (const Ref<Picture> picture = texture ? texture->GetComponent<Picture>() : nullptr) {
        picture->SetTexture(Resources::Load<Texture>(StoreItemExtensions::GetThumbnailPath(item)));
        picture->GetObject().SetActive(true);
    }
}

void FacebookReward::FillRow(Transform& row, const FacebookSigninRewards& reward, std::string_view suffix) const
{
    SetDescription(row,
                   Localise(TextIdWithSuffix(FacebookRewardName(reward), suffix), LocaliseNumber(reward.quantity)));
    const Ref<Transform> sprite = row.Find("Item/Sprite");
    // The enumerator's value is the index into m_SpriteNames, so that list has to keep the order
    // of ERewardType. A type beyond its end keeps the sprite that the template came with.
    const size_t index = size_t(reward.rewardType);
    if (sprite && index < m_SpriteNames.size())
        UI::Instance()->SetSprite(sprite->GetComponent<Sprite>(), m_SpriteNames[index]);
}

void FacebookReward::ApplyRewards()
{
    // Closing destroys the rows but not the configured list. It also comes before the loop because
    // a dice reward opens a page of its own.
    HideMenu();
    User& user = *User::Instance();
    for (const FacebookSigninRewards& reward : GRR2GlobalConfig::Instance()->FacebookRewards()) {
        // Rewards that are simple counters are found in kRewardSettings; another of that sort
        // needs only a pair there.
        const auto setting =
            std::ranges::find(kRewardSettings, reward.rewardType, &std::pair<ERewardType, Setting<int>>::first);
        if (setting != std::end(kRewardSettings)) {
            user.Increment(setting->second, reward.quantity);
        } else if (reward.rewardType == ERewardType::kGoldLuckyDice) {
            const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
            // The prize is drawn and queued before the page opens, so that it is already pending
            // when ShowMenu runs.
            page->AddPendingMysteryBoxPrize(page->m_MysteryBoxRequest_Facebook.AddRandomPrize());
            page->ShowMenu();
        }
    }
    UI::Instance()->UpdateValues();
    // Set before the badges are refreshed, so that a badge which depends on the gift sees it as
    // claimed.
    user.Set(keys::kFacebookRewardReceived, true);
    BadgeManager::Instance()->RefreshBadgesForScreen(UIScreen::GetPanel("MainMenu"));
}

}  // namespace grumm
