/*
 * Shows one offer in the shop's list and handles its buttons. Init chooses a form from the item's
 * rewards, first object tag and store front; tiles for Facebook and for sponsored videos are set
 * up without an item. The chosen form is kept in m_Type, which later decides what the buy button
 * does and how RefreshDisplay updates the tile. After a purchase, the tiles under the same parent
 * are refreshed, and then the list's own handler is told. The open tile is held in a slot reached
 * through m_OpenTile, so that opening one closes another.
 */
#include "store/shop/StoreItemTile.h"

#include "TessNet/wire/Pellow/StoreItems.h"
#include "debugconsole/Starwick.h"
#include "game/GameController.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/signin/FacebookUpsell.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/GrummAdverts.h"
#include "services/localisation/LocalisationManager.h"
#include "store/shop/OptionalParts.h"
#include "store/shop/ShopBase.h"
#include "store/shop/TileLayouts.h"
#include "store/shop/TileTexts.h"
#include "ui/screens/Message.h"

namespace grumm {

using namespace StoreItemExtensions;
using OptionalParts::Show;

namespace {

// One ingredient reward among several is enough.
bool HoldsIngredients(const StoreItem& item)
{
    using namespace TessNetClient::Pellow::StoreItems;
    return std::ranges::any_of(item.Rewards, [](const auto& reward) {
        return dynamic_cast<CraftableRewardPackage*>(reward.get()) ||
               dynamic_cast<CraftableSpecificRewardPackage*>(reward.get());
    });
}

}  // namespace

DESCRIBE(StoreItemTile)
{
    FIELD(m_ExpandableGroup);
    FIELD(m_NonExpandableGroupNormal);
    FIELD(m_NonExpandableGroupSale);
    FIELD(m_NonExpandableBoostIAP);
    FIELD(m_StretchingLayout);
    FIELD(m_Popular);
    FIELD(m_DisableIfClosed);
    FIELD(m_OnOpen);
    FIELD(m_OnClose);
    FIELD(m_SkateboardColour);
    FIELD(m_GemColour);
    FIELD(m_CoinColour);
    FIELD(m_ScoreBoostColour);
    FIELD(m_GrummColour);
    METHOD(BuyButtonPressed);
    METHOD(ExtraButtonPressed);
    METHOD(Toggle);
}

// The order of the tests matters: an ingredient pack takes its own form whatever its front, and a
// BoostIAP item does so even when tagged "Tutorial". A discounted item of the Currency front
// becomes a Pack in the sale layout. An item that matches no case leaves the tile as authored.
// Init may run again on the same tile, as RefreshDisplay does for an upgrade.
void StoreItemTile::Init(StoreItemPtr item, std::string frontName, StoreManager::PurchaseHandler onPurchased)
{
    m_StoreItem = std::move(item);
    m_StoreFront = std::move(frontName);
    m_PurchaseCallback = std::move(onPurchased);
    if (HoldsIngredients(*m_StoreItem)) {
        InitAsIngredientPack();
        return;
    }

    const std::vector<std::string_view> tags = GetObjectTags(*m_StoreItem);
    const std::string_view tag = tags.empty() ? std::string_view() : tags.front();
    if (tag == "popular")
        Show(m_Popular, true);
    // The coin and gem packs of the currency tabs take the pack form as well: without it their tiles would stay as
    // authored, with no price and no buy button.
    if (m_StoreFront == "BoostIAP")
        InitAsPack(TileType::BoostIAP, m_NonExpandableBoostIAP);
    else if (tag == "Tutorial" || m_StoreFront == "Currency")
        InitAsPack(TileType::Pack, m_StoreItem->IsDiscounted ? m_NonExpandableGroupSale : m_NonExpandableGroupNormal);
    else if (m_StoreFront == "Boosts")
        InitAsBoost();
    else if (m_StoreFront == "Upgrades")
        InitAsUpgrade();
}

// The null layout hides the three ordinary ones, as the stretching layout is not among those that
// SetActiveNonExpandableLayout switches and is shown separately. With the type BoostIAP, the buy
// button takes the store route and RefreshDisplay leaves the tile alone.
void StoreItemTile::InitAsIngredientPack()
{
    BecomeNonExpandable(TileType::BoostIAP, nullptr);
    m_StretchingLayout->Setup(m_StoreItem, Localise(GetStoreNameId(*m_StoreItem)),
                              TileTexts::RegularDescription(*m_StoreItem), -1);
    Show(m_StretchingLayout, true);
}

void StoreItemTile::InitAsPack(TileType type, const Ref<NonExpandableLayout>& layout)
{
    const StoreItem& item = *m_StoreItem;
    // Must come before the layout is filled, since it resets the icon count that a Pack sets
    // below. A BoostIAP tile keeps the reset count.
    BecomeNonExpandable(type, layout);
    layout->Setup(Localise(GetStoreNameId(item)), TileTexts::RegularDescription(item), TileTexts::Bonus(item),
                  GetSpriteName(item), m_StoreItem);
    if (type == TileType::Pack)
        layout->SetIconCount(TileTexts::Amount(item));
}

void StoreItemTile::InitAsBoost()
{
    const StoreItem& item = *m_StoreItem;
    BecomeExpandable(TileType::Boost);
    m_ExpandableGroup->Setup(TileTexts::BoostName(item), BoostSummary(), TileTexts::LongDescription(item),
                             GetSpriteName(item), item);
}

// The tile is maxed out when the store has no level above the owned one. With level 2 of 3 owned,
// level 3 is found and the button offers it; with level 3 owned, level 4 is not found and the text
// says that it is fully upgraded.
void StoreItemTile::InitAsUpgrade()
{
    const StoreItem& item = *m_StoreItem;
    const bool maxedOut = !NextUpgrade();
    m_UpgradeLevel = OwnedLevel();
    BecomeExpandable(TileType::Upgrade);
    m_ExpandableGroup->Setup(Localise(Format("Store_{0}", item.Name)), m_UpgradeLevel,
                             maxedOut ? Localise("FullyUpgraded") : TileTexts::RegularDescription(item),
                             GetSpriteName(item), item, maxedOut);
    m_ExpandableGroup->SetPrimaryButton(!maxedOut, Localise("Upgrade"));
}

// The count of the first generic reward, not a sum: generic rewards of 5 and 3 give 5. Other kinds
// of reward are passed over, and without an item or a generic reward the result is 0.
int StoreItemTile::_GetRewardCount() const
{
    if (!m_StoreItem)
        return 0;
    for (const auto& reward : m_StoreItem->Rewards) {
        if (const auto* generic = dynamic_cast<const StoreItems::GenericRewardPackage*>(reward.get()))
            return generic->decryptedCount();
    }
    return 0;
}

// No item is set here; the button handlers recognise this tile by its type.
void StoreItemTile::InitAsFacebook()
{
    BecomeNonExpandable(TileType::Facebook, m_NonExpandableGroupNormal);
    m_NonExpandableGroupNormal->SetupDoubleButton(Localise("EarnCoins_Facebook"), Localise("EarnCoins_FacebookDesc"),
                                                  "Icon_Facebook", Localise("Prizes"), Localise("Collect"));
}

// Until the day's gem video has been watched, the tile promises dailyVideoGemRewards gems; after
// that, one green mystery box. AdDisplayCallback calls this again, so the tile moves on to the
// next reward.
void StoreItemTile::InitAsSponsoredVideo()
{
    const bool givesGems = !MysteryBoxManager::Instance()->WatchedGemVideoToday();
    BecomeNonExpandable(TileType::SponsoredVideo, m_NonExpandableGroupNormal);
    m_NonExpandableGroupNormal->SetupSingleButton(Localise("EarnCoins_Video"), Localise("EarnCoins_VideoDesc"),
                                                  "ButtonIcon_Watch", nullptr,
                                                  givesGems ? "Icon_Graphic_Gem" : "Icon_Graphic_MysteryBox_green",
                                                  givesGems ? GameController::Instance()->dailyVideoGemRewards : 1);
}

void StoreItemTile::BecomeExpandable(TileType type)
{
    m_Type = type;
    Show(m_ExpandableGroup, true);
    SetActiveNonExpandableLayout(nullptr);
    // Resets a count left over from an earlier form; the caller's own setup follows.
    m_ExpandableGroup->SetIconCount({});
}

void StoreItemTile::BecomeNonExpandable(TileType type, const Ref<NonExpandableLayout>& layout)
{
    m_Type = type;
    Show(m_ExpandableGroup, false);
    SetActiveNonExpandableLayout(layout);
    if (layout)
        layout->SetIconCount({});
}

// Keeps at most the given layout visible; null hides them all. With null, an absent candidate
// compares equal, but Show ignores it.
void StoreItemTile::SetActiveNonExpandableLayout(const Ref<NonExpandableLayout>& layout)
{
    m_ActiveNonExpandableLayout = layout;
    for (const auto& candidate : {m_NonExpandableGroupNormal, m_NonExpandableGroupSale, m_NonExpandableBoostIAP})
        Show(candidate, candidate == layout);
}

// A chest, told by its sprite name, shows its description; other boosts show an amount, which is
// why RefreshDisplay writes this text again after a purchase.
std::string StoreItemTile::BoostSummary() const
{
    const bool isChest = GetSpriteName(*m_StoreItem).starts_with("Icon_Mystery");
    return isChest ? TileTexts::RegularDescription(*m_StoreItem)
                   : Localise("YouHave_X", TileTexts::Amount(*m_StoreItem));
}

// The item's Name serves as the upgrade kind, both in this profile key and in the store lookup of
// NextUpgrade.
int StoreItemTile::OwnedLevel() const
{
    return User::Instance()->Get(keys::kUpgradeLevel(m_StoreItem->Name));
}

// Null once the highest level is owned. The level is read from the profile on each call, not from
// m_UpgradeLevel, which can be out of date after a purchase.
StoreItemPtr StoreItemTile::NextUpgrade() const
{
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFront(m_StoreFront);
    return StoreManager::FindItemUpgrade(front, m_StoreItem->Name, OwnedLevel() + 1);
}

void StoreItemTile::BuyButtonPressed()
{
    if (m_Type == TileType::Facebook) {
        // The login answers later, when the list may already have been rebuilt. The captured
        // reference lets the callback check that the tile still exists before removing it; a
        // failed login leaves the tile in place.
        const Ref<StoreItemTile> self(this);
        return GrummFacebookMgr::Instance()->BeginFacebookLogin([self](bool success) {
            if (success && self)
                Destroy(self->GetObject());
        });
    }
    if (m_Type == TileType::SponsoredVideo)
        ShowVideoAd();
    else if (m_Type != TileType::Facebook)
        StoreManager::Instance()->Purchase(m_StoreItem, {this, &StoreItemTile::OnPurchaseSuccess});
}

// A tile without an item that is not the Facebook one, such as a sponsored video, does nothing
// beyond the log line.
void StoreItemTile::ExtraButtonPressed()
{
    Starwick::Log("ExtraButtonPressed");
    if (m_StoreItem || m_Type == TileType::Facebook)
        FacebookUpsellPopup::Instance()->ShowMenu();
}

// With no advert ready, the player is told so and no reward is given.
void StoreItemTile::ShowVideoAd()
{
    const Ref<GrummAdverts> adverts = GrummAdverts::Instance();
    if (!adverts || !adverts->IsAdSectorAvailable(GrummAdverts::AdSector::MENU_OFFERS)) {
        GrummAdverts::TellOfUnpaidVideo(AdvertDisplayResult::NotReady);
        return;
    }
    adverts->DisplayAdvert(GrummAdverts::AdSector::MENU_OFFERS,
                           Callback<AdvertDisplayResult>(this, &StoreItemTile::AdDisplayCallback));
}

void StoreItemTile::AdDisplayCallback(AdvertDisplayResult result)
{
    // Only a video watched to its end is paid; any other result is explained to the player.
    if (result == AdvertDisplayResult::Complete)
        MysteryBoxManager::Instance()->RewardDailyVideoAd();
    else
        GrummAdverts::TellOfUnpaidVideo(result);
    // After the reward, so that the tile reads whether today's gem video has now been used up.
    InitAsSponsoredVideo();
}

void StoreItemTile::OnPurchaseSuccess(const StoreItemPtr&)
{
    // One purchase can change what the neighbours should show, so the whole list is refreshed,
    // this tile included. A tile without a parent skips this.
    if (const Ref<Transform> list = GetTransform().Parent()) {
        for (const Ref<StoreItemTile>& tile : list->GetComponentsInChildren<StoreItemTile>())
            tile->RefreshDisplay();
    }
    // Last, because the shop's handler may rebuild the tab and so destroy this tile and its
    // neighbours.
    m_PurchaseCallback(m_StoreItem);
}

// Tiles of the types not named here stay as they are. A Pack loses its buy button only once it
// counts as purchased, which a consumable never does.
void StoreItemTile::RefreshDisplay()
{
    if (m_Type == TileType::Upgrade) {
        const StoreItemPtr next = NextUpgrade();
        // When the last level has just been bought there is no next one, so the same item is set
        // up again and now shows as fully upgraded.
        Init(next ? next : m_StoreItem, m_StoreFront);
    } else if (m_Type == TileType::Boost) {
        m_ExpandableGroup->SetShortDescription(BoostSummary());
    } else if (m_Type == TileType::Pack && m_StoreItem && ShopBase::IsItemPurchased(*m_StoreItem)) {
        SetBuyButtonVisible(false);
    }
}

// Needs m_OpenTile to point at a slot, though the slot itself may be empty.
void StoreItemTile::Toggle()
{
    const bool opens = !IsOpen();
    // The nested call finds its own tile open, closes it and empties the slot, and so goes no
    // deeper. It must run before this tile takes the slot, or the old tile would no longer be
    // known and would stay open.
    if (opens && *m_OpenTile)
        (*m_OpenTile)->Toggle();
    *m_OpenTile = opens ? this : nullptr;
    // The listed buttons work only while the tile is open, so a press on a closed tile cannot buy
    // by accident.
    for (const Ref<Button>& button : m_DisableIfClosed) {
        button->SetEnabled(opens);
        button->SetInteractable(opens);
        button->SetState(Button::State::Normal, true);
    }
    (opens ? m_OnOpen : m_OnClose).Run();
}

// Sets both forms, so the result does not depend on which one is showing.
void StoreItemTile::SetBuyButtonVisible(bool visible)
{
    if (m_ExpandableGroup)
        m_ExpandableGroup->SetBuyButtonVisible(visible);
    if (m_ActiveNonExpandableLayout)
        m_ActiveNonExpandableLayout->SetBuyButtonVisible(visible);
}

void StoreItemTile::SetDragControl(const Ref<ScrollCore>& view)
{
    // Inactive relays are included, so parts of a layout that is hidden now will drag the right
    // view once it is shown.
    for (const Ref<DragScrollView>& relay : GetComponentsInChildren<DragScrollView>(Inactive::Include))
        relay->SetScrollView(view);
}

}  // namespace grumm
