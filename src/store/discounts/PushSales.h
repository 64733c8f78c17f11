#pragma once

#include "TessNet/wire/GrummRumble2/GameBulletins.h"
#include "base/SingletonComponent.h"
#include "engine/core/DateTime.h"
#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class PriceRewardLabel;

using SalesBulletin = TessNetClient::GrummRumble2::GameBulletins::SalesBulletin;
using PushSalesBulletin = TessNetClient::GrummRumble2::GameBulletins::PushSalesBulletin;

// A pop-up that shows one timed sale from the back end: the item, its old and new price, and the time it lasts.
class SalePopupBase : public UIScreen, public IMessage {
    TYPE(SalePopupBase, UIScreen);

public:
    // False when the sale is over or cannot be shown; the sale is then dropped.
    virtual bool SetupFromBulletin(const std::shared_ptr<SalesBulletin>& sale);
    // A sale read from the debug text, lasting an hour from now.
    virtual std::shared_ptr<SalesBulletin> GetDebugBulletin() const;

    void ShowMenu() override;
    void MessageSetup(const MessageData& message) override;
    bool ReadyToDisplayMessage() override;
    std::any OnTestMessage() override { return GetDebugBulletin(); }

    const std::shared_ptr<SalesBulletin>& ActiveSale() const { return m_ActiveSale; }
    const std::string& OldCostFound() const { return oldCostFound; }

protected:
    void OnFrame() override;

    Ref<Label> m_SaveLabel;
    Ref<Label> m_NameLabel;
    Ref<Label> m_QuantityLabel;
    Ref<Sprite> m_PopupIcon;
    Ref<Sprite> m_ProductIcon;
    Ref<PriceRewardLabel> m_NewPrice;
    Ref<PriceRewardLabel> m_OldPrice;
    Ref<Button> m_BuyButton;
    std::string m_DebugBulletin;

    std::shared_ptr<SalesBulletin> m_ActiveSale;
    DateTime m_EndTimeUTC;
    std::string oldCostFound;
    std::string newCostFound;
};

// The pop-up of a push sale. Closing it asks first, and then counts the sale as seen.
class PushSalePopup : public SalePopupBase {
    TYPE(PushSalePopup, SalePopupBase);

public:
    static Ref<PushSalePopup> Instance() { return *s_Instance; }

    std::string_view ScreenName() const override { return "PushSale"; }
    void HideMenu() override;
    void BackButton() override { TryHideMenu(); }
    // The close button.
    void TryHideMenu();

private:
    void OnCreated() override;
    void ConfirmedHide() { HideMenu(); }

    static inline Static<Ref<PushSalePopup>> s_Instance;
};

// Takes the push sales that the bulletins announce, keeps the latest in the settings so that it survives a restart,
// and queues its pop-up. A bulletin without an item or an old price is ignored.
class PushSaleMgr : public SingletonComponent<PushSaleMgr> {
    TYPE(PushSaleMgr, SingletonComponent<PushSaleMgr>);

public:
    // Epoch milliseconds of the corrected clock.
    static int64_t Now();
    // Whether it has an item and an old price, and every number of both lies in its range (CatalogueCheck).
    static bool IsShowable(const SalesBulletin& sale);

    void OnBulletin(const std::shared_ptr<PushSalesBulletin>& sale);
    // Records the adopted sale as seen, or else the saved one that this start queued, so that a dismissed sale does
    // not come back at the next start.
    void MarkAsSeen();
    const std::shared_ptr<PushSalesBulletin>& ActiveSale() const { return activeSale; }

    // For developers.
    void ExecuteDebugBulletin();
    void TriggerDebugBulletin(const std::string& json, float minutes, bool randomIdentifier);

private:
    void OnFirstFrame() override;
    // Null for a missing, unreadable or unusable text.
    static std::shared_ptr<PushSalesBulletin> ReadSaved();

    std::shared_ptr<PushSalesBulletin> activeSale;
    std::shared_ptr<PushSalesBulletin> restoredSale;  // queued from the settings at the start
    std::string lastSeenIdentifier;
    std::string debugSalesBulletin;
};

}  // namespace grumm
