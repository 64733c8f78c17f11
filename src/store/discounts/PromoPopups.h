#pragma once

#include "engine/core/DateTime.h"
#include "engine/device/Setting.h"
#include "services/messages/IMessage.h"
#include "store/StoreManager.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class StoreItemTile;

// Advertises one pack with its price and a countdown. The window opens when the player first sees the pop-up on a
// calendar day and lasts a set number of hours; the main menu's tile shows while it runs.
class PromoPopup : public UIScreen, public IMessage {
    TYPE(PromoPopup, UIScreen);

public:
    static constexpr int64_t kTicksPerHour = 36'000'000'000;

    std::string_view ScreenName() const override { return m_PanelName; }
    void ShowMenu() override;
    void HideMenu() override;

    void CreateMessage();
    bool ReadyToDisplayMessage() override;
    std::any OnTestMessage() override;
    virtual void DebugResetPrefs();
    // Whether the menu tile shows.
    virtual bool ShouldShowNotification();
    // Shows or hides the tile to match; true when that changed it.
    virtual bool UpdateNotification(const Ref<SceneObject>& tileRoot, const Ref<Label>& tileLabel);
    // Never negative for the day's window.
    virtual TimeSpan GetTimeRemaining();
    void OnPurchasePressed();
    virtual void PurchaseProduct() {}
    virtual void OnPurchaseComplete(const StoreItemPtr& item);

    const StoreItemPtr& PromoItem() { return FindItem(); }

protected:
    const StoreItemPtr& FindItem();
    // A new local day clears the window's start.
    void CheckDay();
    static int64_t LocalTicks() { return DateTime::Now().Ticks(); }
    bool IsOwned();
    // The settings that the content's two keys name.
    NamedSetting<int64_t> RevealTick() const;
    NamedSetting<int> LastMenuDay() const;

    bool m_PromoEnabled = true;
    float m_PromoHours = 4;
    std::string m_PanelName;
    std::string m_PromoStoreFront = "BoostIAP";
    std::string m_PromoItemID = "StarterPack";
    std::string m_TitleString = "StarterPackPromo";
    std::string m_MessageType = "StarterPackPromo";
    std::string m_FirstRevealTick = "StarterPromoRevealTick";
    std::string m_LastMenuDay = "StarterPromoLastMenuDay";
    std::string m_ItenNameExtention;
    Ref<Label> m_PriceLabel;
    Ref<Sprite> m_PriceIcon;
    Ref<Label> m_ABLabel;
    Ref<Label> m_TimerLabel;
    Ref<SceneObject> m_RewardGrid;
    Ref<SceneObject> m_RewardTileTemplate;
    Ref<Label> m_TitleLabel;
    Ref<SceneObject> m_BuyButton;

    StoreItemPtr m_PromoItem;
    bool m_IsValidPrice = false;
    bool m_SkipConditions = false;
    StoreLocation m_PreviousStoreLocation = StoreLocation::Unknown;

private:
    Routine UpdateTimer();
};

// The starter pack's offer.
class StarterPackPromoPopup : public PromoPopup {
    TYPE(StarterPackPromoPopup, PromoPopup);

public:
    void PurchaseProduct() override;
    void OnPurchaseComplete(const StoreItemPtr& item) override;
};

// An offer for a season that the configuration sets; the pack is worn once bought.
class SeasonalPackPromoPopup : public PromoPopup {
    TYPE(SeasonalPackPromoPopup, PromoPopup);

public:
    ENUM(PromoPopupType, Off, On, Timed);

    bool ReadyToDisplayMessage() override;
    bool ShouldShowNotification() override;
    bool UpdateNotification(const Ref<SceneObject>& tileRoot, const Ref<Label>& tileLabel) override;
    TimeSpan GetTimeRemaining() override;
    void PurchaseProduct() override;
    void OnPurchaseComplete(const StoreItemPtr& item) override;

private:
    void UpdateType();

    std::string m_NotificationTileText;
    PromoPopupType m_PromoPopupType = PromoPopupType::Off;
};

// The double-coins pack with its cheaper copy, for one hour from its first showing.
class DoubleCoinsPromoPopup : public UISingletonScreen<DoubleCoinsPromoPopup>, public IMessage {
    TYPE(DoubleCoinsPromoPopup, UISingletonScreen<DoubleCoinsPromoPopup>);

public:
    std::string_view ScreenName() const override { return "DoubleCoinsPromo"; }
    void ShowMenu() override;
    void HideMenu() override;

    // Nothing before the first showing.
    static std::optional<TimeSpan> GetTimeRemaining();
    static bool IsTimerValid();
    static std::string GetTimeRemainingAsString();
    static bool ItemsPurchased();
    static void InitialMainMenuTrigger();
    static void CreateMessage();

    bool ReadyToDisplayMessage() override;
    void OnMessageManagerWillShow() override;
    std::any OnTestMessage() override;

private:
    void OnFrame() override;
    // The discounted item and the regular one, looked up once.
    static std::pair<StoreItemPtr, StoreItemPtr> Items();

    Ref<Label> m_TimerLabel;
    Ref<Label> m_DiscountLabel;
    std::string m_TimerPrefix;
    bool m_CutsceneCameraWasOn = false;
    bool m_Test = false;
};

}  // namespace grumm
