#pragma once

#include "store/shop/ShopBase.h"

namespace grumm {

// The main shop: a title and a row of tabs over the list. It opens as a screen of its own or as a pop-up.
class ShopMain : public ShopBaseSingleton<ShopMain> {
    TYPE(ShopMain, ShopBaseSingleton<ShopMain>);

public:
    struct OpenOptions {
        ETabs openTab = ETabs::CurrencyCoins;
        bool isPopup = true;
    };

    struct TabInfo {
        RECORD(TabInfo);

        Ref<SceneObject> m_ButtonRoot;
        Ref<SceneObject> m_Highlight;
        std::string m_TitleSprite;
        std::string m_TitleLocalisation;
    };

    std::string_view ScreenName() const override { return "ShopMain"; }
    // The options last until it is hidden, which is when the callback comes.
    void ShowMenuWithOptions(std::optional<OpenOptions> options, Callback<> onClosed = {});
    void ShowMenu() override;
    void HideMenu() override;

    // With nothing on sale, that tab has no button, and the gems show in its place.
    void SelectTab(ETabs tab, bool forceRebuild) override;
    void OpenCurrencyCoinsCallback() { SelectTab(ETabs::CurrencyCoins, false); }
    void OpenCurrencyGemsCallback() { SelectTab(ETabs::CurrencyGems, false); }
    void OpenBoostsCallback() { SelectTab(ETabs::Boosts, false); }
    void OpenSalesCallback() { SelectTab(ETabs::Sales, false); }
    // Null for a tab without a button.
    const TabInfo* GetTabInfo(ETabs tab) const;

    // Scrolls to the first mystery box, once a list holds one.
    void SpringToMysteryBox() { springToMysetryBox = true; }

private:
    void ShowMenu_InvokeNextFrame() override;
    void ShowTitle(const TabInfo* tab);
    void OnTableRepositioned();
    Routine ScrollToItemDelayed(Ref<StoreItemTile> tile);
    void SpringToMysteryBoxComplete();
    CenterOnChild& Centering() const;

    TabInfo m_TabCoins;
    TabInfo m_TabGems;
    TabInfo m_TabBoosts;
    TabInfo m_TabSales;
    Ref<Label> m_TitleLabel;
    Ref<Sprite> m_TitleSprite;

    OpenOptions m_NextOptions;
    Callback<> m_CloseCallback;
    bool springToMysetryBox = false;
};

// A smaller shop, of coins only.
class MiniShopPopup : public ShopBaseSingleton<MiniShopPopup> {
    TYPE(MiniShopPopup, ShopBaseSingleton<MiniShopPopup>);

public:
    std::string_view ScreenName() const override { return "MiniShop"; }
    void ShowMenu() override;
    void HideMenu() override;

private:
    void ShowMenu_InvokeNextFrame() override;
};

}  // namespace grumm
