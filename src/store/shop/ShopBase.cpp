/*
 * Fills the shop's list with tiles for the chosen tab and keeps it in step with purchases.
 * SelectTab empties the list, lets one of the populate methods add tiles, then lays the table out
 * and returns the scroll to its start. Items come from named store fronts, filtered by what the
 * player may still buy. A completed purchase of a non-consumable comes back through
 * OnPurchaseComplete, which rebuilds the current tab. Hiding the screen destroys the tiles but
 * leaves m_CurrentTab set, so the next opening has to force a rebuild.
 */
#include "store/shop/ShopBase.h"

#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "engine/scene/Instantiate.h"
#include "game/pickups/ePickups.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "metagame/tutorial/PurchaseTutorial.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "store/OrvixSDKHelper.h"
#include "store/shop/OptionalParts.h"
#include "store/shop/PriceRewardLabel.h"
#include "store/shop/StoreItemTile.h"
#include "ui/framework/UIUtil.h"
#include "ui/screens/Message.h"
#include "ui/screens/service/PrivacyMessage.h"
#include "ui/widgets/UIQWPlaySound.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

using OptionalParts::Show;
using StoreItemExtensions::GetPrice;

namespace {

// An item must pass all four tests: visible, not already owned, carrying one of the tags, and not
// held back for the tutorial. An unknown store front gives an empty list.
ShopBase::Items OfferedItems(std::string_view frontName, ShopBase::Tags tags)
{
    ShopBase::Items items;
    if (const StoreFrontPtr front = StoreManager::Instance()->GetStoreFront(frontName)) {
        std::ranges::copy_if(front->Items, std::back_inserter(items), [&](const StoreItemPtr& item) {
            return ShopBase::IsItemVisible(*item) && !ShopBase::IsItemPurchased(*item) &&
                   ShopBase::HasAnyMetaTag(*item, tags) && !ShopBase::IsItemHiddenByTutorial(*item);
        });
    }
    return items;
}

// The next level to buy, or else the highest that the player has.
StoreItemPtr UpgradeToShow(const StoreFrontPtr& front, const std::string& kind)
{
    // Counts down from one above the owned level. With level 2 owned, level 3 is tried first; with
    // a top level of 3 owned, level 4 is not found and level 3 is returned. With nothing owned,
    // only level 1 is tried.
    for (int level = User::Instance()->Get(keys::kUpgradeLevel(kind)) + 1; level > 0; --level) {
        if (StoreItemPtr item = StoreManager::FindItemUpgrade(front, kind, level))
            return item;
    }
    return nullptr;
}

template <class T>
Ref<T> AddCopy(const Ref<T>& original, Table& table, std::string name)
{
    const Ref<T> copy = Instantiate(original, table.GetTransform());
    UIUtil::SetLayerRecursive(copy, table.GetObject().Layer());
    copy->GetObject().SetName(std::move(name));
    Generic::ObjectLocalReset(copy);
    return copy;
}

}  // namespace

DESCRIBE(ShopBase::Headers)
{
    FIELD(Name);
    FIELD(HeadingTemplate);
}

DESCRIBE(ShopBase)
{
    FIELD(m_storeGrid);
    FIELD(m_GridScrollView);
    FIELD(m_StoreItemTemplate);
    FIELD(m_SpecificHeadings);
    FIELD(m_FallbackHeadingTemplate);
    FIELD(m_InfoTabRoot);
    FIELD(m_InfoButton);
    FIELD(m_ChinaTelecomButtonsRoot);
    FIELD(m_coinsSpendSound);
    FIELD(m_gemsSpendSound);
    FIELD(m_RestorePanel);
    METHOD(OnMoreInfo);
}

bool ShopBase::IsItemVisible(const StoreItem& item)
{
    return item.ItemEnabled && !StoreItemExtensions::IsHidden(item);
}

bool ShopBase::IsItemPurchased(const StoreItem& item)
{
    return !item.Consumable && User::Instance()->CheckPurchase(item.ItemId);
}

// Only the first object tag counts: an item tagged "popular" and then "Tutorial" is not hidden.
// While the tutorial runs, nothing is hidden by this rule.
bool ShopBase::IsItemHiddenByTutorial(const StoreItem& item)
{
    if (PurchaseTutorial::IsTutorialActive())
        return false;
    const std::vector<std::string_view> tags = StoreItemExtensions::GetObjectTags(item);
    return !tags.empty() && tags.front() == "Tutorial";
}

// Tags must match exactly, and an empty tag list matches no item.
bool ShopBase::HasAnyMetaTag(const StoreItem& item, Tags tags)
{
    return std::ranges::any_of(StoreItemExtensions::GetMetaTags(item),
                               [&](std::string_view tag) { return std::ranges::count(tags, tag) > 0; });
}

ShopBase::Items ShopBase::GetStoreItemsCurrency(Tags tags)
{
    return OfferedItems("Currency", tags);
}

ShopBase::Items ShopBase::GetStoreItemsBoostIAP()
{
    return OfferedItems("BoostIAP", {kTag_ShopTag_BoostIAP});
}

// Boost packs need no discount to be listed, so a single one on offer is enough to make this list
// non-empty. The currency items are gathered in one pass, so a pack tagged for both coins and gems
// appears once.
ShopBase::Items ShopBase::GetStoreItemsSales()
{
    Items items = GetStoreItemsBoostIAP();
    std::ranges::copy_if(GetStoreItemsCurrency({kTag_ShopTag_Coins, kTag_ShopTag_Gems}), std::back_inserter(items),
                         [](const StoreItemPtr& item) { return item->IsDiscounted; });
    return items;
}

// Switches off snapping to a child, also on inactive objects, so that the list scrolls freely.
// ShopMain turns it on again just for its scroll to a mystery box. A restored panel keeps its
// snapping as it was.
void ShopBase::ShowMenu_InvokeNextFrame()
{
    Super::ShowMenu_InvokeNextFrame();
    if (m_RestorePanel)
        return;
    for (const Ref<CenterOnChild>& snap : GetComponentsInChildren<CenterOnChild>(Inactive::Include))
        snap->SetEnabled(false);
}

// The rebuild is forced because HideMenu has destroyed the tiles while m_CurrentTab still names
// the old tab; without it, opening on the same tab again would show an empty list.
void ShopBase::OpenFirstTab(ETabs tab)
{
    if (StoreManager::Instance()->StoreFrontList().empty())
        Message::Instance()->DisplaySimpleMessage(Localise("Error_Title"), Localise("Error_NoStoreData"));
    else
        SelectTab(tab, true);
}

void ShopBase::HideMenu()
{
    Super::HideMenu();
    // Raised before the tiles go, so listeners still find the list filled.
    OnHidden.Raise(this);
    Generic::DestroyChildren(m_storeGrid);
}

// Drops what was bought while the screen was out of view, without rebuilding the tab.
void ShopBase::ViewChange(bool isInView)
{
    Super::ViewChange(isInView);
    if (isInView)
        HidePurchasedNonConsumables();
}

void ShopBase::HidePurchasedNonConsumables()
{
    for (const Ref<StoreItemTile>& tile : m_storeGrid->GetComponentsInChildren<StoreItemTile>()) {
        // A tile without an item has nothing to own, so it stays.
        if (tile->Item() && IsItemPurchased(*tile->Item()))
            Destroy(tile->GetObject());
    }
    m_storeGrid->RepositionLater();
}

// Picking the current tab again does nothing unless forced, which keeps the scroll position.
void ShopBase::SelectTab(ETabs tab, bool forceRebuild)
{
    if (tab == m_CurrentTab && !forceRebuild)
        return;
    // This also hides the info panel, so it shows on the Info tab alone. With None the list simply
    // stays empty.
    ResetTab();
    switch (tab) {
    case ETabs::Boosts: PopulateBoostsTab(*m_storeGrid); break;
    case ETabs::Sales: AddStoreItemsToShopTab(*m_storeGrid, GetStoreItemsSales()); break;
    case ETabs::CurrencyCoins: AddStoreItemsToShopTab(*m_storeGrid, GetStoreItemsCurrency({kTag_ShopTag_Coins})); break;
    case ETabs::CurrencyGems: AddStoreItemsToShopTab(*m_storeGrid, GetStoreItemsCurrency({kTag_ShopTag_Gems})); break;
    case ETabs::Info: PopulateInfoTab(); break;
    case ETabs::None: break;
    }
    ResetList(*m_storeGrid);
    // The old list's spring and momentum are stopped before the reset; otherwise they could carry
    // the new list away from its start.
    m_GridScrollView->DisableSpring();
    m_GridScrollView->SetCurrentMomentum(kZero);
    m_GridScrollView->ResetPosition();
    m_CurrentTab = tab;
}

// Unlike the currency lists, this checks only that an item is enabled, not whether it is hidden,
// owned or meant for the tutorial. The tiles get no purchase handler, so a purchase here does not
// rebuild the tab; the tiles refresh themselves instead.
void ShopBase::PopulateBoostsTab(Table& table)
{
    ResetTab();
    if (const StoreFrontPtr boosts = StoreManager::Instance()->GetStoreFront("Boosts")) {
        for (const StoreItemPtr& item : boosts->Items) {
            if (item->ItemEnabled)
                AddTile(table, Format("Boosts_{0}", item->ItemId), item, boosts->Name);
        }
    }
    if (const StoreFrontPtr upgrades = StoreManager::Instance()->GetStoreFront("Upgrades")) {
        // Runs through the pickup kinds from 1 up to, but not including, _END; value 0 gets no
        // tile.
        for (int kind = 1; kind < static_cast<int>(ePickups::_END); ++kind)
            AddUpgradeTile(table, upgrades, EnumName(static_cast<ePickups>(kind)));
    }
    ResetList(table);
}

// The kind's name is the profile key, the store lookup and the tile's name at once. If the next
// level exists but is disabled, the kind gets no tile: there is no step back to a lower level.
void ShopBase::AddUpgradeTile(Table& table, const StoreFrontPtr& front, const std::string& kind)
{
    const StoreItemPtr item = UpgradeToShow(front, kind);
    if (item && item->ItemEnabled)
        AddTile(table, kind, item, front->Name);
    else
        Starwick::Log(Format("[Shop] Failed to find upgrade StoreItem for {0} ", kind));
}

// Adds to the table without emptying it or laying it out, so a caller with a table of its own
// should follow with ResetList.
void ShopBase::AddStoreItemsToShopTab(Table& table, const Items& items, StoreManager::PurchaseHandler onPurchased)
{
    // The shop's own handling comes first, so the caller's handler already finds the tab rebuilt
    // after a non-consumable.
    const StoreManager::PurchaseHandler complete(this, [this, onPurchased](const StoreItemPtr& item) {
        OnPurchaseComplete(item);
        onPurchased(item);
    });
    // The front is looked up per item because a sales list mixes fronts, and StoreItemTile::Init
    // picks the tile's form by the front's name. An item in no front is skipped.
    for (const StoreItemPtr& item : items) {
        if (const StoreFrontPtr front = StoreManager::Instance()->GetStoreFrontByItemId(item->ItemId))
            AddTile(table, Format("{0}_{1}", front->Name, item->ItemId), item, front->Name, complete);
    }
}

void ShopBase::PopulateInfoTab()
{
    Show(m_ChinaTelecomButtonsRoot,
         OrvixSDKHelper::Instance()->GetOperator() == OrvixSDKHelper::Operators::ChinaTelecom);
    Show(m_InfoTabRoot, true);
}

void ShopBase::AddTile(Table& table, const std::string& name, const StoreItemPtr& item, const std::string& frontName,
                       StoreManager::PurchaseHandler onPurchased)
{
    // Without a tile of that name the item is left out silently.
    if (const Ref<StoreItemTile> tile = CreateTile(table, name)) {
        Show(tile, true);
        tile->Init(item, frontName, std::move(onPurchased));
    }
}

// With a template, a new tile is made under the given name. Otherwise the name must match a child
// of the table, such as "Boosts_12" for item 12 of the boosts.
Ref<StoreItemTile> ShopBase::CreateTile(Table& table, const std::string& name) const
{
    if (m_StoreItemTemplate)
        return AddCopy(m_StoreItemTemplate, table, name);
    const Ref<Transform> authored = table.GetTransform().Find(name);
    return authored ? authored->GetComponent<StoreItemTile>() : nullptr;
}

// The heading becomes a child of the shop's own list, so the next ResetTab removes it with the
// tiles. Add it after that reset and before ResetList, which gives it its place.
void ShopBase::SetupTitle(std::string_view textId)
{
    const auto own = std::ranges::find(m_SpecificHeadings, textId, &Headers::Name);
    const Ref<SceneObject> look = own == m_SpecificHeadings.end() ? m_FallbackHeadingTemplate : own->HeadingTemplate;
    const Ref<SceneObject> heading = AddCopy(look, *m_storeGrid, Format("Header{0}", textId));
    heading->GetComponentInChildren<Label>()->SetText(Localise(textId));
}

void ShopBase::ResetTab()
{
    Generic::DestroyChildren(m_storeGrid);
    Show(m_InfoTabRoot, false);
}

void ShopBase::ResetList(Table& table)
{
    table.Reposition();
    if (const Ref<QWGrid> carousel = table.GetComponent<QWGrid>()) {
        carousel->ResetPosition();
        carousel->NewList();
    }
}

void ShopBase::DestroyTabButton(const Ref<SceneObject>& button)
{
    if (!button)
        return;
    // Taken out of its row before it is destroyed, so a layout of the row straight afterwards does
    // not count it.
    button->GetTransform().SetParent(nullptr);
    Destroy(button);
}

void ShopBase::SetupBuyButtonFull(const Ref<Button>& button, const StoreItemPtr& item,
                                  const Ref<PriceRewardLabel>& price)
{
    if (!button)
        return;
    Handlers& onClick = button->OnClicked();
    // Setting the first authored call drops the others, so one click cannot buy twice through
    // several handlers.
    if (const std::vector<BoundCall> authored = onClick.BoundCalls(); !authored.empty())
        onClick.Set(authored.front());
    else
        onClick.Set(this, [this, item] { PurchaseCallback(item); });
    SetupBuyButtonSounds(button, *item);
    if (price)
        price->SetFromItem(item);
}

// A price in neither coins nor gems keeps the authored sound, as does a button without a sound
// component.
void ShopBase::SetupBuyButtonSounds(const Ref<Button>& button, const StoreItem& item) const
{
    const Ref<UIQWPlaySound> click = button ? button->GetComponentInChildren<UIQWPlaySound>() : nullptr;
    if (click && GetPrice<StoreItems::CoinPackage>(item))
        click->m_SoundName = m_coinsSpendSound;
    else if (click && GetPrice<StoreItems::GemPackage>(item))
        click->m_SoundName = m_gemsSpendSound;
}

void ShopBase::PurchaseCallback(const StoreItemPtr& item)
{
    StoreManager::Instance()->Purchase(item, {this, &ShopBase::OnPurchaseComplete});
}

// An owned non-consumable no longer passes the filter, so the rebuild removes its tile. SelectTab
// is virtual: in ShopMain, buying the last item on sale also hides the sales button and moves to
// the gems.
void ShopBase::OnPurchaseComplete(const StoreItemPtr& item)
{
    if (!item->Consumable)
        SelectTab(m_CurrentTab, true);
}

void ShopBase::OnMoreInfo()
{
    DisclaimerPopup::Instance()->ShowMenu();
}

}  // namespace grumm
