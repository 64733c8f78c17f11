/*
 * Offers a pack of gems to a player who is short of a cost, and stops game time while it is up.
 * Opening it picks the smallest pack that more than covers the shortfall and shows it as a tile,
 * or shows what is missing when the player cannot pay for it. For each showing the delegate hears
 * of a purchase or of a cancellation, never both, because it is taken out of its field before it
 * is told. The field type decides whether packs come from a sale or from the ordinary store front.
 */
#include "metagame/revive/SaveMeGemsPopup.h"

#include "base/scene/Generic.h"
#include "base/text/TimespanExtension.h"
#include "debugconsole/Starwick.h"
#include "engine/core/Strings.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreItemExtensions.h"
#include "store/StoreManager.h"
#include "store/discounts/DiscountManager.h"
#include "store/shop/NeedMoreCurrencyPopup.h"
#include "store/shop/ShopMain.h"
#include "store/shop/StoreItemTile.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {

namespace {

// Looks at the first reward only. The pointer still belongs to the item, and is null when there is
// no reward or it is of another kind.
const StoreItems::GemRewardPackage* GemReward(const StoreItem& item)
{
    return item.Rewards.empty() ? nullptr : dynamic_cast<StoreItems::GemRewardPackage*>(item.Rewards.front().get());
}

// The comparison is strict: with packs of 10, 25 and 60, a shortfall of 10 gives the 25. Of equal
// packs the first wins, and null means that none is large enough.
StoreItemPtr SmallestPackAbove(const std::vector<StoreItemPtr>& items, int gems)
{
    StoreItemPtr smallest;
    for (const StoreItemPtr& item : items) {
        const auto* reward = GemReward(*item);
        if (reward && reward->Gems > gems && (!smallest || reward->Gems < GemReward(*smallest)->Gems))
            smallest = item;
    }
    return smallest;
}

}  // namespace

DESCRIBE(SaveMeGemsPopup)
{
    FIELD(type);
    FIELD(m_ProductTileAnchor);
    FIELD(m_ProductTileTemplate);
    FIELD(friendChase);
    FIELD(description);
    FIELD(descriptionTwo);
    FIELD(countdown);
    FIELD(m_BuyButton);
    FIELD(m_ShortfallLabel);
    FIELD(m_EarnLabel);
    FIELD(m_ToShopButton);
    METHOD(Purchase);
    METHOD(ShowStore_Callback);
}

// One name is kept, so closing the popup for another sale makes this false again for the earlier
// one.
bool SaveMeGemsPopup::HasShownForSale(std::string_view saleName)
{
    return User::Instance()->Get(keys::kLastReviveSale) == saleName;
}

void SaveMeGemsPopup::ShowMenu(int cost, const Ref<IPurchaseDelegate>& delegate, Callback<> onShopClosed,
                               std::shared_ptr<ReviveSale> sale)
{
    // Opened twice, it would take its own stopped time for the one to go back to.
    if (IsScreenActive())
        return;
    purchaseDelegate = delegate;
    m_CloseCallback = std::move(onShopClosed);
    // Read before time is stopped, since HideMenu goes back to this value.
    lastTimeScale = Time::Scale();
    Time::SetScale(0);

    // A sale is kept by the ReviveSale type alone, so later tests of m_ReviveSale cover the type
    // as well.
    m_ReviveSale = type == eType::ReviveSale ? std::move(sale) : nullptr;
    if (type == eType::ReviveSale && !m_ReviveSale)
        Starwick::LogError("Expected a sale to be active to show popup");
    // ChoosePack needs the sale and the cost, and DisplayPack needs the chosen pack, so these
    // steps keep their order.
    _required = cost;
    ChoosePack();
    DisplayPack();
    ShowMenu();
}

std::vector<StoreItemPtr> SaveMeGemsPopup::GetDefaultGemItems() const
{
    std::vector<StoreItemPtr> packs;
    if (const StoreFrontPtr front = StoreManager::Instance()->GetStoreFront("Currency")) {
        // Leaves out disabled and hidden items and those whose first reward is not gems. Without
        // the store front the list is empty.
        std::ranges::copy_if(front->Items, std::back_inserter(packs), [](const StoreItemPtr& item) {
            return item->ItemEnabled && !StoreItemExtensions::IsHidden(*item) && GemReward(*item);
        });
    }
    return packs;
}

std::optional<std::vector<StoreItemPtr>> SaveMeGemsPopup::GetReviveGemItems() const
{
    if (m_ReviveSale)
        return m_ReviveSale->GetReviveGemItems();
    Starwick::LogError("Expected sale to have been picked by now");
    return std::nullopt;
}

// Can be asked before the popup is opened, so it takes the sale as an argument and does not read
// m_ReviveSale. True needs both a pack that is large enough and the means to pay for it.
bool SaveMeGemsPopup::CanBuyGemsFor(int cost, const std::shared_ptr<ReviveSale>& sale) const
{
    const int shortfall = cost - User::Instance()->Get(keys::kGems);
    const StoreItemPtr pack = SmallestPackAbove(
        type == eType::ReviveSale && sale ? sale->GetReviveGemItems() : GetDefaultGemItems(), shortfall);
    return pack && StoreManager::CanPay(*pack);
}

void SaveMeGemsPopup::ChoosePack()
{
    // Without a sale this logs an error and yields nothing, and the ordinary packs are used
    // instead.
    const auto onSale = type == eType::ReviveSale ? GetReviveGemItems() : std::nullopt;
    // A cost of 30 with 12 gems held leaves 18 to cover.
    const int shortfall = _required - User::Instance()->Get(keys::kGems);
    if (StoreItemPtr pack = SmallestPackAbove(onSale ? *onSale : GetDefaultGemItems(), shortfall))
        _storeItem = std::move(pack);
    else
        Log::Error("Couldn't find any GemRewardPackages in store for saveme");
}

void SaveMeGemsPopup::DisplayPack()
{
    // The tile of an earlier showing goes first, and its reference with it, so that Purchase
    // cannot press a button on a destroyed tile.
    Generic::DestroyChildren(m_ProductTileAnchor);
    m_ProductTileInstance = nullptr;
    // Gems are bought with coins: a pack that the player cannot pay for would only lead to an offer of coins.
    const bool outOfReach = _storeItem && !StoreManager::CanPay(*_storeItem);
    // A discounted pack still gets its tile below, but not this button.
    const bool buyable = _storeItem && !_storeItem->IsDiscounted && !outOfReach;
    m_BuyButton->SetActive(buyable);
    NeedMoreCurrencyPopup::ArrangeShopButtonRow(m_ToShopButton);
    DisplayOutOfReach(outOfReach);
    if (!_storeItem || outOfReach)
        return;
    m_ProductTileInstance = Instantiate(m_ProductTileTemplate, m_ProductTileAnchor);
    m_ProductTileInstance->Init(_storeItem, "Currency", {this, &SaveMeGemsPopup::Instance_PurchaseComplete});
}

void SaveMeGemsPopup::DisplayOutOfReach(bool outOfReach)
{
    // Both labels are optional. Their text is set in either case, and only their visibility
    // depends on outOfReach.
    if (m_ShortfallLabel) {
        m_ShortfallLabel->GetObject().SetActive(outOfReach);
        const int shortfall = _required - User::Instance()->Get(keys::kGems);
        m_ShortfallLabel->SetText(Localise("Need_More_Msg", Localise("Gems"), LocaliseNumber(shortfall)));
    }
    if (m_EarnLabel) {
        m_EarnLabel->GetObject().SetActive(outOfReach);
        m_EarnLabel->SetText(Localise("Need_More_Earn_Gems"));
    }
}

void SaveMeGemsPopup::ShowMenu()
{
    Super::ShowMenu();
    Describe();
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Popup;
    // Sets the countdown at once, without waiting for the next frame. OnFrame tests
    // IsScreenActive, so this has to follow Super::ShowMenu.
    OnFrame();
}

void SaveMeGemsPopup::OnFrame()
{
    if (type == eType::ReviveSale && m_ReviveSale && m_ReviveSale->ParentPromotion && countdown && IsScreenActive())
        countdown->SetText(TimespanExtension::ToReadableString(m_ReviveSale->ParentPromotion->GetTimeRemaining()));
}

void SaveMeGemsPopup::Describe()
{
    const HUDEndlessPage& hud = *HUDEndlessPage::Instance();
    const FriendChaser::Friend chased = hud._friendChaser ? hud._friendChaser->DisplayableFriendChase() : nullptr;
    const int toBest = User::Instance()->BestScore() - hud.Score();
    friendChase->SetActive(chased != nullptr);
    // A friend being chased comes before the player's own best score. Without one, a best of 1200
    // and a score of 900 leave 300 to go, which the last branch puts in its text.
    if (chased) {
        if (const Ref<Picture> picture = friendChase->GetComponentInChildren<Picture>())
            StartRoutine(FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(chased->ImageUrl, picture, {},
                                                                                    "SaveMeGemsPopup"));
        SetLines(Localise("SaveMeGemIAP_FriendUpsell1", hud.FriendScore(), ToUpper(chased->DisplayName)),
                 Localise("SaveMeGemIAP_FriendUpsell2"));
    } else if (toBest <= 0) {
        SetLines(Localise("SaveMeGemIAP_Upsell1", toBest), Localise("SaveMeGemIAP_Upsell2"));
    } else {
        SetLines(Localise("SaveMeGemIAP_HighUpsell1", toBest), Localise("SaveMeGemIAP_HighUpsell2"));
    }
}

void SaveMeGemsPopup::SetLines(std::string_view first, std::string_view second)
{
    description->SetText(first);
    // The second line is used by the Normal type alone, so other types need no such label.
    if (type == eType::Normal)
        descriptionTwo->SetText(second);
}

void SaveMeGemsPopup::HideMenu()
{
    // A repeated call must not set the time scale again, as the game may have changed it since.
    if (!IsScreenActive())
        return;
    Super::HideMenu();
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Unknown;
    Time::SetScale(lastTimeScale);
    // Time already runs again when the delegate hears of it. Emptying the field first means that a
    // call back into HideMenu cannot tell it twice.
    if (const Ref<IPurchaseDelegate> delegate = std::exchange(purchaseDelegate, nullptr))
        delegate->OnCancelled();
    // Noted on closing, whether or not anything was bought; HasShownForSale compares against it.
    if (m_ReviveSale && m_ReviveSale->ParentPromotion)
        User::Instance()->Set(keys::kLastReviveSale, m_ReviveSale->ParentPromotion->Name());
}

void SaveMeGemsPopup::Purchase()
{
    // The purchase goes through the tile, so nothing happens when no pack is displayed.
    if (IsScreenActive() && m_ProductTileInstance)
        m_ProductTileInstance->BuyButtonPressed();
}

void SaveMeGemsPopup::Instance_PurchaseComplete(const StoreItemPtr&)
{
    if (!IsScreenActive())
        return;
    Starwick::Log("Instance_PurchaseComplete");
    // Taken out before HideMenu, which would otherwise report a cancellation for a completed
    // purchase.
    const Ref<IPurchaseDelegate> delegate = std::exchange(purchaseDelegate, nullptr);
    HideMenu();
    if (delegate)
        delegate->OnPurchased();
}

void SaveMeGemsPopup::ShowStore_Callback()
{
    CloseMenu();
    // The shop takes over the callback, and the emptied field keeps it from being passed on a
    // second time.
    ShopMain::Instance()->ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = ETabs::CurrencyGems},
                                              std::exchange(m_CloseCallback, nullptr));
}

}  // namespace grumm
