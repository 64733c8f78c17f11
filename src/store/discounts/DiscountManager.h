#pragma once

#include "base/SingletonComponent.h"
#include "engine/core/DateTime.h"
#include "services/localisation/LocalisationEnum.h"
#include "store/StoreManagerBase.h"
#include "store/discounts/Sales.h"

namespace grumm {

class GrummNotificationCollection;

// One group of a promotion's test: the sale that it applies, and its weight in the draw.
struct ABTestData {
    std::string GroupName;
    float Weight = 0;
    std::string SaleIdentifier;
    SaleDataPtr Data;
};

// A promotion as the configuration gives it. Dates are milliseconds since 1970 counted in the player's local time.
struct PromotionData {
    std::string Name;
    int64_t StartDateLocal = 0;
    int64_t EndDateLocal = 0;
    int64_t MidwayNotificationDateLocal = 0;  // 0 for no midway notice
    std::string NotifTextStart;
    std::string NotifTextMidway;
    std::string NotifTextEnd;
    std::vector<ABTestData> ABTests;
};

// The run-time state of one promotion: waiting for the catalogue, ready, or applied to it.
class PromotionView {
public:
    ENUM(eState, WaitingForStoreData = 0, Ready = 1, Activated = 2);

    static constexpr int64_t kYear2000 = 1451606400000;

    explicit PromotionView(PromotionData data);

    const std::string& Name() const { return m_Data.Name; }
    const PromotionData& Data() const { return m_Data; }
    // Negative after the end.
    TimeSpan GetTimeRemaining() const;
    const ABTestData* GetABTestData() const;

    // With the group remembered for it, or a new draw when that is -1 or out of range.
    void ApplyDiscounts(int rememberedIndex);
    void RemoveDiscounts();
    // Ready when every group's items are in the catalogue, else waiting.
    void InitialiseWithStoreItems(const StoreItemDictionary& items);
    // -1 when no group has a positive weight.
    int SelectRandomTestIndex() const;
    void RandomTest() const;

    DateTime StartDateUTC;
    DateTime EndDateUTC;
    DateTime MidwayNotificationDateUTC;
    LocalisationEnum NotifTextStart = LocalisationEnum::PushNotification_Sale1;
    LocalisationEnum NotifTextMidway = LocalisationEnum::PushNotification_Sale2;
    LocalisationEnum NotifTextEnd = LocalisationEnum::PushNotification_Sale4;
    eState State = eState::WaitingForStoreData;
    int ABTestIndex = -1;
    SalePtr m_ActiveSale;
    StoreItemDictionary m_StoreItemDictionary;
    // Set when the draw found no group, until the configuration is read anew.
    bool m_HasNoGroup = false;

private:
    PromotionData m_Data;
};
using PromotionViewPtr = std::shared_ptr<PromotionView>;

// Runs the store's promotions, which the server's configuration schedules under "DiscountMgr". While a promotion's
// window is open and the player is in the front end, its sale changes the live store items; when the window closes they
// are as before. Several promotions may run at once. Malformed entries are logged and left out.
class DiscountManager : public SingletonComponent<DiscountManager> {
    TYPE(DiscountManager, SingletonComponent<DiscountManager>);

public:
    struct SelectedABTests {
        RECORD(SelectedABTests);
        std::string PromotionName;
        int TestIndex = 0;
    };
    // The groups drawn for the latest promotions, oldest first, saved in "DiscountMgr.Data".
    struct DiscountPrefsData {
        RECORD(DiscountPrefsData);
        static constexpr size_t kMaxHistory = 5;
        std::vector<DiscountManager::SelectedABTests> SelectedABTests;
        bool IsDirty = false;  // not saved
    };

    // The sale of the first active promotion, in the order of activation, whose sale is a T.
    template <class T>
    std::shared_ptr<T> GetFirstActiveSale() const
    {
        for (const PromotionViewPtr& promotion : m_ActivePromotions) {
            if (auto sale = std::dynamic_pointer_cast<T>(promotion->m_ActiveSale))
                return sale;
        }
        return nullptr;
    }
    PromotionViewPtr GetFirstActivePromotion() const;
    const std::vector<PromotionViewPtr>& ActivePromotions() const { return m_ActivePromotions; }
    const std::vector<PromotionViewPtr>& AllPromotions() const { return m_AllPromotions; }
    bool IsActive(const PromotionView& promotion) const;

    void SetSalesDataFromServer();
    void SetPromoData(std::vector<PromotionData> promotions);
    void OnStoreFrontsUpdated();
    // Every promotion whose groups find all their items becomes Ready; the others wait. A repeated item id keeps the
    // first item and is logged.
    void InitialiseSalesDataWithStoreFronts(const std::vector<StoreFrontPtr>& fronts);
    void UpdateActiveSales();
    void OnStoreItemPurchased(const StoreItemPtr& item);
    void CreateIdleNotifications(GrummNotificationCollection& collection, int hour, int minute);
    void CreateMidwayNotifications(GrummNotificationCollection& collection);

    // For developers.
    void TestRandomABSelection();
    void DebugForceChangeABGroup();
    void ClearPreferences();

    int FindTestIndex(std::string_view name) const;
    void AddTestIndex(std::string_view name, int index);
    void SavePreferences(bool force);

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void LoadPreferences();
    void ActivatePromotions(const PromotionViewPtr& promotion);
    void DeactivateSale(const PromotionViewPtr& promotion);
    void DeactivateAll();

    std::vector<PromotionViewPtr> m_AllPromotions;
    std::vector<PromotionViewPtr> m_ActivePromotions;
    bool m_ServerSalesDataUpdatePending = false;
    bool m_SubscribedToStore = false;
    DiscountPrefsData m_PrefsData;
};

}  // namespace grumm
