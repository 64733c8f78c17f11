#pragma once

#include "store/StoreManagerBase.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

class ReviveSale;
class StoreItemTile;

// Stops time and offers the smallest gem pack that more than covers what a revive lacks. There are two: one for every
// day, and one for a revive sale. A pack that the player cannot pay for either is not offered: the pop-up says what
// he lacks and how to earn it, with the way to the shop.
class SaveMeGemsPopup : public UIScreen {
    TYPE(SaveMeGemsPopup, UIScreen);

public:
    ENUM(eType, Normal, ReviveSale);

    // Hears one of the two, after the pop-up has gone.
    class IPurchaseDelegate {
    public:
        virtual ~IPurchaseDelegate() = default;
        virtual void OnPurchased() = 0;
        virtual void OnCancelled() = 0;
    };

    // Whether the sale pop-up was last closed during that promotion.
    static bool HasShownForSale(std::string_view saleName);

    std::string_view ScreenName() const override { return Name(); }
    void ShowMenu(int cost, const Ref<IPurchaseDelegate>& delegate, Callback<> onShopClosed,
                  std::shared_ptr<ReviveSale> sale);
    void ShowMenu() override;
    void HideMenu() override;

    void Purchase();
    // Gives way to the shop. Time stays stopped, and the delegate hears nothing.
    void ShowStore_Callback();

    virtual std::vector<StoreItemPtr> GetDefaultGemItems() const;
    virtual std::optional<std::vector<StoreItemPtr>> GetReviveGemItems() const;
    // Whether the pack that it would offer for a revive of `cost` gems, during `sale` if there is one, can be paid for
    // now. With no such pack, it cannot.
    bool CanBuyGemsFor(int cost, const std::shared_ptr<ReviveSale>& sale) const;

private:
    void OnFrame() override;
    void ChoosePack();
    void DisplayPack();
    void DisplayOutOfReach(bool outOfReach);
    void Describe();
    void SetLines(std::string_view first, std::string_view second);
    void Instance_PurchaseComplete(const StoreItemPtr& item);

    eType type = eType::Normal;
    Ref<Transform> m_ProductTileAnchor;
    Ref<StoreItemTile> m_ProductTileTemplate;
    Ref<SceneObject> friendChase;
    Ref<Label> description;
    Ref<Label> descriptionTwo;
    Ref<Label> countdown;
    Ref<SceneObject> m_BuyButton;
    Ref<Label> m_ShortfallLabel;  // with the next, in place of a pack that cannot be paid
    Ref<Label> m_EarnLabel;
    Ref<Transform> m_ToShopButton;         // beside the buy button, or alone in the middle
    std::optional<float> m_ToShopBesideX;  // its authored place

    Ref<StoreItemTile> m_ProductTileInstance;
    StoreItemPtr _storeItem;  // it stays chosen until another qualifies
    float lastTimeScale = 1;
    int _required = 0;
    Callback<> m_CloseCallback;
    std::shared_ptr<ReviveSale> m_ReviveSale;
    Ref<IPurchaseDelegate> purchaseDelegate;
};

}  // namespace grumm
