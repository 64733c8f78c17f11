/*
 * Takes a push sale from its bulletin to the screen and remembers when the player has closed it.
 * PushSaleMgr checks a bulletin, saves it in the user's settings and queues a message; the message
 * manager hands that sale to the pop-up, which fills its labels through SetupFromBulletin. Hiding
 * the pop-up calls back into the manager, which stores the sale's identifier. On the next start
 * the saved sale is queued again unless that identifier matches or its time is up. The saved sale
 * and the last seen identifier are separate settings, and both are needed for this.
 */
#include "store/discounts/PushSales.h"

#include "TessNet/config/TessNetTime.h"
#include "TessNet/model/Deserialisation.h"
#include "debugconsole/Starwick.h"
#include "engine/core/Strings.h"
#include "engine/math/Random.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/bulletins/BulletinManager.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "store/CatalogueCheck.h"
#include "store/StoreItemExtensions.h"
#include "store/shop/PriceRewardLabel.h"
#include "store/shop/ShopMain.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(SalePopupBase)
{
    FIELD(m_SaveLabel);
    FIELD(m_NameLabel);
    FIELD(m_QuantityLabel);
    FIELD(m_PopupIcon);
    FIELD(m_ProductIcon);
    FIELD(m_NewPrice);
    FIELD(m_OldPrice);
    FIELD(m_BuyButton);
    FIELD(m_DebugBulletin);
}

DESCRIBE(PushSalePopup)
{
    METHOD(TryHideMenu);
    METHOD(ConfirmedHide);
}

DESCRIBE(PushSaleMgr)
{
    FIELD(debugSalesBulletin);
    METHOD(ExecuteDebugBulletin);
}

namespace {

constexpr std::string_view kPushSaleMessage = "PushSale";

// Without a message manager nothing is queued, and no error is raised.
void QueuePopup(const std::shared_ptr<PushSalesBulletin>& sale)
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(kPushSaleMessage, std::shared_ptr<SalesBulletin>(sale));
}

}  // namespace

// The pop-up
// ---------------------------------------------------------------------------------------------------------------

bool SalePopupBase::SetupFromBulletin(const std::shared_ptr<SalesBulletin>& sale)
{
    m_ActiveSale = sale;
    // Both texts are cleared before any check, so a setup that fails halfway cannot leave
    // ReadyToDisplayMessage with the prices of an earlier sale.
    oldCostFound.clear();
    newCostFound.clear();
    // Passing IsShowable is what allows the item and the first old cost to be dereferenced below.
    if (!sale || !PushSaleMgr::IsShowable(*sale)) {
        m_ActiveSale = nullptr;
        return false;
    }
    m_EndTimeUTC = TessNetTime::ConvertToDateTime(sale->EndTimestamp, false);
    if (m_EndTimeUTC < TessNetTime::UtcNow()) {
        // ShowMenu passes m_ActiveSale itself as the argument, so this may null the parameter as
        // well; the sale must not be used after it.
        m_ActiveSale = nullptr;
        return false;
    }
    const StoreItemPtr item = sale->RewardItem;
    if (m_NewPrice) {
        m_NewPrice->SetFromItem(item);
        // Only the new price's label can report a cost as found. Without that label the text stays
        // empty and the message never becomes ready.
        newCostFound = m_NewPrice->HasReceivedCosts ? "found" : "";
    }
    // Only the first old cost counts. If it is neither coins nor gems, oldCostFound stays empty,
    // which keeps the message from being shown.
    const auto* coins = dynamic_cast<const StoreItems::CoinPackage*>(sale->OldCosts.front().get());
    const auto* gems = dynamic_cast<const StoreItems::GemPackage*>(sale->OldCosts.front().get());
    if (coins)
        oldCostFound = LocaliseNumber(coins->Coins);
    else if (gems)
        oldCostFound = LocaliseNumber(gems->Gems);
    if (m_OldPrice && (coins || gems))
        m_OldPrice->Set(oldCostFound, coins ? PriceRewardType::Coins : PriceRewardType::Gems);
    if (m_NameLabel)
        m_NameLabel->SetText(Localise(Format("Store_{0}", item->Name)));
    if (m_QuantityLabel)
        m_QuantityLabel->SetText("");
    // The quantity and the icon follow the first reward only. Another kind of reward, or none,
    // leaves the quantity blank and the icon as it was.
    const StoreItems::StoreRewardPackage* first = item->Rewards.empty() ? nullptr : item->Rewards.front().get();
    if (const auto* coinReward = dynamic_cast<const StoreItems::CoinRewardPackage*>(first)) {
        if (m_QuantityLabel)
            m_QuantityLabel->SetText("x" + LocaliseNumber(coinReward->Coins));
        if (m_PopupIcon)
            UI::Instance()->SetSprite(m_PopupIcon, "Icon_Graphic_Coin");
    } else if (const auto* gemReward = dynamic_cast<const StoreItems::GemRewardPackage*>(first)) {
        if (m_QuantityLabel)
            m_QuantityLabel->SetText("x" + LocaliseNumber(gemReward->Gems));
        if (m_PopupIcon)
            UI::Instance()->SetSprite(m_PopupIcon, "Icon_Graphic_Gem");
    }
    if (m_ProductIcon)
        UI::Instance()->SetSprite(m_ProductIcon, StoreItemExtensions::GetSpriteName(*item));
    // The buy button is wired by the shop; when there is no shop the setup still counts as
    // successful.
    if (const Ref<ShopMain> shop = ShopMain::Instance())
        shop->SetupBuyButtonFull(m_BuyButton, item, nullptr);
    return true;
}

std::shared_ptr<SalesBulletin> SalePopupBase::GetDebugBulletin() const
{
    if (m_DebugBulletin.empty()) {
        Log::Error("Debug sales bulletin is empty in " + GetObject().Name() +
                   " set this with JSON from the Server to test");
        return nullptr;
    }
    // Text that is not JSON is read as an empty object, so it is up to Deserialise to accept or
    // refuse it.
    const std::optional<Json> parsed = Json::Parse(m_DebugBulletin);
    auto sale = std::make_shared<SalesBulletin>();
    try {
        sale->Deserialise(parsed.value_or(Json::Object()));
    } catch (const std::exception& fault) {
        Log::Exception(fault, this);
        return nullptr;
    }
    // The dates in the text are overwritten, so a sample can be used again however old it is.
    const DateTime now = DateTime::Now();
    sale->StartTimestamp = TessNetTime::ConvertToEpoch(now, true);
    sale->EndTimestamp = TessNetTime::ConvertToEpoch(now + TimeSpan::FromMinutes(60), true);
    return sale;
}

void SalePopupBase::ShowMenu()
{
    if (m_SaveLabel)
        m_SaveLabel->SetText("");
    // The sale may have waited in the queue, so the labels are filled again before the base class
    // shows the screen.
    if (m_ActiveSale)
        SetupFromBulletin(m_ActiveSale);
    Super::ShowMenu();
}

void SalePopupBase::MessageSetup(const MessageData& message)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload and a null sale both end in the error below.
    if (const auto* sale = std::any_cast<std::shared_ptr<SalesBulletin>>(&message.messageData); sale && *sale) {
        SetupFromBulletin(*sale);
        return;
    }
    Log::Error("[SalePopupBase] Expected some server data with the MessageManager MessageData for:" +
               GetObject().Name());
}

// A sale priced in coins or gems has its old price as a number, which counts as found.
bool SalePopupBase::ReadyToDisplayMessage()
{
    return m_ActiveSale && !oldCostFound.empty() && !newCostFound.empty() && m_EndTimeUTC >= TessNetTime::UtcNow();
}

// Closes an open pop-up when its sale runs out. The end itself still belongs to the sale, as in
// ReadyToDisplayMessage.
void SalePopupBase::OnFrame()
{
    if (!IsScreenActive() || !m_ActiveSale || !(m_EndTimeUTC < TessNetTime::UtcNow()))
        return;
    // HideMenu is virtual: for a push sale this closes without the question that TryHideMenu asks,
    // and still marks the sale as seen.
    HideMenu();
    m_ActiveSale = nullptr;
}

void PushSalePopup::OnCreated()
{
    Super::OnCreated();
    // The first pop-up created stays the instance; a later one does not replace it.
    if (!*s_Instance)
        *s_Instance = this;
}

// Only asks. The window stays open until the message calls ConfirmedHide.
void PushSalePopup::TryHideMenu()
{
    Message::Instance()->DisplayYesNoMessage(Localise("PushSale_Confirm_Title"), Localise("PushSale_Confirm_Message"),
                                             {this, &PushSalePopup::ConfirmedHide});
}

// Both the confirmed close and the expiry in OnFrame pass through here, so marking the sale as
// seen belongs here and not in ConfirmedHide.
void PushSalePopup::HideMenu()
{
    Super::HideMenu();
    if (const Ref<PushSaleMgr> manager = PushSaleMgr::Instance())
        manager->MarkAsSeen();
}

// The manager
// -------------------------------------------------------------------------------------------------------------

int64_t PushSaleMgr::Now()
{
    return TessNetTime::ConvertToEpoch(TessNetTime::UtcNow(), true);
}

namespace {

// Must hold before RangeProblem is called, since that dereferences the item and the first old cost
// without a test.
bool IsWhole(const SalesBulletin& sale)
{
    return sale.RewardItem && !sale.OldCosts.empty() && sale.OldCosts.front();
}

// Nothing for a whole sale whose numbers lie in their ranges.
std::string RangeProblem(const SalesBulletin& sale)
{
    const std::string problem = CatalogueCheck::CostProblem(*sale.OldCosts.front());
    return problem.empty() ? CatalogueCheck::ItemProblem(*sale.RewardItem) : problem;
}

}  // namespace

bool PushSaleMgr::IsShowable(const SalesBulletin& sale)
{
    // The order of the two tests matters: the short circuit keeps RangeProblem away from a sale
    // that is not whole.
    return IsWhole(sale) && RangeProblem(sale).empty();
}

// Adopts a new sale: checks it, saves it and queues its pop-up. A sale that is refused leaves the
// adopted and the saved one untouched. The two parts of IsShowable are called one by one so that
// the log can tell the reason.
void PushSaleMgr::OnBulletin(const std::shared_ptr<PushSalesBulletin>& sale)
{
    // A bulletin may arrive repeatedly; one with the adopted sale's identifier must not queue a
    // second pop-up.
    if (!sale || (activeSale && activeSale->Identifier == sale->Identifier))
        return;
    if (!IsWhole(*sale)) {
        Log::Warning("[PushSaleMgr] A sale without an item or an old price is ignored: " + sale->Identifier);
        return;
    }
    if (const std::string problem = RangeProblem(*sale); !problem.empty()) {
        Log::Error(Format("[PushSaleMgr] Leaving out the sale {0}: {1}", sale->Identifier, problem));
        return;
    }
    if (Now() >= sale->EndTimestamp)
        return;
    activeSale = sale;
    // Saved before it is queued and whether or not it gets shown, so a sale the player has not
    // closed can return after a restart.
    User::Instance()->Set(keys::kPushSale, sale->Serialise());
    QueuePopup(sale);
}

void PushSaleMgr::MarkAsSeen()
{
    const std::shared_ptr<PushSalesBulletin>& sale = activeSale ? activeSale : restoredSale;
    if (!sale)
        return;
    // Only the identifier is recorded; the saved sale stays in the settings, and OnFirstFrame
    // skips it by comparing the two.
    lastSeenIdentifier = sale->Identifier;
    User::Instance()->Set(keys::kPushSaleLastSeen, lastSeenIdentifier);
}

// Applies to the stored text the same test as to a fresh bulletin, since callers rely on the item
// and the old cost being there. A text that fails is left in the settings.
std::shared_ptr<PushSalesBulletin> PushSaleMgr::ReadSaved()
{
    const std::string text = User::Instance()->Get(keys::kPushSale);
    const std::optional<Json> parsed = text.empty() ? std::nullopt : Json::Parse(text);
    if (!parsed || !parsed->IsObject())
        return nullptr;
    auto sale = std::make_shared<PushSalesBulletin>();
    try {
        sale->Deserialise(*parsed);
    } catch (const std::exception& fault) {
        Log::Warning(Format("[PushSaleMgr] The saved sale could not be read: {0}", fault.what()));
        return nullptr;
    }
    return IsShowable(*sale) ? sale : nullptr;
}

void PushSaleMgr::OnFirstFrame()
{
    lastSeenIdentifier = User::Instance()->Get(keys::kPushSaleLastSeen);
    const std::shared_ptr<PushSalesBulletin> saved = ReadSaved();
    // Queued only if it is readable, was not closed before and has not ended.
    if (saved && saved->Identifier != lastSeenIdentifier && Now() < saved->EndTimestamp) {
        // Kept apart from activeSale, which holds only what OnBulletin has adopted. MarkAsSeen
        // falls back on this one.
        restoredSale = saved;
        QueuePopup(saved);
    }
}

void PushSaleMgr::ExecuteDebugBulletin()
{
    TriggerDebugBulletin(debugSalesBulletin, 3, false);
}

// Builds a sale from the given text, replaces its identifier and times, and passes it on as a
// bulletin. Text that cannot be converted ends the call without a message.
void PushSaleMgr::TriggerDebugBulletin(const std::string& json, float minutes, bool randomIdentifier)
{
    const std::shared_ptr<PushSalesBulletin> sale =
        TessNetClient::TessNetClientTools::ConvertObject<PushSalesBulletin>(Json::Parse(json).value_or(Json()));
    if (!sale)
        return;
    // OnBulletin ignores a repeat of the adopted sale's identifier. Without a random one the name
    // is always "Test Bulletin:0", so a second test in the same run is dropped; a random number
    // avoids that.
    sale->Identifier = Format("Test Bulletin:{0}", randomIdentifier ? Random::Range(0, 2147483647) : 0);
    sale->StartTimestamp = 0;
    // Minutes become milliseconds: 3 minutes add 180,000.
    sale->EndTimestamp = Now() + int64_t(minutes * 60000);
    sale->TimeWindow = 0;
    Starwick::Log("[PushSalePopup] Triggering debug sale");
    const std::vector<TessNetClient::Shared<BulletinManager::Bulletin>> list{sale};
    // Goes through the bulletin manager, not straight to OnBulletin, so the test also covers the
    // delivery.
    BulletinManager::Instance()->HandleBulletins(list);
}

}  // namespace grumm
