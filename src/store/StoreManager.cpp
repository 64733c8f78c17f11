/*
 * Takes payment for store items and hands out what they hold. Purchase checks the item, has Pay
 * lower the player's balance, and only then gives the rewards, logs the purchase and tells its
 * listeners. Grant passes each reward to Apply, which comes back to Grant when a reward refers to
 * another item. Links of ItemChain travel down these calls, so that items referring to each other
 * end the recursion. Balances, upgrade levels and owned items are kept in the shared User.
 */
#include "store/StoreManager.h"

#include "TessNet/wire/Pellow/StoreItems.h"
#include "crafting/GrummCraftingManager.h"
#include "debugconsole/Starwick.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/missions/MissionManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"
#include "store/CatalogueCheck.h"
#include "store/shop/NeedMoreCurrencyPopup.h"
#include "store/shop/ShopMain.h"
#include "ui/screens/UI.h"
#include "ui/screens/wardrobe/Character.h"

namespace grumm {

using namespace StoreItems;
using StoreItemExtensions::GetPrice;

namespace {
// Their rewards are given only once.
constexpr std::array kOwnedOnceIds{1000265, 1000135};

Static<Ref<StoreManager>> s_Instance;

// Apply accepts these rewards without giving anything itself; Grant then hands the whole item to
// the crafting manager.
bool IsCraftingPack(const StoreRewardPackage* reward)
{
    using namespace TessNetClient::Pellow::StoreItems;
    return dynamic_cast<const CraftableRewardPackage*>(reward) ||
           dynamic_cast<const CraftableSpecificRewardPackage*>(reward);
}

// Coins or gems, as the need-more pop-ups offer.
bool IsCurrencyPack(const StoreItem& item)
{
    // Only the first reward decides. An empty list or a null first reward gives false, since a
    // dynamic_cast of null is null.
    const StoreRewardPackage* first = item.Rewards.empty() ? nullptr : item.Rewards.front().get();
    return dynamic_cast<const CoinRewardPackage*>(first) || dynamic_cast<const GemRewardPackage*>(first);
}

// An item can be changed after the catalogue took it, by a sale or a promotion: it is checked again where it pays.
bool IsFit(const StoreItem& item)
{
    const std::string problem = CatalogueCheck::ItemProblem(item);
    if (!problem.empty())
        Log::Error(Format("[Store] Refusing the item {0} {1}: {2}", item.ItemId, item.Name, problem));
    return problem.empty();
}

std::string KindName(const StoreRewardPackage* reward)
{
    const std::string name = reward ? NameOf(typeid(*reward)) : "null";
    // Cuts off the namespaces: "a::b::Kind" gives "Kind". Without a colon, rfind gives npos,
    // adding 1 wraps it to 0, and the whole name stays.
    return name.substr(name.rfind(':') + 1);
}

}  // namespace

DESCRIBE(StoreManager) {}

bool ItemChain::ReportCycle() const
{
    // Items are compared by address, not by id. The walk starts at the referrer, so an item
    // doesn't match its own link. If A refers to B and B to A, the second A finds the first one
    // two links up.
    for (const ItemChain* link = referrers; link; link = link->referrers) {
        if (&link->item == &item) {
            Log::Error(Format("[Store] The item {0} refers back to itself", item.Name));
            return true;
        }
    }
    return false;
}

Ref<StoreManager> StoreManager::Instance()
{
    return *s_Instance;
}

void StoreManager::OnCreated()
{
    // The first instance stays in place; a later one only logs a warning and is not returned by
    // Instance.
    if (*s_Instance)
        Log::Warning(Format("There is a {0} already", GetType().Name()), this);
    else
        *s_Instance = this;
}

void StoreManager::Init(std::vector<StoreFrontPtr> fronts)
{
    // The base class takes the fronts before the event is raised, so listeners run after that
    // step.
    Super::Init(std::move(fronts));
    OnStoreFrontsUpdated.Raise();
}

void StoreManager::Purchase(StoreItemPtr item, PurchaseHandler onSuccess)
{
    if (!item) {
        Log::Error("StoreManager.Purchase - StoreItem = null");
        return;
    }
    // The fitness check comes before Pay, so a refused item costs nothing. When Pay fails, neither
    // the handler nor the event runs here, though a pop-up may hold a retry.
    if (!IsFit(*item) || !Pay(item, onSuccess))
        return;

    // The item is recorded after its rewards, so that the owned-once guard sees things as they stood before.
    ProcessItemRewards(item);
    MetricsManager::LogLocationOfPurchase(false, item->Name, EnumName(ActiveStoreLocation));
    // Only a price in coins counts towards the spending missions; one in gems does not.
    if (const CoinPackage* price = GetPrice<CoinPackage>(*item))
        MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_spendCoins,
                                                          static_cast<float>(price->Coins));
    onSuccess(item);
    OnStoreItemPurchased.Raise(item);
}

bool StoreManager::CanPay(const StoreItem& item)
{
    // Only the item's first cost is considered, and a balance equal to the price is enough. An
    // item priced in neither coins nor gems can't be paid here.
    if (const CoinPackage* coins = GetPrice<CoinPackage>(item))
        return User::Instance()->Get(keys::kCoins) >= coins->Coins;
    if (const GemPackage* gems = GetPrice<GemPackage>(item))
        return User::Instance()->Get(keys::kGems) >= gems->Gems;
    return false;
}

bool StoreManager::Pay(const StoreItemPtr& item, const PurchaseHandler& onSuccess)
{
    const CoinPackage* coins = GetPrice<CoinPackage>(*item);
    const GemPackage* gems = GetPrice<GemPackage>(*item);
    // Without a coin or gem price there is no currency to offer, so this fails without a pop-up.
    if (!coins && !gems)
        return false;
    const Setting<int>& currency = coins ? keys::kCoins : keys::kGems;
    const int price = coins ? coins->Coins : gems->Gems;
    // A negative result is taken as a failed payment; a result of 0 means that the price used up
    // the balance exactly.
    if (User::Instance()->Decrement(currency, price) >= 0)
        return true;
    const ECurrencyType type = coins ? ECurrencyType::Coins : ECurrencyType::Gems;
    // Coins buy gems and gems buy coins: a pack that a pop-up offered for a shortfall and that cannot be paid either
    // ends the offers, which would otherwise go on for ever.
    if (ActiveStoreLocation == StoreLocation::Popup && IsCurrencyPack(*item)) {
        NeedMoreCurrencyPopup::Instance()->DisplayOutOfReach(type, price);
        return false;
    }
    // The item and the handler are captured by value, so they are still there when the pop-up
    // calls back. The retry runs the whole of Purchase, which checks the item again and reads its
    // price anew.
    const Callback<> retry(this, [this, item, onSuccess] { Purchase(item, onSuccess); });
    NeedMoreCurrencyPopup::Instance()->DisplayPanel(type, price, retry);
    return false;
}

void StoreManager::Grant(const StoreItem& item, const ItemChain* referrers)
{
    const ItemChain chain{item, referrers};
    // Referenced items arrive here without passing through Purchase, so fitness is checked for
    // each item. The cycle test comes first and ends the recursion before anything is given twice.
    if (chain.ReportCycle() || !IsFit(item))
        return;
    // The guard covers the listed ids only. Any other item gives its rewards again even if it is
    // already recorded as owned.
    if (std::ranges::count(kOwnedOnceIds, item.ItemId) > 0 && User::Instance()->CheckPurchase(item.ItemId)) {
        Starwick::Log(Format("Not allowing purchase {0} as you already own it", item.Name));
        return;
    }

    Starwick::Log(Format("[Store] Granting {0}", item.Name));
    // A copy, since a reward may open a screen that changes the item.
    const auto rewards = item.Rewards;
    for (size_t i = 0; i < rewards.size(); ++i) {
        Starwick::Log(Format("[Store] Reward {0}/{1} of {2}", i, rewards.size(), item.Name));
        // A reward that can't be applied is logged, and the remaining ones are still given. The
        // logged index counts from zero, so two rewards appear as 0/2 and 1/2.
        if (!Apply(rewards[i].get(), chain)) {
            Log::Error(Format("Unable to apply reward! Item: {0} RewardType: {1} Reward:{2}/{3}", item.Name,
                              KindName(rewards[i].get()), i, rewards.size()));
        }
    }
    // This runs once per item, however many crafting packs it holds, because the manager receives
    // the item and not the single reward.
    if (std::ranges::any_of(rewards, [](const auto& reward) { return IsCraftingPack(reward.get()); }))
        GrummCraftingManager::Instance()->ProcessStoreItemPurchase(item);
    // Consumable items are not recorded as owned.
    if (!item.Consumable)
        User::Instance()->Purchase(item.ItemId);
    UI::Instance()->UpdateValues();
    LogPurchase(item);
}

bool StoreManager::Apply(const StoreRewardPackage* reward, const ItemChain& chain)
{
    // The first matching type handles the reward, so a derived type has to be tested before its
    // base. Currencies and boosts are added to the present count, but an upgrade sets its level
    // outright under the item's name: level 3 stores 3, whatever was there. A null reward matches
    // nothing and gives false.
    User& user = *User::Instance();
    if (const auto* coins = dynamic_cast<const CoinRewardPackage*>(reward))
        user.Increment(keys::kCoins, coins->Coins);
    else if (const auto* gems = dynamic_cast<const GemRewardPackage*>(reward))
        user.Increment(keys::kGems, gems->Gems);
    else if (const auto* starts = dynamic_cast<const BoostStartRewardPackage*>(reward))
        user.Increment(keys::kBoostStarts, starts->Count);
    else if (const auto* boosts = dynamic_cast<const ScoreMultiplierBooster*>(reward))
        user.Increment(keys::kScoreBoosts, boosts->Count);
    else if (const auto* upgrade = dynamic_cast<const GenericUpgrade*>(reward))
        user.Set(keys::kUpgradeLevel(chain.item.Name), upgrade->Level);
    else if (const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward))
        GrantReferenced(*reference, chain);
    else if (const auto* mark = dynamic_cast<const ObjectTagRewardPackage*>(reward))
        OpenTaggedBox(mark->Tag);
    else
        return IsCraftingPack(reward) || dynamic_cast<const GenericRewardPackage*>(reward);
    // True means that the kind of reward is known. It is also returned for a reference that finds
    // no item and for a tag that opens no box.
    return true;
}

void StoreManager::GrantReferenced(const ItemReferenceReward& reference, const ItemChain& chain)
{
    if (const StoreItemPtr referenced = FindItemFromReference(&reference))
        Grant(*referenced, &chain);
    else
        Log::Error("Unable to locate item referenced by ItemReferenceReward. Item Id is : " + reference.ItemRef);
}

void StoreManager::OpenTaggedBox(std::string_view tag)
{
    for (const EMysteryBoxType tier : EnumValues<EMysteryBoxType>()) {
        // "MysteryBox2" opens the tier whose number is 2, and plain "MysteryBox" opens Tier0.
        // Other tags, such as Hidden, match no tier and open nothing.
        if (tag == Format("MysteryBox{0:d}", tier) || (tag == "MysteryBox" && tier == EMysteryBoxType::Tier0))
            ShowMysteryBox(tier);
    }
}

void StoreManager::ShowMysteryBox(EMysteryBoxType tier)
{
    MysteryBoxRewardsPage& page = *MysteryBoxRewardsPage::Instance();
    // The screen on top has to be read before ShowMenu, and the prize is queued before it too, so
    // that both are set when the page is shown.
    if (UIScreen::TopScreen().As<ShopMain>() || UIScreen::TopScreen().As<Character>())
        page.m_Popup = true;
    page.AddPendingMysteryBoxPrize(MysteryBoxManager::Instance()->RandomPrize(tier));
    page.ShowMenu();
}

void StoreManager::Mark(const StoreItem& item, const ItemChain* referrers)
{
    // Records ownership of the item and of those it refers to, without giving any rewards. The
    // chain stops a cycle as in Grant.
    const ItemChain chain{item, referrers};
    if (chain.ReportCycle())
        return;
    // A consumable item isn't recorded itself, but its references are still followed below.
    if (!item.Consumable)
        User::Instance()->Purchase(item.ItemId);
    for (const auto& reward : item.Rewards) {
        // For other kinds of reward the cast gives null, which FindItemFromReference answers with
        // null, so they are skipped.
        if (const StoreItemPtr referenced = FindItemFromReference(dynamic_cast<ItemReferenceReward*>(reward.get())))
            Mark(*referenced, &chain);
    }
}

void StoreManager::LogPurchase(const StoreItem& item) const
{
    // The event needs the front's name, so an item that is in no front gets an error line instead;
    // its rewards have been given by then.
    if (const StoreFrontPtr front = GetStoreFrontByItemId(item.ItemId)) {
        MetricsManager::LogEventWithParameters(
            "Purchase", {{"StoreFront", front->Name}, {"ItemName", item.Name}, {"ItemID", ToText(item.ItemId)}});
    } else {
        Log::Error(Format("[Store] Expected to find storefront for item to log event:{0} {1}", item.ItemId, item.Name));
    }
}

StoreItemPtr StoreManager::FindItemFromReference(const ItemReferenceReward* reference) const
{
    // The store reference is resolved first, and the item is then looked up with that front.
    return reference ? GetStoreItem(reference->ItemRef, GetStoreFront(reference->StoreRef)) : nullptr;
}

StoreItemPtr StoreManager::FindItemUpgrade(const StoreFrontPtr& front, std::string_view upgradeName, int level)
{
    if (!front)
        return nullptr;
    for (const StoreItemPtr& item : front->Items) {
        // An upgrade is recognised by its first reward alone. Items may share a name and differ in
        // level, so both must match: "Magnet" at level 2 is not found by asking for level 3.
        const auto* upgrade = item->Rewards.empty() ? nullptr : dynamic_cast<GenericUpgrade*>(item->Rewards[0].get());
        if (upgrade && item->Name == upgradeName && upgrade->Level == level)
            return item;
    }
    return nullptr;
}

}  // namespace grumm
