#pragma once

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "store/StoreItemExtensions.h"

namespace grumm {

class PromotionView;
using StoreItemDictionary = OrderedMap<int, StoreItemPtr>;

// What a promotion's sale changes, as the configuration gives it. Each record says whether the catalogue holds all the
// items that it needs.
struct DiscountDataBase {
    virtual ~DiscountDataBase() = default;
    virtual bool StoreFrontHasItems(const StoreItemDictionary& items) const = 0;
};

// Shows a hidden replacement in the place of the original item.
struct HardDiscountData : DiscountDataBase {
    int OriginalItem = 0;
    int DiscountedItem = 0;
    bool StoreFrontHasItems(const StoreItemDictionary& items) const override;
};

// Takes a fraction off the coin and gem prices of one item.
struct SoftDiscountData : DiscountDataBase {
    int TargetItem = 0;
    float DiscountValue = 0;
    bool StoreFrontHasItems(const StoreItemDictionary& items) const override;
};

// Offers a cheaper gem item on the revive offer.
struct ReviveDiscountData : DiscountDataBase {
    int OriginalItem = 0;
    int DiscountedItem = 0;
    bool StoreFrontHasItems(const StoreItemDictionary& items) const override;
};

struct SaleDataBase {
    virtual ~SaleDataBase() = default;
    virtual bool StoreFrontHasItems(const StoreItemDictionary& items) const = 0;
    std::string SaleIdentifier;  // only when the data carries it
};
using SaleDataPtr = std::shared_ptr<SaleDataBase>;

struct ItemSaleData : SaleDataBase {
    std::vector<HardDiscountData> HardDiscountItems;
    std::vector<SoftDiscountData> SoftDiscountItems;
    // Every discount is complete, and there is at least one.
    bool StoreFrontHasItems(const StoreItemDictionary& items) const override;
};

struct ReviveSaleData : SaleDataBase {
    std::vector<ReviveDiscountData> ReviveDiscountItems;
    bool StoreFrontHasItems(const StoreItemDictionary& items) const override;
};

// The configuration's sale records by their identifiers.
struct SaleDataDictionary {
    OrderedMap<std::string, SaleDataPtr> Sales;
};

class ISaleDataFactory {
public:
    virtual ~ISaleDataFactory() = default;
    virtual SaleDataPtr Create(std::string_view type, const Json& data) const = 0;
};

// Reads a record of the configuration's sale list. Null for an unknown type, and for data of the wrong shape, which is
// logged.
class DefaultSalesDataFactory : public ISaleDataFactory {
public:
    SaleDataPtr Create(std::string_view type, const Json& data) const override;
};

// Changes one or two live store items while its sale is applied, and puts them back when it is removed. A view undoes
// only what it did itself.
class DiscountView {
public:
    virtual ~DiscountView() = default;
    virtual std::string ToString() const;
    virtual StoreItemPtr OriginalItem() const = 0;
    virtual StoreItemPtr DiscountItem() const = 0;
    virtual void ApplyDiscount() = 0;
    virtual void RemoveDiscount() = 0;

    // Deep copies; a package that cannot be copied leaves its slot empty, which is logged.
    static std::vector<std::shared_ptr<StoreItems::StoreCostPackage>>
    CopyCosts(const std::vector<std::shared_ptr<StoreItems::StoreCostPackage>>& costs);

protected:
    virtual std::string_view TypeName() const = 0;
};
using DiscountViewPtr = std::shared_ptr<DiscountView>;

// A view of two items: the original, and the discounted one that takes its place. Making one checks the flags that
// the discounted item must carry and the original must not.
template <class Self, class Data>
class PairDiscountView : public DiscountView {
public:
    // Null when either item is missing.
    static std::shared_ptr<Self> TryCreate(const StoreItemDictionary& items, const Data& data);

    StoreItemPtr OriginalItem() const override { return m_OriginalItem; }
    StoreItemPtr DiscountItem() const override { return m_DiscountItem; }

    Data m_Data;

protected:
    StoreItemPtr m_OriginalItem;
    StoreItemPtr m_DiscountItem;
};

class HardDiscountView : public PairDiscountView<HardDiscountView, HardDiscountData> {
public:
    void ApplyDiscount() override;
    void RemoveDiscount() override;

private:
    std::string_view TypeName() const override { return "HardDiscountView"; }

    bool m_Applied = false;
};

class SoftDiscountView : public DiscountView {
public:
    // Null when the item is missing.
    static std::shared_ptr<SoftDiscountView> TryCreateView(const StoreItemDictionary& items,
                                                           const SoftDiscountData& data);

    StoreItemPtr OriginalItem() const override { return m_Item; }
    StoreItemPtr DiscountItem() const override { return m_Item; }
    void ApplyDiscount() override;
    void RemoveDiscount() override;

    SoftDiscountData m_Data;
    std::vector<std::shared_ptr<StoreItems::StoreCostPackage>> OriginalCosts;

private:
    std::string_view TypeName() const override { return "SoftDiscountView"; }

    StoreItemPtr m_Item;
    bool m_Applied = false;
};

// Changes nothing in the store: the revive offer asks the sale for its cheaper items.
class ReviveDiscountView : public PairDiscountView<ReviveDiscountView, ReviveDiscountData> {
public:
    void ApplyDiscount() override {}
    void RemoveDiscount() override {}

private:
    std::string_view TypeName() const override { return "ReviveDiscountView"; }
};

// The discounts of one promotion's chosen group. It is applied once and removed once; removal destroys its views. An
// item is the key of one view at most: a repeat is logged and left out.
class SaleBase {
public:
    explicit SaleBase(PromotionView* parent) : ParentPromotion(parent) {}
    virtual ~SaleBase() = default;

    virtual void ApplyDiscounts();
    virtual void RemoveDiscounts();
    virtual void DestroyDiscountViews() { AllDiscountViews.reset(); }
    virtual void OnStoreItemPurchased(const DiscountView& /*view*/) {}

    // False, and logged, when the item has a view already.
    bool AddDiscount(int originalItemId, const DiscountViewPtr& view);
    // The view whose discount item has that id.
    DiscountViewPtr FindDiscountViewForDiscountItem(int itemId) const;

    PromotionView* ParentPromotion;
    bool Activated = false;
    std::optional<OrderedMap<int, DiscountViewPtr>> AllDiscountViews{std::in_place};
};
using SalePtr = std::shared_ptr<SaleBase>;

class ItemSale : public SaleBase {
public:
    ItemSale(PromotionView* parent, const StoreItemDictionary& items, const ItemSaleData& data);
    void DestroyDiscountViews() override;

    OrderedMap<int, std::shared_ptr<SoftDiscountView>> SoftDiscountViews;
    OrderedMap<int, std::shared_ptr<HardDiscountView>> HardDiscountViews;
};

class ReviveSale : public SaleBase {
public:
    ReviveSale(PromotionView* parent, const StoreItemDictionary& items, const ReviveSaleData& data);
    void DestroyDiscountViews() override;

    // The cheaper items, in the order of the configuration.
    std::vector<StoreItemPtr> GetReviveGemItems() const;

    OrderedMap<int, std::shared_ptr<ReviveDiscountView>> ReviveDiscountViews;
};

class ISaleFactory {
public:
    virtual ~ISaleFactory() = default;
    virtual SalePtr Create(PromotionView* parent, const SaleDataBase& data) const = 0;
};

// Builds the sale of a record over the promotion's items; null for a record of another kind.
class DefaultSaleFactory : public ISaleFactory {
public:
    explicit DefaultSaleFactory(const StoreItemDictionary& items) : m_Items(items) {}
    SalePtr Create(PromotionView* parent, const SaleDataBase& data) const override;

private:
    const StoreItemDictionary& m_Items;
};

}  // namespace grumm
