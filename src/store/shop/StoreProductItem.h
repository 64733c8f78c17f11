#pragma once

#include "store/StoreManagerBase.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// A plain product widget, which the screen that places it fills in. It has a buy button, a collect button or a pair of
// buttons, and is used with one of the three: the first button and label asked for are kept for all of them.
class StoreProductItem : public Component {
    TYPE(StoreProductItem, Component);

public:
    // These two also switch their label on.
    const Ref<Label>& ProductName() const;
    const Ref<Label>& ProductNamedDescription() const;
    const Ref<Label>& ProductUnnamedDescription() const { return m_ProductUnnamedDescription; }
    const Ref<Label>& ProductUpgradeDescription() const { return m_ProductUpgradeDescription; }
    const Ref<Label>& ProductAmount() const { return m_ProductAmount; }

    const Ref<Button>& BuyButton();
    const Ref<Button>& CollectButton();
    const Ref<Button>& DoubleButtonA();
    const Ref<Button>& DoubleButtonB();
    const Ref<Label>& BuyButtonLabel();
    const Ref<Label>& CollectButtonLabel();
    const Ref<Label>& DoubleButtonALabel();
    const Ref<Label>& DoubleButtonBLabel();

    void SetNames(std::string_view baseName);
    void enableUpgradeBars(bool enabled, int level);
    // It cannot be disabled again.
    void enableLongDescriptionButton(bool enabled);
    // An empty text leaves the labels as they are.
    void ShowBuyButton(bool show, std::string_view text);
    void ShowDoubleButton(bool show, std::string_view textA, std::string_view textB);

    StoreItemPtr storeItem;
    Ref<Sprite> productImage;
    Ref<Sprite> costIcon;
    Ref<Label> costText;
    // The long-description button was pressed: the screen decides what opens.
    Event<> OnPrizeMenuRequested;

private:
    void openPrizeMenu() { OnPrizeMenuRequested.Raise(); }

    Ref<Label> m_ProductName;
    Ref<Label> m_ProductNamedDescription;
    Ref<Label> m_ProductUnnamedDescription;
    Ref<Label> m_ProductUpgradeDescription;
    Ref<Label> m_ProductAmount;
    Ref<SceneObject> m_BuyButtonRoot;
    Ref<SceneObject> m_CollectButtonRoot;
    Ref<SceneObject> m_DoubleButtonRoot;  // holds "ButtonA" and "ButtonB"
    Ref<Button> productLongDescriptionButton;
    Ref<SceneObject> upgradeBackground;
    std::vector<Ref<Sprite>> upgradeButtons;

    Ref<Button> _buyButton1;
    Ref<Label> _buyButton1Label;
    Ref<Button> _buyButton2;
    Ref<Label> _buyButton2Label;
};

}  // namespace grumm
