/*
 * Runs limited offers that appear as queued messages and as main menu tiles. PromoPopup saves the
 * tick of its first showing and counts a window of m_PromoHours from it; a new day clears that
 * tick. The starter and seasonal packs build on it and supply the purchase, and the seasonal one
 * takes its start and end from the global configuration instead. The double coins pop-up stands
 * apart, with its own saved tick, a fixed window of one hour and two store items that both count
 * as bought.
 */
#include "store/discounts/PromoPopups.h"

#include "TessNet/config/TessNetTime.h"
#include "base/text/TimespanExtension.h"
#include "engine/core/Strings.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/signin/FacebookReward.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/shop/StoreItemTile.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(PromoPopup)
{
    FIELD(m_PromoEnabled);
    FIELD(m_PromoHours);
    FIELD(m_PanelName);
    FIELD(m_PromoStoreFront);
    FIELD(m_PromoItemID);
    FIELD(m_TitleString);
    FIELD(m_MessageType);
    FIELD(m_FirstRevealTick);
    FIELD(m_LastMenuDay);
    FIELD(m_ItenNameExtention);
    FIELD(m_PriceLabel);
    FIELD(m_PriceIcon);
    FIELD(m_ABLabel);
    FIELD(m_TimerLabel);
    FIELD(m_RewardGrid);
    FIELD(m_RewardTileTemplate);
    FIELD(m_TitleLabel);
    FIELD(m_BuyButton);
    METHOD(OnPurchasePressed);
    METHOD(DebugResetPrefs);
}

DESCRIBE(StarterPackPromoPopup) {}

DESCRIBE(SeasonalPackPromoPopup)
{
    FIELD(m_NotificationTileText);
}

DESCRIBE(DoubleCoinsPromoPopup)
{
    FIELD(m_TimerLabel);
    FIELD(m_DiscountLabel);
}

namespace {

std::string Readable(TimeSpan span)
{
    return TimespanExtension::ToReadableString(span);
}

void QueueMessage(std::string_view type)
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(type);
}

}  // namespace

// The timed pop-up
// -------------------------------------------------------------------------------------------------------

const StoreItemPtr& PromoPopup::FindItem()
{
    // A found item is kept, while a failed lookup is tried again at the next call. With the
    // promotion disabled and no item found before, the result stays null, which callers take as
    // nothing to offer.
    if (!m_PromoItem && m_PromoEnabled && StoreManager::Instance())
        m_PromoItem =
            StoreManager::GetStoreItem(m_PromoItemID, StoreManager::Instance()->GetStoreFront(m_PromoStoreFront));
    return m_PromoItem;
}

bool PromoPopup::IsOwned()
{
    // FindItem must come first, since it fills the m_PromoItem that is read after it.
    return FindItem() && User::Instance()->CheckPurchase(m_PromoItem->ItemId);
}

// The content names each key whole, so that two promotions keep theirs apart.
NamedSetting<int64_t> PromoPopup::RevealTick() const
{
    return keys::kPromoRevealTick.ByKey(m_FirstRevealTick);
}

NamedSetting<int> PromoPopup::LastMenuDay() const
{
    return keys::kPromoLastMenuDay.ByKey(m_LastMenuDay);
}

// Forgets the reveal when the day of the year differs from the saved one. An offer revealed on day
// 40 loses its tick on day 41, so its next showing opens a full window; a second call on day 41
// changes nothing.
void PromoPopup::CheckDay()
{
    User& user = *User::Instance();
    const int today = DateTime::Now().DayOfYear();
    if (user.Get(LastMenuDay()) == today)
        return;
    user.Set(LastMenuDay(), today);
    user.Delete(RevealTick());
}

// Zero means either that the offer has not been revealed or that its window has run out. With
// m_PromoHours at 2, a reveal half an hour ago leaves an hour and a half, and one three hours ago
// is raised from minus one hour to zero.
TimeSpan PromoPopup::GetTimeRemaining()
{
    if (!User::Instance()->Has(RevealTick()))
        return TimeSpan();
    const auto window = static_cast<int64_t>(m_PromoHours * static_cast<float>(kTicksPerHour));
    const int64_t left = User::Instance()->Get(RevealTick()) + window - LocalTicks();
    return TimeSpan(std::max<int64_t>(left, 0));
}

void PromoPopup::CreateMessage()
{
    if (m_PromoEnabled)
        QueueMessage(m_MessageType);
}

bool PromoPopup::ReadyToDisplayMessage()
{
    // A test message passes before the item is even looked up, so ShowMenu has to cope with a
    // missing one.
    if (m_SkipConditions)
        return true;
    if (!m_PromoEnabled)
        return false;
    // The day is checked before the time is read, so that yesterday's tick does not count.
    CheckDay();
    if (!FindItem() || IsOwned())
        return false;
    // Zero must pass, because an offer that was not revealed yet has no tick and so no time left;
    // ShowMenu starts its window.
    return GetTimeRemaining() >= TimeSpan();
}

std::any PromoPopup::OnTestMessage()
{
    m_SkipConditions = true;
    return {};
}

void PromoPopup::DebugResetPrefs()
{
    User::Instance()->Delete(RevealTick());
    User::Instance()->Delete(LastMenuDay());
}

bool PromoPopup::ShouldShowNotification()
{
    // Zero hours means that the tile has no time limit. Otherwise it stays hidden until the first
    // showing has set the tick, and hides again when the window is over.
    if (!FindItem() || (m_PromoHours != 0 && GetTimeRemaining() <= TimeSpan()))
        return false;
    return !IsOwned();
}

// Returns whether the tile's visibility changed, not whether it is visible. The old state must
// therefore be read before SetActive.
bool PromoPopup::UpdateNotification(const Ref<SceneObject>& tileRoot, const Ref<Label>& tileLabel)
{
    if (!tileRoot)
        return false;
    const bool show = ShouldShowNotification();
    const bool changed = tileRoot->IsActiveSelf() != show;
    tileRoot->SetActive(show);
    if (show && tileLabel && m_PromoHours != 0)
        tileLabel->SetText(Readable(GetTimeRemaining()));
    return changed;
}

void PromoPopup::ShowMenu()
{
    const Ref<StoreManager> store = StoreManager::Instance();
    // HideMenu puts this location back, so a purchase screen underneath keeps its own.
    m_PreviousStoreLocation = store->ActiveStoreLocation;
    // Only the first showing starts the window; opening the pop-up again does not extend it.
    if (!User::Instance()->Has(RevealTick()))
        User::Instance()->Set(RevealTick(), LocalTicks());
    // Marks the tick as today's. Otherwise a showing that bypassed CheckDay would lose its new
    // tick at the next check.
    User::Instance()->Set(LastMenuDay(), DateTime::Now().DayOfYear());
    if (FindItem()) {
        const auto* coins = StoreItemExtensions::GetPrice<StoreItems::CoinPackage>(*m_PromoItem);
        const auto* gems = StoreItemExtensions::GetPrice<StoreItems::GemPackage>(*m_PromoItem);
        // A price in neither coins nor gems counts as invalid, and OnPurchasePressed then shows an
        // error instead of buying. If both are present, the coin price is the one displayed.
        m_IsValidPrice = coins || gems;
        if (m_IsValidPrice) {
            if (m_BuyButton)
                m_BuyButton->SetActive(true);
            if (m_PriceLabel)
                m_PriceLabel->SetText(LocaliseNumber(coins ? coins->Coins : gems->Gems));
            if (m_PriceIcon)
                UI::Instance()->SetSprite(m_PriceIcon, coins ? "Icon_Graphic_Coin" : "Icon_Graphic_Gem");
        }
        if (m_RewardGrid) {
            if (const Ref<FacebookReward> rows = FacebookReward::Instance())
                rows->PopulateGrid(m_RewardGrid, *m_PromoItem, m_RewardTileTemplate, m_ItenNameExtention);
        }
        if (m_ABLabel) {
            std::string saving = Localise("SavePercent", 80);
            // The localised text may contain line breaks, which become spaces to suit this label.
            std::ranges::replace(saving, '\n', ' ');
            m_ABLabel->SetText(saving);
        }
        if (m_TitleLabel)
            m_TitleLabel->SetText(Localise(m_TitleString));
    }
    store->ActiveStoreLocation = StoreLocation::Popup;
    // A test message bypasses the conditions for one showing only.
    m_SkipConditions = false;
    Super::ShowMenu();
    // The routine ends as soon as the screen is inactive, so it is started after the base class
    // has shown the screen.
    StartRoutine(UpdateTimer(), "UpdateTimer");
}

Routine PromoPopup::UpdateTimer()
{
    while (IsScreenActive()) {
        if (m_TimerLabel)
            m_TimerLabel->SetText(Readable(GetTimeRemaining()));
        co_yield Wait::Seconds(0.1f);
    }
}

void PromoPopup::HideMenu()
{
    // A second call must not get past here. The first one restores the earlier location and leaves
    // Unknown in its place, so another exchange would overwrite the restored value with Unknown.
    if (!IsScreenActive())
        return;
    Super::HideMenu();
    // The name must match the one given to StartRoutine in ShowMenu.
    StopRoutine("UpdateTimer");
    StoreManager::Instance()->ActiveStoreLocation = std::exchange(m_PreviousStoreLocation, StoreLocation::Unknown);
}

void PromoPopup::OnPurchasePressed()
{
    if (m_IsValidPrice)
        PurchaseProduct();
    else
        Message::Instance()->DisplaySimpleMessage(Localise("Error_Title"), Localise("Error_Connectivity"));
}

// Both packs call this first from their own handlers, so the pop-up is closed before they do their
// further work.
void PromoPopup::OnPurchaseComplete(const StoreItemPtr&)
{
    HideMenu();
}

void StarterPackPromoPopup::PurchaseProduct()
{
    if (FindItem())
        StoreManager::Instance()->Purchase(m_PromoItem, {this, &StarterPackPromoPopup::OnPurchaseComplete});
}

void StarterPackPromoPopup::OnPurchaseComplete(const StoreItemPtr& item)
{
    PromoPopup::OnPurchaseComplete(item);
    MetricsManager::LogEventWithParameters("Purchase", {{"Pack", "StarterPack"}});
}

// The season's pop-up
// -------------------------------------------------------------------------------------------------------

void SeasonalPackPromoPopup::UpdateType()
{
    // Starting from Off lets every early exit and unmatched start time leave the offer closed. A
    // start of 0 gives On, a positive one that has passed gives Timed, and a future or negative
    // one stays Off. The end time is not looked at here; GetTimeRemaining does that.
    m_PromoPopupType = PromoPopupType::Off;
    if (!FindItem() || IsOwned())
        return;
    const int64_t start = GRR2GlobalConfig::Instance()->SeasonalPromoStartTime();
    if (start == 0)
        m_PromoPopupType = PromoPopupType::On;
    else if (start > 0 && TessNetTime::UtcNow() > DateTime::FromEpochMilliseconds(start))
        m_PromoPopupType = PromoPopupType::Timed;
}

TimeSpan SeasonalPackPromoPopup::GetTimeRemaining()
{
    // A negative span marks a closed offer, because zero already stands for one that is on without
    // an end. Callers that compare with >= TimeSpan() thus accept the endless offer and refuse the
    // closed one.
    constexpr TimeSpan kOver(-1);
    // The type is the one from the last UpdateType, so that has to run before the time is asked
    // for.
    if (m_PromoPopupType == PromoPopupType::On)
        return TimeSpan();
    if (m_PromoPopupType == PromoPopupType::Off)
        return kOver;
    const DateTime end = DateTime::FromEpochMilliseconds(GRR2GlobalConfig::Instance()->SeasonalPromoEndTime());
    const DateTime now = TessNetTime::UtcNow();
    return end > now ? end - now : kOver;
}

bool SeasonalPackPromoPopup::ShouldShowNotification()
{
    // The type is worked out anew at each query, so a start time that passes or a purchase shows
    // up in the next answer.
    UpdateType();
    return m_PromoPopupType == PromoPopupType::On ||
           (m_PromoPopupType == PromoPopupType::Timed && GetTimeRemaining() >= TimeSpan());
}

bool SeasonalPackPromoPopup::UpdateNotification(const Ref<SceneObject>& tileRoot, const Ref<Label>& tileLabel)
{
    // The base call decides the visibility first; the text below is only set on a tile that is
    // active, and it replaces any countdown the base wrote.
    const bool changed = PromoPopup::UpdateNotification(tileRoot, tileLabel);
    if (!tileRoot || !tileRoot->IsActiveSelf() || !tileLabel)
        return changed;
    if (m_PromoPopupType == PromoPopupType::Timed && GetTimeRemaining() > TimeSpan()) {
        tileLabel->SetMaxLines(1);
        tileLabel->SetText(Readable(GetTimeRemaining()));
    } else if (m_PromoPopupType == PromoPopupType::On) {
        tileLabel->SetMaxLines(0);
        tileLabel->SetText(FindItem() ? Localise(m_NotificationTileText) : std::string());
    }
    return changed;
}

bool SeasonalPackPromoPopup::ReadyToDisplayMessage()
{
    // The type must be current before the base checks run, since this class's remaining time
    // depends on it.
    UpdateType();
    return PromoPopup::ReadyToDisplayMessage();
}

void SeasonalPackPromoPopup::PurchaseProduct()
{
    if (FindItem())
        StoreManager::Instance()->Purchase(m_PromoItem, {this, &SeasonalPackPromoPopup::OnPurchaseComplete});
}

void SeasonalPackPromoPopup::OnPurchaseComplete(const StoreItemPtr& item)
{
    PromoPopup::OnPurchaseComplete(item);
    // Once the item is owned UpdateType gives Off, so the menu's tiles are asked to update right
    // away.
    if (const Ref<MainMenuScreen> menu = MainMenuScreen::Instance())
        menu->UpdateNotificationTiles();
    MetricsManager::LogEventWithParameters("Purchase", {{"Pack", item->Name}});
    CharacterManager::Instance()->EquipStoreItem(item);
}

// Double coins
// --------------------------------------------------------------------------------------------------------------

std::pair<StoreItemPtr, StoreItemPtr> DoubleCoinsPromoPopup::Items()
{
    // The pair is shared by all calls. Each half is looked up separately until it is found, so one
    // may be set while the other is still null.
    static Static<std::pair<StoreItemPtr, StoreItemPtr>> s_Items;
    const Ref<StoreManager> store = StoreManager::Instance();
    if (!s_Items->first && store)
        s_Items->first = StoreManager::GetStoreItem("DoubleCoins_Discount", store->GetStoreFront("Discounts"));
    if (!s_Items->second && store)
        s_Items->second = StoreManager::GetStoreItem("DoubleCoins", store->GetStoreFront("BoostIAP"));
    return *s_Items;
}

// No value means never revealed, while zero means that the hour is over. A reveal 20 minutes ago
// gives 40 minutes, and one 70 minutes ago gives zero.
std::optional<TimeSpan> DoubleCoinsPromoPopup::GetTimeRemaining()
{
    if (!User::Instance()->Has(keys::kDoubleCoinsReveal))
        return std::nullopt;
    const int64_t left =
        User::Instance()->Get(keys::kDoubleCoinsReveal) + PromoPopup::kTicksPerHour - DateTime::Now().Ticks();
    return TimeSpan(std::max<int64_t>(left, 0));
}

bool DoubleCoinsPromoPopup::IsTimerValid()
{
    const std::optional<TimeSpan> left = GetTimeRemaining();
    return left && left->TotalSeconds() > 0;
}

std::string DoubleCoinsPromoPopup::GetTimeRemainingAsString()
{
    return Readable(GetTimeRemaining().value_or(TimeSpan()));
}

// Buying either version ends the offer. A version that was not found in the store counts as not
// bought.
bool DoubleCoinsPromoPopup::ItemsPurchased()
{
    const auto [discounted, regular] = Items();
    User& user = *User::Instance();
    return (discounted && user.CheckPurchase(discounted->ItemId)) || (regular && user.CheckPurchase(regular->ItemId));
}

void DoubleCoinsPromoPopup::InitialMainMenuTrigger()
{
    // The tile is set either way, so this also hides it when the hour is over or the coins are
    // bought.
    const bool show = User::Instance()->Has(keys::kDoubleCoinsReveal) && IsTimerValid() && !ItemsPurchased();
    if (const Ref<MainMenuScreen> menu = MainMenuScreen::Instance())
        menu->SetDoubleCoinPromoVisible(show);
}

void DoubleCoinsPromoPopup::CreateMessage()
{
    QueueMessage("DoubleCoinsPromo");
}

// Only a developer's test message makes it ready; a new day still clears an old hour first.
bool DoubleCoinsPromoPopup::ReadyToDisplayMessage()
{
    User& user = *User::Instance();
    const int today = DateTime::Now().DayOfYear();
    if (user.Get(keys::kDoubleCoinsLastDay) != today) {
        user.Set(keys::kDoubleCoinsLastDay, today);
        user.Delete(keys::kDoubleCoinsReveal);
    }
    if (!Items().first || ItemsPurchased())
        return false;
    // Reading the flag uses it up, so one test message gives one showing. The early return above
    // leaves it set for a later query.
    return std::exchange(m_Test, false);
}

void DoubleCoinsPromoPopup::OnMessageManagerWillShow()
{
    // The hour starts here, once; ShowMenu itself starts none. A tick that is already saved is
    // kept, so a repeated message does not lengthen the offer.
    if (Items().first && !User::Instance()->Has(keys::kDoubleCoinsReveal))
        User::Instance()->Set(keys::kDoubleCoinsReveal, DateTime::Now().Ticks());
}

std::any DoubleCoinsPromoPopup::OnTestMessage()
{
    m_Test = true;
    return {};
}

void DoubleCoinsPromoPopup::ShowMenu()
{
    if (!Items().first) {
        Log::Error("[DoubleCoinsPromo] Unable to find store item. Bailing from display request.");
        HideMenu();
        return;
    }
    Super::ShowMenu();
    if (m_DiscountLabel) {
        std::string text = Localise("CharacterMenu_PercentageOff", 25);
        std::ranges::replace(text, '\n', ' ');
        m_DiscountLabel->SetText(text);
    }
    const Ref<CutsceneManager> cutscenes = CutsceneManager::Instance();
    // The camera's state is read before it is switched off, because HideMenu gives this value
    // back.
    m_CutsceneCameraWasOn = cutscenes && cutscenes->CutsceneCameraSceneObject();
    if (cutscenes)
        cutscenes->SetCutsceneCameraSceneObject(false);
    // The prefix is localised once per opening, since OnFrame rebuilds the label's text on each
    // active frame.
    m_TimerPrefix = Localise("TimeLeft") + " ";
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Popup;
}

void DoubleCoinsPromoPopup::OnFrame()
{
    if (IsScreenActive() && m_TimerLabel)
        m_TimerLabel->SetText(m_TimerPrefix + GetTimeRemainingAsString());
}

void DoubleCoinsPromoPopup::HideMenu()
{
    Super::HideMenu();
    if (const Ref<CutsceneManager> cutscenes = CutsceneManager::Instance())
        cutscenes->SetCutsceneCameraSceneObject(m_CutsceneCameraWasOn);
    // The menu's tile stays visible after closing for as long as the hour still runs.
    if (const Ref<MainMenuScreen> menu = MainMenuScreen::Instance())
        menu->SetDoubleCoinPromoVisible(IsTimerValid());
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Unknown;
}

}  // namespace grumm
