/*
 * Tells the player how much coin or gem is lacking for a price and offers a currency pack, advice
 * on earning, or the way to the shop. Both display calls work out the shortfall, settle the retry,
 * fill in the texts, set up the offer and only then show the screen. A purchase comes back through
 * the tile's success callback, which closes the pop-up before it runs the stored retry. The
 * currency described last is kept, because the shop button later picks its tab from it.
 */
#include "store/shop/NeedMoreCurrencyPopup.h"

#include "base/scene/Generic.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Arranger.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"
#include "store/shop/ShopMain.h"
#include "store/shop/StoreItemTile.h"
#include "ui/framework/UILocalisation.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

struct Currency {
    std::string_view icon;
    std::string_view textId;
    Setting<int> setting;
    ETabs tab;
    std::string_view earnTextId;
};

// Any value other than Coins gets the gem record. The records are static, so the returned
// reference stays valid after the call.
const Currency& CurrencyOf(ECurrencyType type)
{
    static constexpr Currency kCoins{"Icon_Graphic_Coin", "Coins", keys::kCoins, ETabs::CurrencyCoins,
                                     "Need_More_Earn_Coins"};
    static constexpr Currency kGems{"Icon_Graphic_Gem", "Gems", keys::kGems, ETabs::CurrencyGems,
                                    "Need_More_Earn_Gems"};
    return type == ECurrencyType::Coins ? kCoins : kGems;
}

struct Pack {
    StoreItemPtr item;
    int amount = 0;
};

// Judges an item by its first reward alone: a pack whose first reward is of another kind is left
// out, even if the currency comes later in its list. Without the store front the list is empty.
std::vector<Pack> PacksOf(ECurrencyType type)
{
    std::vector<Pack> packs;
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFront("Currency");
    if (!front)
        return packs;
    for (const StoreItemPtr& item : front->Items) {
        if (!ShopBase::IsItemVisible(*item) || item->Rewards.empty())
            continue;
        const auto* coins = dynamic_cast<StoreItems::CoinRewardPackage*>(item->Rewards.front().get());
        const auto* gems = dynamic_cast<StoreItems::GemRewardPackage*>(item->Rewards.front().get());
        if (coins && type == ECurrencyType::Coins)
            packs.push_back({item, coins->Coins});
        else if (gems && type == ECurrencyType::Gems)
            packs.push_back({item, gems->Gems});
    }
    return packs;
}

// Of equal packs, the earlier.
Pack BestPack(ECurrencyType type, int shortfall)
{
    // The comparison with the shortfall is strict. With packs of 100, 500 and 1200, a shortfall of
    // 180 picks 500, a shortfall of exactly 500 picks 1200, and one of 2000 finds no covering pack
    // and falls back to 1200. With no packs at all the result has a null item and amount 0.
    Pack covering;
    Pack largest;
    for (const Pack& pack : PacksOf(type)) {
        if (pack.amount > shortfall && (!covering.item || pack.amount < covering.amount))
            covering = pack;
        if (!largest.item || pack.amount > largest.amount)
            largest = pack;
    }
    return covering.item ? covering : largest;
}

}  // namespace

DESCRIBE(NeedMoreCurrencyPopup)
{
    FIELD(m_dialogIcon);
    FIELD(m_title);
    FIELD(m_msg);
    FIELD(m_EarnLabel);
    FIELD(m_ProductTileTemplate);
    FIELD(m_ProductTileAnchor);
    FIELD(m_BuyNowButton);
    FIELD(m_ToShopButton);
    METHOD(Purchase);
    METHOD(ShowStore_Callback);
}

void NeedMoreCurrencyPopup::DisplayPanel(ECurrencyType type, int required, Callback<> retry)
{
    // A price of 300 with 120 held gives a shortfall of 180.
    const int shortfall = required - User::Instance()->Get(CurrencyOf(type).setting);
    Pack pack = BestPack(type, shortfall);
    // Coins buy gems and gems buy coins: a pack that cannot be paid either would only lead to the next offer.
    if (pack.item && !StoreManager::CanPay(*pack.item))
        pack = {};
    // Must follow the check above: a pack dropped there has amount 0, which cannot exceed a
    // positive shortfall, so its retry is dropped too. The assignment also replaces a retry left
    // over from an earlier showing.
    _retryPurchaseCallback = pack.amount > shortfall ? std::move(retry) : nullptr;
    Describe(type, shortfall);
    Offer(pack.item);
    ShowMenu();
}

void NeedMoreCurrencyPopup::DisplayOutOfReach(ECurrencyType type, int required)
{
    // Clears what an earlier showing may have left, so that a later purchase cannot run it.
    _retryPurchaseCallback = nullptr;
    Describe(type, required - User::Instance()->Get(CurrencyOf(type).setting));
    Offer(nullptr);
    ShowMenu();
}

void NeedMoreCurrencyPopup::Describe(ECurrencyType type, int shortfall)
{
    const Currency& currency = CurrencyOf(type);
    m_CurrencyType = type;
    m_title->SetText(Localise("Need_More_Title", Localise(currency.textId)));
    m_msg->SetText(Localise("Need_More_Msg", Localise(currency.textId), LocaliseNumber(shortfall)));
    UI::Instance()->SetSprite(m_dialogIcon, currency.icon);
    if (m_EarnLabel)
        m_EarnLabel->SetText(Localise(currency.earnTextId));
    NameShopButton(currency.textId);
}

// Opened in the shop, the button turns the shop to the currency's own tab, and is named for it.
void NeedMoreCurrencyPopup::NameShopButton(std::string_view currencyTextId)
{
    if (!m_ToShopButton)
        return;
    const Ref<UILocalisation> caption = m_ToShopButton->GetComponentInChildren<UILocalisation>();
    if (!caption)
        return;
    // Saved once, before the first SetID. Saved on each call, it could pick up a currency's text
    // id set here earlier, and the authored caption would be lost.
    if (!m_ToShopCaptionId)
        m_ToShopCaptionId = caption->m_Id;
    const Ref<ShopMain> shop = ShopMain::Instance();
    caption->SetID(shop && shop->IsScreenActive() ? std::string(currencyTextId) : *m_ToShopCaptionId);
}

void NeedMoreCurrencyPopup::ArrangeShopButtonRow(const Ref<Transform>& shopButton)
{
    if (const Ref<Transform> row = shopButton ? shopButton->Parent() : Ref<Transform>())
        if (const Ref<Arranger> arranger = row->GetComponent<Arranger>())
            arranger->Reposition();
}

void NeedMoreCurrencyPopup::Offer(const StoreItemPtr& pack)
{
    Generic::DestroyChildren(m_ProductTileAnchor);
    if (m_EarnLabel)
        m_EarnLabel->GetObject().SetActive(!pack);
    // A discounted pack still gets its tile, but not the pop-up's own buy button.
    const bool buyable = pack && !pack->IsDiscounted;
    m_BuyNowButton->SetActive(buyable);
    // Comes after the buy button is switched, since the layout depends on whether that button is
    // shown.
    ArrangeShopButtonRow(m_ToShopButton);
    m_ProductTileInstance = pack ? Instantiate(m_ProductTileTemplate, m_ProductTileAnchor) : nullptr;
    if (pack)
        m_ProductTileInstance->Init(pack, "Currency", {this, &NeedMoreCurrencyPopup::OnPurchaseSuccess});
}

void NeedMoreCurrencyPopup::ShowMenu()
{
    Super::ShowMenu();
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Popup;
}

void NeedMoreCurrencyPopup::HideMenu()
{
    Super::HideMenu();
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Unknown;
}

void NeedMoreCurrencyPopup::Purchase()
{
    if (m_ProductTileInstance)
        m_ProductTileInstance->BuyButtonPressed();
}

void NeedMoreCurrencyPopup::OnPurchaseSuccess(const StoreItemPtr& item)
{
    MetricsManager::LogEventWithParameters("NeedMorePurchase", {{"Item", item->Name}});
    // The purchase is logged either way, but if the screen has been closed meanwhile, the retry
    // does not run.
    if (!IsScreenActive())
        return;
    HideMenu();
    // The callback is taken out before it runs, and the screen is already hidden. A retry that
    // opens this pop-up again can therefore store a new callback and stay on screen.
    std::exchange(_retryPurchaseCallback, nullptr)();
}

void NeedMoreCurrencyPopup::ShowStore_Callback()
{
    ShopMain& shop = *ShopMain::Instance();
    const ETabs tab = CurrencyOf(m_CurrencyType).tab;
    // Shown over itself, the shop would be stacked twice, and could never be left.
    if (shop.IsScreenActive()) {
        // HideMenu resets the store location to Unknown, so the shop's location has to be set
        // after it.
        HideMenu();
        shop.SelectTab(tab, false);
        StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Menu_Store;
    } else {
        CloseMenu();
        shop.ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = tab});
    }
}

}  // namespace grumm
