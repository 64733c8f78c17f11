/*
 * Picks one outfit to promote, sends it through the message queue, then shows and sells it.
 * CreateMessage chooses by mode, MessageSetup puts the delivered item into m_Item, and ShowMenu
 * and BuyButtonPressed work from that field. Coin and gem purchases go through StoreManager, while
 * token items are recorded directly on the User. Both ways end in OnPurchaseSuccess, which equips
 * the item and closes the screen if it is still open.
 */
#include "store/discounts/CanAffordPopup.h"

#include "bundles/manager/AssetBundleManager.h"
#include "engine/assets/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "store/StoreManager.h"
#include "store/shop/PriceRewardLabel.h"
#include "ui/widgets/UIQWPlaySound.h"

namespace grumm {

DESCRIBE(CanAffordPopup)
{
    FIELD(m_MessageName);
    FIELD(m_PopupScreenName);
    FIELD(m_Mode);
    FIELD(m_CurrencyPriority);
    FIELD(m_CoinPurchase);
    FIELD(m_GemPurchase);
    FIELD(m_Icon);
    FIELD(m_BuySound);
    FIELD(m_Price);
    FIELD(m_Description);
    FIELD(m_ItemNameLabel);
    FIELD(m_BuyLabel);
    METHOD(BuyButtonPressed);
}

namespace {

using StoreItemExtensions::GetPrice;

}  // namespace

// Gives the price as a bare number without its currency, so two amounts compare sensibly only
// within one currency. An item with none of these prices gives 0, which FindAffordableItem turns
// away.
int CanAffordPopup::Amount(const StoreItem& item)
{
    if (const auto* coins = GetPrice<StoreItems::CoinPackage>(item))
        return coins->Coins;
    if (const auto* gems = GetPrice<StoreItems::GemPackage>(item))
        return gems->Gems;
    if (const auto* tokens = GetPrice<StoreItems::TokenPackage>(item))
        return tokens->decryptedTokens();
    return 0;
}

// Only coins and gems are weighed; an item priced otherwise counts as out of reach. An exact
// balance is enough: 500 coins afford an item of 500.
bool CanAffordPopup::CanAfford(const StoreItem& item)
{
    const User& user = *User::Instance();
    if (const auto* coins = GetPrice<StoreItems::CoinPackage>(item))
        return user.Get(keys::kCoins) >= coins->Coins;
    if (const auto* gems = GetPrice<StoreItems::GemPackage>(item))
        return user.Get(keys::kGems) >= gems->Gems;
    return false;
}

// Sorts the outfits that can be bought by currency, then chooses from the first currency in
// m_CurrencyPriority that has any. If Gems come before Coins and one gem item qualifies, no coin
// item is considered, however cheap. An empty priority list gives null.
StoreItemPtr CanAffordPopup::FindAffordableItem()
{
    // The lists are members and outlive the call, so the last search's results must go first.
    m_CoinItems.clear();
    m_GemItems.clear();
    m_TokenItems.clear();
    // Without an item ReadyToDisplayMessage answers false, until MessageSetup delivers one.
    m_Item = nullptr;
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFront("Outfit");
    const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
    // The loop runs over a copy of the pointers, or over nothing when the front is missing; the
    // items themselves are shared.
    for (const StoreItemPtr& item : front ? front->Items : std::vector<StoreItemPtr>()) {
        if (User::Instance()->CheckPurchase(item->ItemId) || !CanAfford(*item) || Amount(*item) <= 0)
            continue;
        // Without a bundle manager the loaded state cannot be asked for, so every item is passed
        // over.
        if (!bundles || bundles->GetLoadedState(item->Name) == AssetBundleManager::LoadedState::NotLoaded)
            continue;
        std::vector<StoreItemPtr>& list = GetPrice<StoreItems::CoinPackage>(*item)  ? m_CoinItems
                                          : GetPrice<StoreItems::GemPackage>(*item) ? m_GemItems
                                                                                    : m_TokenItems;
        if (std::ranges::find(list, item) == list.end())
            list.push_back(item);
    }
    for (const CostPriorityType priority : m_CurrencyPriority) {
        const std::vector<StoreItemPtr>& list = priority == CostPriorityType::Coins  ? m_CoinItems
                                                : priority == CostPriorityType::Gems ? m_GemItems
                                                                                     : m_TokenItems;
        if (list.empty())
            continue;
        if (m_Mode == eSelectionMode::Random)
            return list[size_t(Random::Range(0, int(list.size())))];
        const auto byAmount = [](const StoreItemPtr& a, const StoreItemPtr& b) { return Amount(*a) < Amount(*b); };
        // Swapping the arguments makes the dearest count as least: of 300, 900 and 900,
        // min_element gives the first 900.
        if (m_Mode == eSelectionMode::Priciest)  // the earliest of the dearest
            return *std::ranges::min_element(list, [&](const auto& a, const auto& b) { return byAmount(b, a); });
        return *std::ranges::min_element(list, byAmount);
    }
    return nullptr;
}

// Draws ids at random from the configured list and strikes out each that fails, so the loop ends
// with an item or an empty list. The price is not looked at, so the item may cost more than the
// player has.
StoreItemPtr CanAffordPopup::PickPromotedItem()
{
    m_Item = nullptr;
    m_ItemIdList = GRR2GlobalConfig::Instance()->ItempPromoList().value_or(std::vector<int>());
    while (!m_ItemIdList.empty()) {
        const size_t index = size_t(Random::Range(0, int(m_ItemIdList.size())));
        const int id = m_ItemIdList[index];
        const StoreItemPtr item = StoreManager::Instance()->GetStoreItem(id);
        // An id is refused if it is owned, missing from the catalogue or hidden. The null test
        // stands before CheckHidden, which is handed the item.
        if (!User::Instance()->CheckPurchase(id) && item && !CharacterManager::CheckHidden(item))
            return item;
        m_ItemIdList.erase(m_ItemIdList.begin() + std::ptrdiff_t(index));
    }
    return nullptr;
}

void CanAffordPopup::CreateMessage()
{
    const auto messages = MessageScreens::MessageManager::Instance();
    if (!messages)
        return;
    const StoreItemPtr item = m_Mode == eSelectionMode::List ? PickPromotedItem() : FindAffordableItem();
    if (item)
        messages->CreateMessage(m_MessageName, item);
}

void CanAffordPopup::MessageSetup(const MessageData& message)
{
    // The pointer form of any_cast gives null instead of throwing, so a message with another
    // payload leaves m_Item as it was.
    if (const auto* item = std::any_cast<StoreItemPtr>(&message.messageData))
        m_Item = *item;
}

std::any CanAffordPopup::OnTestMessage()
{
    return StoreManager::GetStoreItem("grummcharacter_adventurer_outfit",
                                      StoreManager::Instance()->GetStoreFront("Outfit"));
}

void CanAffordPopup::ShowMenu()
{
    if (!m_Item)
        return;
    // Set before the base class shows the screen, so that whatever it reads from m_ItemName
    // already belongs to this item.
    m_ItemName = m_Item->Name;
    ItemScreen::ShowMenu();
    const bool coins = GetPrice<StoreItems::CoinPackage>(*m_Item) != nullptr;
    const bool gems = GetPrice<StoreItems::GemPackage>(*m_Item) != nullptr;
    // For an item priced in neither coins nor gems, the sound keeps the name it had.
    if (m_BuySound && (coins || gems))
        m_BuySound->m_SoundName = coins ? m_CoinPurchase : m_GemPurchase;
    // Each widget may be unset, and its part of the screen is then skipped.
    if (m_Price)
        m_Price->SetFromItem(m_Item);
    if (m_Icon)
        m_Icon->SetTexture(Resources::Load<Texture>(StoreItemExtensions::GetThumbnailPath(*m_Item)));
    if (m_Description) {
        const std::string currency = coins ? Localise("Coins") : gems ? Localise("Gems") : "ERROR";
        m_Description->SetText(
            Localise("YouCanNowAfford_Item_Body", currency, Localise(m_Item->Name), Localise("OutfitGeneric")));
    }
    if (m_ItemNameLabel)
        m_ItemNameLabel->SetText(Localise(m_Item->Name));
    if (m_BuyLabel)
        m_BuyLabel->SetText(Localise(GetPrice<StoreItems::TokenPackage>(*m_Item) ? "Unlock" : "Buy"));
}

// A token-priced item that the configuration promotes is given outright.
void CanAffordPopup::BuyButtonPressed()
{
    if (!m_Item)
        return;
    // This branch does not pass through StoreManager::Purchase, so it must call the success
    // handler itself.
    if (GetPrice<StoreItems::TokenPackage>(*m_Item)) {
        User::Instance()->Purchase(m_Item->ItemId);
        OnPurchaseSuccess(m_Item);
        return;
    }
    StoreManager::Instance()->Purchase(m_Item, {this, &CanAffordPopup::OnPurchaseSuccess});
}

void CanAffordPopup::OnPurchaseSuccess(const StoreItemPtr& item)
{
    CharacterManager::Instance()->EquipStoreItem(item);
    // The purchase can succeed after the player was offered more money, when this screen may no
    // longer be active.
    if (IsScreenActive())
        HideMenu();
}

void CanAffordPopup::HideMenu()
{
    CutsceneManager::Instance()->PlayCutscene("Frontend", false, false);
    ItemScreen::HideMenu();
}

}  // namespace grumm
