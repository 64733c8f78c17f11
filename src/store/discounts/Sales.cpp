/*
 * Reads the sales of a promotion from JSON, checks them against the store, and applies and undoes
 * their discounts. DefaultSalesDataFactory makes a record, StoreFrontHasItems tells whether the
 * store holds its items, and DefaultSaleFactory turns the record into a sale with one view for
 * each discount. The views change the store's own item objects in place, so whatever is applied
 * has to be removed again through the same view. A sale serves for one round: removing its
 * discounts also destroys its views, and the next round needs a new sale.
 */
#include "store/discounts/Sales.h"

#include "TessNet/model/Deserialisation.h"
#include "engine/core/Strings.h"
#include "store/discounts/SaleJson.h"

namespace grumm {

using CostPtr = std::shared_ptr<StoreItems::StoreCostPackage>;

namespace {

bool Has(const StoreItemDictionary& items, int id)
{
    return items.contains(id);
}

// A missing or null list counts as empty. One bad element throws, which makes Create refuse the
// whole record and not just that element.
template <class Data>
std::vector<Data> ReadList(const Json& data, std::string_view key, Data (*read)(const Json&))
{
    std::vector<Data> list;
    const Json* members = data.Find(key);
    if (!members || members->IsNull())
        return list;
    for (const Json& element : SaleJson::Array(*members, key))
        list.push_back(read(element));
    return list;
}

HardDiscountData ReadHard(const Json& json)
{
    HardDiscountData data;
    data.OriginalItem = SaleJson::Integer(json, "OriginalItem");
    data.DiscountedItem = SaleJson::Integer(json, "DiscountedItem");
    return data;
}

// Only the kind of DiscountValue is checked here; its range is checked when ItemSale is built.
SoftDiscountData ReadSoft(const Json& json)
{
    SoftDiscountData data;
    data.TargetItem = SaleJson::Integer(json, "TargetItem");
    data.DiscountValue = SaleJson::Number(json, "DiscountValue");
    return data;
}

ReviveDiscountData ReadRevive(const Json& json)
{
    ReviveDiscountData data;
    data.OriginalItem = SaleJson::Integer(json, "OriginalItem");
    data.DiscountedItem = SaleJson::Integer(json, "DiscountedItem");
    return data;
}

std::string ItemText(const StoreItemPtr& item)
{
    return item ? item->Name : std::string("null");
}

// Both the flag that a hard or revive view's discounted item must carry, and the one its original must not.
void CheckPairFlags(const StoreItem& original, StoreItem& discounted)
{
    // A flagged original is only reported, whereas the missing flag on the discounted item is also
    // set, in the store's own object.
    if (original.IsDiscounted)
        Log::Error(Format("Did not expect original item to be flagged as discounted: {0} {1}", original.ItemId,
                          original.Name));
    if (!discounted.IsDiscounted) {
        Log::Error(Format("Expected Hard discount item in the server store data to have IsDiscounted set to true! "
                          "Overriding with true value. DiscountItem: {0} {1}",
                          discounted.ItemId, discounted.Name));
        discounted.IsDiscounted = true;
    }
}

void LogMissingPair(int original, int discounted)
{
    Log::Error(Format("[DiscountMgr] Store doesn't contain items referenced by discounts so sale can't be created. "
                      "Expected this to have been tested for earlier.. Original item:{0} Discounted item:{1}",
                      original, discounted));
}

}  // namespace

// Completeness --------------------------------------------------------------------------------------------------------

bool HardDiscountData::StoreFrontHasItems(const StoreItemDictionary& items) const
{
    return Has(items, OriginalItem) && Has(items, DiscountedItem);
}

bool SoftDiscountData::StoreFrontHasItems(const StoreItemDictionary& items) const
{
    return Has(items, TargetItem);
}

bool ReviveDiscountData::StoreFrontHasItems(const StoreItemDictionary& items) const
{
    return Has(items, OriginalItem) && Has(items, DiscountedItem);
}

bool ItemSaleData::StoreFrontHasItems(const StoreItemDictionary& items) const
{
    const auto complete = [&](const DiscountDataBase& discount) { return discount.StoreFrontHasItems(items); };
    // The count is needed because all_of holds for empty lists; a sale without discounts would
    // otherwise pass as complete. A single missing item makes the whole sale incomplete.
    return HardDiscountItems.size() + SoftDiscountItems.size() > 0 &&
           std::ranges::all_of(HardDiscountItems, complete) && std::ranges::all_of(SoftDiscountItems, complete);
}

bool ReviveSaleData::StoreFrontHasItems(const StoreItemDictionary& items) const
{
    // As for item sales, an empty list must not count as complete.
    return !ReviveDiscountItems.empty() && std::ranges::all_of(ReviveDiscountItems, [&](const auto& discount) {
        return discount.StoreFrontHasItems(items);
    });
}

// An unknown type gives null silently, unreadable data gives null with an error in the log. No
// exception leaves this method.
SaleDataPtr DefaultSalesDataFactory::Create(std::string_view type, const Json& data) const
{
    if (type != "ItemSaleData" && type != "ReviveSaleData")
        return nullptr;
    try {
        // Must come first, since the reads below call Find on the data directly.
        SaleJson::Expect(data.IsObject(), "Data", "an object");
        SaleDataPtr record;
        if (type == "ItemSaleData") {
            auto sale = std::make_shared<ItemSaleData>();
            sale->HardDiscountItems = ReadList(data, "HardDiscountItems", &ReadHard);
            sale->SoftDiscountItems = ReadList(data, "SoftDiscountItems", &ReadSoft);
            record = sale;
        } else {
            auto sale = std::make_shared<ReviveSaleData>();
            sale->ReviveDiscountItems = ReadList(data, "ReviveDiscountItems", &ReadRevive);
            record = sale;
        }
        // The identifier is optional: a missing one, or one that is not a text, is passed over
        // without failing the record.
        if (const Json* identifier = data.Find("SaleIdentifier"); identifier && identifier->IsString())
            record->SaleIdentifier = identifier->AsString();
        return record;
    } catch (const std::exception& fault) {
        Log::Error(Format("[DiscountMgr] Unreadable sale data of type {0}: {1}", type, fault.what()));
        return nullptr;
    }
}

// Views
// -----------------------------------------------------------------------------------------------------------------

std::string DiscountView::ToString() const
{
    return Format("{0} {{ Original:{1} Discount:{2}}}", TypeName(), ItemText(OriginalItem()), ItemText(DiscountItem()));
}

// Makes independent copies by writing each package out as JSON and reading it back, so later
// changes to the item's costs do not reach them.
std::vector<CostPtr> DiscountView::CopyCosts(const std::vector<CostPtr>& costs)
{
    // Sized in advance so that each copy keeps the index of its source. A package that cannot be
    // copied leaves a null in its place, and the soft discount then skips that cost.
    std::vector<CostPtr> copies(costs.size());
    for (size_t i = 0; i < costs.size(); ++i) {
        try {
            if (!costs[i])
                throw std::runtime_error("the package is null");
            const std::optional<Json> parsed = Json::Parse(costs[i]->Serialise());
            copies[i] =
                TessNetClient::TessNetClientTools::ConvertObject<StoreItems::StoreCostPackage>(parsed.value_or(Json()));
            if (!copies[i])
                throw std::runtime_error("its copy could not be read");
        } catch (const std::exception& fault) {
            Log::Exception(fault);
        }
    }
    return copies;
}

// Null when either item is missing. The view shares the items with the dictionary, so hiding or
// showing them affects the store itself.
std::shared_ptr<HardDiscountView> HardDiscountView::TryCreate(const StoreItemDictionary& items,
                                                              const HardDiscountData& data)
{
    if (!data.StoreFrontHasItems(items))
        return nullptr;
    auto view = std::make_shared<HardDiscountView>();
    view->m_Data = data;
    view->m_OriginalItem = items.at(data.OriginalItem);
    view->m_DiscountItem = items.at(data.DiscountedItem);
    CheckPairFlags(*view->m_OriginalItem, *view->m_DiscountItem);
    return view;
}

// A hard discount swaps two items: the original is hidden and its cheaper copy shown. An
// unexpected starting state is logged, but the swap is made anyway.
void HardDiscountView::ApplyDiscount()
{
    if (StoreItemExtensions::IsHidden(*m_OriginalItem))
        Log::Error("Did not expect hard discount to already be applied, original item shouldn't be hidden! "
                   "OriginalItem: " +
                   m_OriginalItem->Name);
    if (!StoreItemExtensions::IsHidden(*m_DiscountItem))
        Log::Error("Did not expect hard discount to already be applied. Discounted item should be hidden! "
                   "DiscountedItem: " +
                   m_DiscountItem->Name);
    StoreItemExtensions::SetHidden(*m_OriginalItem, true);
    StoreItemExtensions::SetHidden(*m_DiscountItem, false);
    m_Applied = true;
}

void HardDiscountView::RemoveDiscount()
{
    // Clears the flag while testing it, so a view that was never applied, or was already removed,
    // leaves the items alone.
    if (!std::exchange(m_Applied, false))
        return;
    if (!StoreItemExtensions::IsHidden(*m_OriginalItem))
        Log::Error("Did not expect hard discount to already be removed OriginalItem:" + m_OriginalItem->Name);
    if (StoreItemExtensions::IsHidden(*m_DiscountItem))
        Log::Error("Did not expect hard discount to already be removed DiscountedItem:" + m_DiscountItem->Name);
    // Sets the normal state outright, original shown and copy hidden, whatever the checks above
    // found.
    StoreItemExtensions::SetHidden(*m_OriginalItem, false);
    StoreItemExtensions::SetHidden(*m_DiscountItem, true);
}

std::shared_ptr<SoftDiscountView> SoftDiscountView::TryCreateView(const StoreItemDictionary& items,
                                                                  const SoftDiscountData& data)
{
    if (!data.StoreFrontHasItems(items))
        return nullptr;
    auto view = std::make_shared<SoftDiscountView>();
    view->m_Data = data;
    view->m_Item = items.at(data.TargetItem);
    // Copied before any discount is applied, because ApplyDiscount overwrites the costs of the
    // shared item.
    view->OriginalCosts = CopyCosts(view->m_Item->Costs);
    return view;
}

void SoftDiscountView::ApplyDiscount()
{
    StoreItem& item = *m_Item;
    // Another view may have discounted the item. Leaving here keeps m_Applied false, so this
    // view's RemoveDiscount will not undo the other one's price.
    if (item.IsDiscounted) {
        Log::Error("Did not expect TargetItem to already be discounted. Ignoring item " + item.Name);
        return;
    }
    // The share of the price that stays: a DiscountValue of 0.25 keeps 0.75.
    const float keep = 1.0f - m_Data.DiscountValue;
    // Both sizes bound the loop, since the item's costs may have changed in number after the copy
    // was taken.
    for (size_t i = 0; i < item.Costs.size() && i < OriginalCosts.size(); ++i) {
        const auto* coinsWere = dynamic_cast<const StoreItems::CoinPackage*>(OriginalCosts[i].get());
        const auto* gemsWere = dynamic_cast<const StoreItems::GemPackage*>(OriginalCosts[i].get());
        // The new price comes from the copy, not from the current price, and the fraction is cut
        // off: 150 coins at 0.75 give 112.5, stored as 112. A cost changes only if the item and
        // the copy hold the same kind, coins or gems; other kinds keep their price.
        if (auto* coins = dynamic_cast<StoreItems::CoinPackage*>(item.Costs[i].get()); coins && coinsWere)
            coins->Coins = static_cast<int>(keep * static_cast<float>(coinsWere->Coins));
        else if (auto* gems = dynamic_cast<StoreItems::GemPackage*>(item.Costs[i].get()); gems && gemsWere)
            gems->Gems = static_cast<int>(keep * static_cast<float>(gemsWere->Gems));
    }
    item.IsDiscounted = true;
    item.DiscountValue = m_Data.DiscountValue;
    m_Applied = true;
}

void SoftDiscountView::RemoveDiscount()
{
    StoreItem& item = *m_Item;
    if (!m_Applied)
        return;
    // Cleared before the next check, so a removal that fails there is not tried again.
    m_Applied = false;
    if (!item.IsDiscounted) {
        Log::Error("Did not expect discount to already be removed. Ignoring item:" + item.Name);
        return;
    }
    // Prices are put back from the copies, because the cut-off fraction cannot be recovered: 112
    // divided by 0.75 gives 149, not 150.
    for (size_t i = 0; i < item.Costs.size() && i < OriginalCosts.size(); ++i) {
        const auto* coinsWere = dynamic_cast<const StoreItems::CoinPackage*>(OriginalCosts[i].get());
        const auto* gemsWere = dynamic_cast<const StoreItems::GemPackage*>(OriginalCosts[i].get());
        if (auto* coins = dynamic_cast<StoreItems::CoinPackage*>(item.Costs[i].get()); coins && coinsWere)
            coins->Coins = coinsWere->Coins;
        else if (auto* gems = dynamic_cast<StoreItems::GemPackage*>(item.Costs[i].get()); gems && gemsWere)
            gems->Gems = gemsWere->Gems;
    }
    item.IsDiscounted = false;
    item.DiscountValue = 0;
}

// Sets up a pair like the hard discount's, with the same checks and flag repair;
// ReviveSale::GetReviveGemItems later hands out the discounted item.
std::shared_ptr<ReviveDiscountView> ReviveDiscountView::TryCreate(const StoreItemDictionary& items,
                                                                  const ReviveDiscountData& data)
{
    if (!data.StoreFrontHasItems(items))
        return nullptr;
    auto view = std::make_shared<ReviveDiscountView>();
    view->m_Data = data;
    view->m_OriginalItem = items.at(data.OriginalItem);
    view->m_DiscountItem = items.at(data.DiscountedItem);
    CheckPairFlags(*view->m_OriginalItem, *view->m_DiscountItem);
    return view;
}

// Sales
// -----------------------------------------------------------------------------------------------------------------

void SaleBase::ApplyDiscounts()
{
    if (Activated) {
        Log::Error("Sale already activated");
        return;
    }
    // Without any discount added there is no map; the sale still becomes activated, so that
    // RemoveDiscounts can end it normally.
    if (AllDiscountViews) {
        for (const auto& [id, view] : *AllDiscountViews)
            view->ApplyDiscount();
    }
    Activated = true;
}

void SaleBase::RemoveDiscounts()
{
    if (!Activated) {
        Log::Error("Sale already deactivated");
        return;
    }
    // Each view undoes its change before the views are destroyed, since a soft view holds the only
    // copy of the old prices.
    if (AllDiscountViews) {
        for (const auto& [id, view] : *AllDiscountViews)
            view->RemoveDiscount();
    }
    DestroyDiscountViews();
    Activated = false;
}

// The first discount for an item wins and a repeat is refused, as two views changing one item
// would get in each other's way. The result tells the caller whether to enter the view in its own
// map too.
bool SaleBase::AddDiscount(int originalItemId, const DiscountViewPtr& view)
{
    // The map is made with the first discount, so an empty optional means that nothing was added.
    if (!AllDiscountViews)
        AllDiscountViews.emplace();
    if (AllDiscountViews->contains(originalItemId)) {
        Log::Error(Format("[DiscountMgr] The item {0} has a discount already in this sale; the repeat is left out",
                          originalItemId));
        return false;
    }
    (*AllDiscountViews)[originalItemId] = view;
    return true;
}

DiscountViewPtr SaleBase::FindDiscountViewForDiscountItem(int itemId) const
{
    if (!AllDiscountViews)
        return nullptr;
    // The map's keys are the ids of the original items, so finding a discounted one takes a search
    // through the views.
    for (const auto& [id, view] : *AllDiscountViews) {
        if (const StoreItemPtr item = view->DiscountItem(); item && item->ItemId == itemId)
            return view;
    }
    return nullptr;
}

ItemSale::ItemSale(PromotionView* parent, const StoreItemDictionary& items, const ItemSaleData& data) : SaleBase(parent)
{
    // Soft discounts are entered before hard ones, so an item named in both lists keeps its soft
    // discount and the hard one is refused by AddDiscount.
    for (const SoftDiscountData& soft : data.SoftDiscountItems) {
        // Outside it the price would turn negative, or grow.
        if (soft.DiscountValue < 0 || soft.DiscountValue > 1) {
            Log::Error(Format("[DiscountMgr] Leaving out the discount of item {0}: DiscountValue is {1}, but must lie "
                              "in 0 to 1",
                              soft.TargetItem, soft.DiscountValue));
            // A value out of range costs the sale this one discount; the rest are still read.
            continue;
        }
        const std::shared_ptr<SoftDiscountView> view = SoftDiscountView::TryCreateView(items, soft);
        if (!view) {
            Log::Error(Format("[DiscountMgr] Store doesn't contain items referenced by discounts so sale can't be "
                              "created. Expected this to have been tested for earlier..Discounted item:{0}",
                              soft.TargetItem));
            // A missing item ends this list, unlike a bad value. Discounts entered before it stay,
            // and the hard list is still read.
            break;
        }
        // Entered in the typed map only if the common map took it, so the two never disagree.
        if (AddDiscount(soft.TargetItem, view))
            SoftDiscountViews[soft.TargetItem] = view;
    }
    for (const HardDiscountData& hard : data.HardDiscountItems) {
        const std::shared_ptr<HardDiscountView> view = HardDiscountView::TryCreate(items, hard);
        if (!view) {
            LogMissingPair(hard.OriginalItem, hard.DiscountedItem);
            break;
        }
        if (AddDiscount(hard.OriginalItem, view))
            HardDiscountViews[hard.OriginalItem] = view;
    }
}

void ItemSale::DestroyDiscountViews()
{
    SaleBase::DestroyDiscountViews();
    // The typed maps share ownership of the views, so they have to be emptied as well for the
    // views to be freed.
    SoftDiscountViews = {};
    HardDiscountViews = {};
}

ReviveSale::ReviveSale(PromotionView* parent, const StoreItemDictionary& items, const ReviveSaleData& data)
    : SaleBase(parent)
{
    // A missing pair ends the list, and the discounts entered before it stay.
    for (const ReviveDiscountData& revive : data.ReviveDiscountItems) {
        const std::shared_ptr<ReviveDiscountView> view = ReviveDiscountView::TryCreate(items, revive);
        if (!view) {
            LogMissingPair(revive.OriginalItem, revive.DiscountedItem);
            break;
        }
        if (AddDiscount(revive.OriginalItem, view))
            ReviveDiscountViews[revive.OriginalItem] = view;
    }
}

void ReviveSale::DestroyDiscountViews()
{
    SaleBase::DestroyDiscountViews();
    ReviveDiscountViews = {};
}

// Lists the discounted items, not the originals; empty once the views have been destroyed.
std::vector<StoreItemPtr> ReviveSale::GetReviveGemItems() const
{
    std::vector<StoreItemPtr> items;
    for (const auto& [id, view] : ReviveDiscountViews)
        items.push_back(view->DiscountItem());
    return items;
}

// Chooses the sale by the record's actual type. Null for any other record, which
// PromotionView::ApplyDiscounts accepts.
SalePtr DefaultSaleFactory::Create(PromotionView* parent, const SaleDataBase& data) const
{
    if (const auto* items = dynamic_cast<const ItemSaleData*>(&data))
        return std::make_shared<ItemSale>(parent, m_Items, *items);
    if (const auto* revive = dynamic_cast<const ReviveSaleData*>(&data))
        return std::make_shared<ReviveSale>(parent, m_Items, *revive);
    return nullptr;
}

}  // namespace grumm
