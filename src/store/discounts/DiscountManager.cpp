/*
 * Turns the promotions in the server configuration into timed discounts on store items.
 * SetSalesDataFromServer parses them, SetPromoData wraps them in views,
 * InitialiseSalesDataWithStoreFronts binds the views to the catalogue, and UpdateActiveSales
 * starts and ends them by the UTC clock. Before the promotions or their items are replaced, the
 * running promotions are deactivated, because discounts change the shared items in place. The test
 * group of each activated promotion is kept in the user's profile and offered again at its next
 * activation.
 */
#include "store/discounts/DiscountManager.h"

#include "base/json/SavedRecord.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "services/notifications/NotificationMgr.h"
#include "store/StoreManager.h"
#include "store/discounts/SaleJson.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {

DESCRIBE(DiscountManager)
{
    METHOD(TestRandomABSelection);
    METHOD(DebugForceChangeABGroup);
    METHOD(ClearPreferences);
}

DESCRIBE(DiscountManager::SelectedABTests)
{
    FIELD(PromotionName);
    FIELD(TestIndex);
}

DESCRIBE(DiscountManager::DiscountPrefsData)
{
    FIELD(SelectedABTests);
}

namespace {

using State = PromotionView::eState;

std::string LocalText(DateTime utc)
{
    const DateTime local = utc.ToLocalTime();
    return Format("{0} {1}", EnumName(local.DayOfWeek()), local.ToString());
}

// Looks the sale up among those already read, so ReadSales must have run before. An unknown sale
// gives nullopt; exceptions are left to ReadPromotion.
std::optional<ABTestData> ReadGroup(const Json& json, const SaleDataDictionary& sales)
{
    ABTestData group;
    group.GroupName = SaleJson::String(json, "GroupName");
    group.Weight = static_cast<float>(SaleJson::Integer(json, "Weight"));
    group.SaleIdentifier = SaleJson::String(json, "SaleIdentifier");
    const SaleDataPtr* sale = sales.Sales.Find(group.SaleIdentifier);
    if (!sale) {
        Log::Error(Format("Could not find sale of name:{0} in ABTestData:{1}", group.SaleIdentifier, group.GroupName));
        return std::nullopt;
    }
    group.Data = *sale;
    return group;
}

// A group that fails is left out and the rest are kept, whereas a fault in the promotion's own
// fields reaches SetSalesDataFromServer and costs the whole promotion. Positions in ABTests count
// only the groups that were read: if the second of three fails, the third gets index 1, while the
// warning names the index in the configuration.
PromotionData ReadPromotion(const Json& json, const SaleDataDictionary& sales)
{
    PromotionData promotion;
    promotion.Name = SaleJson::String(json, "Name");
    promotion.StartDateLocal = SaleJson::Integer64(json, "StartDateLocal");
    promotion.EndDateLocal = SaleJson::Integer64(json, "EndDateLocal");
    promotion.MidwayNotificationDateLocal = SaleJson::Integer64(json, "MidwayNotificationDateLocal");
    promotion.NotifTextStart = SaleJson::OptionalString(json, "NotifTextStart");
    promotion.NotifTextMidway = SaleJson::OptionalString(json, "NotifTextMidway");
    promotion.NotifTextEnd = SaleJson::OptionalString(json, "NotifTextEnd");
    const Json::Elements& groups = SaleJson::Array(SaleJson::Member(json, "ABTests"), "ABTests");
    for (size_t i = 0; i < groups.size(); ++i) {
        // Stays empty both when ReadGroup throws and when it finds no sale, so one warning below
        // serves both cases.
        std::optional<ABTestData> group;
        try {
            group = ReadGroup(groups[i], sales);
        } catch (const std::exception& fault) {
            Log::Error(Format("[DiscountMgr] {0}", fault.what()));
        }
        if (group)
            promotion.ABTests.push_back(std::move(*group));
        else
            Log::Warning(Format("Failed to deserialize test:{0} for Promo:{1}", i, promotion.Name));
    }
    // A promotion without groups is still returned and takes its place in the list; only the error
    // line marks it.
    if (promotion.ABTests.empty())
        Log::Error("No sales deserialized in promo: " + promotion.Name + " promo won't ever initialise.");
    return promotion;
}

// Reads each sale in a try block of its own, so a damaged entry costs only itself.
SaleDataDictionary ReadSales(const Json& list, const ISaleDataFactory& factory)
{
    SaleDataDictionary dictionary;
    OrderedMap<std::string, SaleDataPtr>& sales = dictionary.Sales;
    for (const Json& element : list.AsArray()) {
        if (!element.IsObject())
            continue;
        try {
            const std::string identifier = SaleJson::String(element, "SaleIdentifier");
            const std::string type = SaleJson::String(element, "Type");
            SaleDataPtr sale = factory.Create(type, SaleJson::Member(element, "Data"));
            // Failure is tested before repetition, and a failed sale is not stored. If the first
            // of two sales with one identifier cannot be created, the second is therefore
            // accepted.
            if (!sale)
                Log::Error(Format("Unable to process data for SaleData:{0} type: {1}", identifier, type));
            else if (sales.contains(identifier))
                Log::Error(Format("[DiscountMgr] The sale {0} is listed twice; the first is kept", identifier));
            else
                sales[identifier] = std::move(sale);
        } catch (const std::exception& fault) {
            Log::Error(Format("[DiscountMgr] A sale was left out: {0}", fault.what()));
        }
    }
    return dictionary;
}

}  // namespace

PromotionViewPtr DiscountManager::GetFirstActivePromotion() const
{
    return m_ActivePromotions.empty() ? nullptr : m_ActivePromotions.front();
}

// Compares addresses, not names: a view made from new data is not active merely because its
// predecessor of the same name was.
bool DiscountManager::IsActive(const PromotionView& promotion) const
{
    return std::ranges::any_of(m_ActivePromotions,
                               [&](const PromotionViewPtr& each) { return each.get() == &promotion; });
}

// Runs at the first frame and again after each configuration update. Leaving early, for want of a
// DiscountMgr value or a Promotions array, keeps the present promotions in force, while an empty
// Promotions array reaches SetPromoData and ends them all.
void DiscountManager::SetSalesDataFromServer()
{
    const Ref<GRR2GlobalConfig> config = GRR2GlobalConfig::Instance();
    const Json* value = config ? config->Find("DiscountMgr") : nullptr;
    if (!value)
        return;
    // The flag keeps repeated calls from subscribing again, which would bind the promotions
    // several times for each store update.
    if (const Ref<StoreManager> store = StoreManager::Instance(); store && !m_SubscribedToStore) {
        store->OnStoreFrontsUpdated.Subscribe(this, &DiscountManager::OnStoreFrontsUpdated);
        m_SubscribedToStore = true;
    }
    if (!value->IsObject()) {
        Log::Error("[DiscountMgr] The promotions' configuration is not an object");
        return;
    }
    // Sales come before promotions, since groups refer to them by name. Without a SaleDataList the
    // dictionary stays empty, and every group then fails to find its sale.
    SaleDataDictionary sales;
    if (const Json* list = value->Find("SaleDataList"); list && list->IsArray())
        sales = ReadSales(*list, DefaultSalesDataFactory());
    const Json* list = value->Find("Promotions");
    if (!list || !list->IsArray())
        return;
    std::vector<PromotionData> promotions;
    for (const Json& element : list->AsArray()) {
        if (!element.IsObject())
            continue;
        try {
            PromotionData promotion = ReadPromotion(element, sales);
            // Names must be unique because the saved test groups are stored and looked up by
            // promotion name.
            const bool repeated = std::ranges::any_of(
                promotions, [&](const PromotionData& earlier) { return earlier.Name == promotion.Name; });
            if (repeated)
                Log::Error("[DiscountMgr] The promotion " + promotion.Name + " is listed twice; the first is kept");
            else
                promotions.push_back(std::move(promotion));
        } catch (const std::exception& fault) {
            Log::Error(Format("[DiscountMgr] A promotion was left out: {0}", fault.what()));
        }
    }
    SetPromoData(std::move(promotions));
}

void DiscountManager::SetPromoData(std::vector<PromotionData> promotions)
{
    // Must come before the list is cleared: the old views are what RemoveDiscounts is called on,
    // and the new ones know nothing of discounts already applied.
    DeactivateAll();
    m_AllPromotions.clear();
    for (PromotionData& data : promotions)
        m_AllPromotions.push_back(std::make_shared<PromotionView>(std::move(data)));
    std::string text = Format("[DiscountMgr] Found {0} promotions:\n", m_AllPromotions.size());
    for (size_t i = 0; i < m_AllPromotions.size(); ++i) {
        const PromotionView& each = *m_AllPromotions[i];
        text += Format(" {0} Starts (LocalTime): {1} \tEnds: {2} \tMidway Notification: {3} \tName:{4}\n", i,
                       LocalText(each.StartDateUTC), LocalText(each.EndDateUTC),
                       LocalText(each.MidwayNotificationDateUTC), each.Name());
    }
    Log::Info(text);
    // If the store has no catalogue yet, the promotions wait unbound until OnStoreFrontsUpdated is
    // raised.
    if (const Ref<StoreManager> store = StoreManager::Instance(); store && store->IsInitialized())
        OnStoreFrontsUpdated();
}

void DiscountManager::OnStoreFrontsUpdated()
{
    InitialiseSalesDataWithStoreFronts(StoreManager::Instance()->StoreFrontList());
}

void DiscountManager::InitialiseSalesDataWithStoreFronts(const std::vector<StoreFrontPtr>& fronts)
{
    // Running discounts are taken off before the items are gathered and handed to the views.
    DeactivateAll();
    StoreItemDictionary items;
    for (const StoreFrontPtr& front : fronts) {
        for (const StoreItemPtr& item : front->Items) {
            // try_emplace keeps the first item with an id, so later ones cannot be reached by a
            // promotion.
            if (item && !items.try_emplace(item->ItemId, item).second)
                Log::Error(Format("[DiscountMgr] The item id {0} is listed twice in the store; {1} is left out",
                                  item->ItemId, item->Name));
        }
    }
    for (const PromotionViewPtr& promotion : m_AllPromotions) {
        // DeactivateAll has emptied the active list, so a promotion still in this state is out of
        // step with it. It is reported and not bound to the new items.
        if (promotion->State == State::Activated)
            Log::Error("Did not expect any sales to be active when updated with new store item data. " +
                       promotion->Name());
        else
            promotion->InitialiseWithStoreItems(items);
    }
    // Promotions whose time has come start at once, without waiting for the main menu.
    UpdateActiveSales();
}

// Ends what has run out before starting anything new, so that expired discounts are gone when the
// next ones are applied. Both comparisons with the end date are strict: at that exact instant a
// running promotion stays and a waiting one does not start.
void DiscountManager::UpdateActiveSales()
{
    const DateTime now = DateTime::UtcNow();
    // DeactivateSale removes the entry from this list. Going backwards, only entries already
    // visited shift; with three entries the indices are 2, 1 and 0, and the test comes before the
    // decrement, so an unsigned index ends the loop correctly.
    for (size_t i = m_ActivePromotions.size(); i-- > 0;) {
        if (m_ActivePromotions[i]->EndDateUTC < now)
            DeactivateSale(m_ActivePromotions[i]);
    }
    // The loop walks a copy, so activating a promotion may change the list without upsetting the
    // iteration.
    for (const PromotionViewPtr& promotion : std::vector(m_AllPromotions)) {
        if (!IsActive(*promotion) && !promotion->m_HasNoGroup && promotion->StartDateUTC < now &&
            promotion->EndDateUTC > now && promotion->State == State::Ready)
            ActivatePromotions(promotion);
    }
}

void DiscountManager::ActivatePromotions(const PromotionViewPtr& promotion)
{
    Log::Info(Format("[DiscountMgr] Activating promotion: {0} Starts at: {1} Ends at: {2} (LocalTime) ",
                     promotion->Name(), LocalText(promotion->StartDateUTC), LocalText(promotion->EndDateUTC)));
    // Hands over the group saved for this name, or -1 if there is none. The promotion may decline
    // to activate, and the state tells whether it did.
    promotion->ApplyDiscounts(FindTestIndex(promotion->Name()));
    if (promotion->State != State::Activated)
        return;
    // Recorded only after activation, when ABTestIndex holds the group in use. AddTestIndex marks
    // the preferences as changed, so the unforced save below does write.
    AddTestIndex(promotion->Name(), promotion->ABTestIndex);
    SavePreferences(false);
    m_ActivePromotions.push_back(promotion);
}

void DiscountManager::DeactivateSale(const PromotionViewPtr& promotion)
{
    Log::Info(Format("[DiscountMgr] De-activating sale: {0} Started at: {1} Ends at: {2} (LocalTime) ",
                     promotion->Name(), LocalText(promotion->StartDateUTC), LocalText(promotion->EndDateUTC)));
    promotion->RemoveDiscounts();
    std::erase(m_ActivePromotions, promotion);
}

// The latest to start is the first to end, so that overlapping discounts unwind in order.
void DiscountManager::DeactivateAll()
{
    // Ends because DeactivateSale takes the promotion out of the list.
    while (!m_ActivePromotions.empty())
        DeactivateSale(m_ActivePromotions.back());
}

// Credits a discounted purchase to the first active promotion whose sale contains the item, then
// stops, so one purchase is logged for one promotion. Items without a discount are ignored, and a
// discounted item that no active sale knows leaves only a warning.
void DiscountManager::OnStoreItemPurchased(const StoreItemPtr& item)
{
    if (!item || !item->IsDiscounted)
        return;
    for (const PromotionViewPtr& promotion : m_ActivePromotions) {
        const DiscountViewPtr view =
            promotion->m_ActiveSale ? promotion->m_ActiveSale->FindDiscountViewForDiscountItem(item->ItemId) : nullptr;
        if (!view)
            continue;
        promotion->m_ActiveSale->OnStoreItemPurchased(*view);
        // Without test data the group is empty but its separator stays: promotion Spring and item
        // Hat give Spring.B.Hat for group B, and Spring..Hat for none.
        const std::string group = promotion->GetABTestData() ? promotion->GetABTestData()->GroupName : "";
        MetricsManager::LogEventWithParameters("Purchase", {{"Sale", promotion->Name()},
                                                            {"Sale_DiscountedItem", view->DiscountItem()->Name},
                                                            {"Sale_OriginalItem", view->OriginalItem()->Name}});
        MetricsManager::LogEventWithParameters("Sale AB", {{"Purchase", Format("{0}.{1}", promotion->Name(), group)}});
        MetricsManager::LogEventWithParameters(
            "Sale AB", {{"PurchaseItem", Format("{0}.{1}.{2}", promotion->Name(), group, item->Name)}});
        return;
    }
    Log::Warning("[DiscountMgr] Discounted item purchased, but not found in an active sale of Discount manager. Item:" +
                 item->Name);
}

// Offers notices at the hour and minute the caller asks for. A promotion still to come gets one
// for its start and one for its end, a running one only the latter, and a finished one none.
void DiscountManager::CreateIdleNotifications(GrummNotificationCollection& collection, int hour, int minute)
{
    using QuillNotifications::NotificationUtils::CalculateNotificationDayOffset;
    const DateTime now = DateTime::UtcNow();
    for (const PromotionViewPtr& promotion : m_AllPromotions) {
        if (now < promotion->StartDateUTC) {
            const int days = CalculateNotificationDayOffset(true, promotion->StartDateUTC, hour, minute);
            collection.TryAdd({12, days, hour, minute, Localise(promotion->NotifTextStart)});
        }
        if (now < promotion->EndDateUTC) {
            // The day is reckoned from two hours before the end. A promotion ending at 01:00 is
            // thus measured from 23:00 the evening before, which can move the notice a day
            // earlier.
            const int days =
                CalculateNotificationDayOffset(false, promotion->EndDateUTC - TimeSpan(2, 0, 0), hour, minute);
            collection.TryAdd({11, days, hour, minute, Localise(promotion->NotifTextEnd)});
        }
    }
}

// Unlike the idle notices, these take their hour and minute from the promotion itself, converted
// to local time. Dates already past are skipped.
void DiscountManager::CreateMidwayNotifications(GrummNotificationCollection& collection)
{
    using QuillNotifications::NotificationUtils::CalculateNotificationDayOffset;
    const DateTime now = DateTime::UtcNow();
    for (const PromotionViewPtr& promotion : m_AllPromotions) {
        if (!(now < promotion->MidwayNotificationDateUTC))
            continue;
        const DateTime local = promotion->MidwayNotificationDateUTC.ToLocalTime();
        const int hour = local.Hour();
        const int minute = local.Minute();
        const int days = CalculateNotificationDayOffset(false, promotion->MidwayNotificationDateUTC, hour, minute);
        collection.TryAdd({10, days, hour, minute, Localise(promotion->NotifTextMidway)});
    }
}

void DiscountManager::TestRandomABSelection()
{
    for (const PromotionViewPtr& promotion : m_AllPromotions)
        promotion->RandomTest();
}

// Ends the running promotions and forgets every saved group, so that the next activation is given
// -1 instead of the former choice. The promotions themselves stay listed.
void DiscountManager::DebugForceChangeABGroup()
{
    DeactivateAll();
    m_PrefsData.SelectedABTests.clear();
    m_PrefsData.IsDirty = true;
    SavePreferences(true);
}

// Forgets the saved groups but leaves running promotions active. The save is forced, so it happens
// whatever the flag holds after the reset.
void DiscountManager::ClearPreferences()
{
    m_PrefsData = {};
    SavePreferences(true);
}

// Gives -1 when no group was saved for the name, which ActivatePromotions passes on as it is.
int DiscountManager::FindTestIndex(std::string_view name) const
{
    for (const DiscountManager::SelectedABTests& entry : m_PrefsData.SelectedABTests) {
        if (entry.PromotionName == name)
            return entry.TestIndex;
    }
    return -1;
}

// Keeps one entry for each name, ordered by latest activation, so the front entry is the one
// longest unused. The old entry for the name is removed before the size is checked; otherwise
// renewing a promotion in a full list would push out another one.
void DiscountManager::AddTestIndex(std::string_view name, int index)
{
    std::vector<DiscountManager::SelectedABTests>& tests = m_PrefsData.SelectedABTests;
    std::erase_if(tests, [&](const DiscountManager::SelectedABTests& entry) { return entry.PromotionName == name; });
    if (tests.size() >= DiscountPrefsData::kMaxHistory)
        tests.erase(tests.begin());
    tests.push_back({std::string(name), index});
    m_PrefsData.IsDirty = true;
}

void DiscountManager::SavePreferences(bool force)
{
    if (!m_PrefsData.IsDirty && !force)
        return;
    User::Instance()->Set(keys::kDiscounts, SaveRecord(m_PrefsData).Dump());
    // Cleared only after the text was handed to the user's profile, so an exception on the way
    // leaves the change marked as unsaved.
    m_PrefsData.IsDirty = false;
}

void DiscountManager::LoadPreferences()
{
    // Reset first, so that nothing from an earlier load remains when the profile holds no saved
    // text.
    m_PrefsData = {};
    // Text that does not parse is replaced by an empty Json value, so damaged preferences do not
    // stop the start-up.
    if (const std::string saved = User::Instance()->Get(keys::kDiscounts); !saved.empty())
        LoadRecord(m_PrefsData, Json::Parse(saved).value_or(Json()), {}, DamagedElements::LeaveOut);
}

void DiscountManager::OnCreated()
{
    Super::OnCreated();
}

void DiscountManager::OnFirstFrame()
{
    m_ServerSalesDataUpdatePending = false;
    // Must come before SetSalesDataFromServer, which can activate promotions at once if the store
    // is ready. They would otherwise find no saved group and record a new one.
    LoadPreferences();
    const Ref<GRR2GlobalConfig> config = GRR2GlobalConfig::Instance();
    if (config && config->IsLoaded())
        SetSalesDataFromServer();
    // The handler only sets a flag; OnFrame does the work, so that prices do not change in the
    // middle of a game.
    if (config)
        config->OnValuesUpdated.Subscribe(this, [this] { m_ServerSalesDataUpdatePending = true; });
    if (const Ref<StoreManager> store = StoreManager::Instance())
        store->OnStoreItemPurchased.Subscribe(this, &DiscountManager::OnStoreItemPurchased);
    if (const Ref<GrummNotificationMgr> notices = GrummNotificationMgr::Instance()) {
        notices->OnIdleNotificationCreate.Subscribe(this, &DiscountManager::CreateIdleNotifications);
        notices->OnLocalNotificationsCreate.Subscribe(this, &DiscountManager::CreateMidwayNotifications);
    }
}

void DiscountManager::OnFrame()
{
    const Ref<GameController> game = GameController::Instance();
    // During these two states neither new data nor expiry is handled. The pending flag is left
    // untouched, so an update that arrives meanwhile is taken up on the first frame after them.
    if (game && (game->state() == GameController::State::Endless || game->state() == GameController::State::Boss))
        return;
    // The flag is cleared before the work starts, so an update that arrives during it is kept for
    // the next frame.
    if (std::exchange(m_ServerSalesDataUpdatePending, false)) {
        // Matters when the call below returns early and the present views stay: those held back by
        // this mark in UpdateActiveSales can then be tried again.
        for (const PromotionViewPtr& promotion : m_AllPromotions)
            promotion->m_HasNoGroup = false;
        SetSalesDataFromServer();
    }
    // The clock is consulted only while the main menu is on top. A promotion that runs out on
    // another screen therefore keeps its discounts until the player returns, unless new data ends
    // it sooner.
    if (const Ref<UIScreen> top = UIScreen::TopScreen(); top && top.As<MainMenuScreen>())
        UpdateActiveSales();
}

}  // namespace grumm
