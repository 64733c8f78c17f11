/*
 * Runs the full shop and its small coins-only sibling on top of the list that ShopBase builds.
 * ShowMenuWithOptions stores the options and the close callback, ShowMenu reads the pop-up flag,
 * and a frame later the chosen tab is opened. Each tab change goes through SelectTab, which also
 * updates the sales button, title and highlights and may start a scroll to a mystery box. Hiding
 * resets the options and reports the closing. Both screens set the manager's active store location
 * while open and return it to Unknown when hidden.
 */
#include "store/shop/ShopMain.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/shop/OptionalParts.h"
#include "store/shop/StoreItemTile.h"
#include "ui/screens/UI.h"

namespace grumm {

using OptionalParts::Show;

namespace {

// In seconds, from the filling of the list to the start of the scroll.
constexpr float kScrollDelay = .3f;

}  // namespace

DESCRIBE(ShopMain::TabInfo)
{
    FIELD(m_ButtonRoot);
    FIELD(m_Highlight);
    FIELD(m_TitleSprite);
    FIELD(m_TitleLocalisation);
}

DESCRIBE(ShopMain)
{
    FIELD(m_TabCoins);
    FIELD(m_TabGems);
    FIELD(m_TabBoosts);
    FIELD(m_TabSales);
    FIELD(m_TitleLabel);
    FIELD(m_TitleSprite);
    METHOD(OpenCurrencyCoinsCallback);
    METHOD(OpenCurrencyGemsCallback);
    METHOD(OpenBoostsCallback);
    METHOD(OpenSalesCallback);
    METHOD(SpringToMysteryBox);
}

// The options must be stored before ShowMenu, which reads the pop-up flag from them. Without
// options the defaults apply, a pop-up on the coins tab, and nothing is logged.
void ShopMain::ShowMenuWithOptions(std::optional<OpenOptions> options, Callback<> onClosed)
{
    if (options)
        MetricsManager::LogEventWithParameters("Screen", {{EnumName(options->openTab), "1"}});
    m_NextOptions = options.value_or(OpenOptions{});
    m_CloseCallback = std::move(onClosed);
    ShowMenu();
}

void ShopMain::ShowMenu()
{
    m_Popup = m_NextOptions.isPopup;
    Super::ShowMenu();
}

void ShopMain::ShowMenu_InvokeNextFrame()
{
    Super::ShowMenu_InvokeNextFrame();
    // Cleared only after the base call above, which needs to see it still set. The unforced
    // SelectTab keeps the tiles but brings the title, highlight and sales button up to date.
    if (std::exchange(m_RestorePanel, false)) {
        SelectTab(CurrentTab(), false);
        return;
    }
    OpenFirstTab(m_NextOptions.openTab);
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Menu_Store;
}

void ShopMain::HideMenu()
{
    Super::HideMenu();
    springToMysetryBox = false;
    m_NextOptions = {};
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Unknown;
    // Taken out before it runs, so it comes once, and a callback that reopens the shop with a new
    // one does not have that one wiped.
    std::exchange(m_CloseCallback, nullptr)();
}

void ShopMain::SelectTab(ETabs tab, bool forceRebuild)
{
    const bool hasSales = !GetStoreItemsSales().empty();
    Show(m_TabSales.m_ButtonRoot, hasSales);
    m_TabSales.m_ButtonRoot->GetComponentInParents<Grid>()->Reposition();

    Super::SelectTab(tab == ETabs::Sales && !hasSales ? ETabs::CurrencyGems : tab, forceRebuild);
    // Uses the tab that was really opened, not the one asked for: when Sales falls back to the
    // gems, the gems title and highlight show. On the Info tab this is null, so no tab is
    // highlighted.
    const TabInfo* shown = GetTabInfo(CurrentTab());
    ShowTitle(shown);
    for (const TabInfo* info : {&m_TabCoins, &m_TabGems, &m_TabBoosts, &m_TabSales})
        Show(info->m_Highlight, info == shown);
    OnTableRepositioned();
}

const ShopMain::TabInfo* ShopMain::GetTabInfo(ETabs tab) const
{
    switch (tab) {
    case ETabs::Boosts: return &m_TabBoosts;
    case ETabs::Sales: return &m_TabSales;
    case ETabs::CurrencyCoins: return &m_TabCoins;
    case ETabs::CurrencyGems: return &m_TabGems;
    default: return nullptr;
    }
}

// Null clears the text and hides the sprite.
void ShopMain::ShowTitle(const TabInfo* tab)
{
    m_TitleLabel->SetText(tab ? Localise(tab->m_TitleLocalisation) : std::string());
    Show(m_TitleSprite, tab != nullptr);
    if (tab)
        UI::Instance()->SetSprite(m_TitleSprite, tab->m_TitleSprite);
}

// The request stays pending until a list holds an item whose name starts with "MysteryBox_", so it
// can be made before the right tab is open. HideMenu cancels it.
void ShopMain::OnTableRepositioned()
{
    if (!springToMysetryBox)
        return;
    for (const Ref<StoreItemTile>& tile : m_storeGrid->GetComponentsInChildren<StoreItemTile>()) {
        if (tile->Item() && tile->Item()->Name.starts_with("MysteryBox_")) {
            springToMysetryBox = false;
            StartRoutine(ScrollToItemDelayed(tile));
            return;
        }
    }
}

Routine ShopMain::ScrollToItemDelayed(Ref<StoreItemTile> tile)
{
    co_yield Wait::Seconds(kScrollDelay);
    // The list may have been rebuilt or hidden during the wait, and the tile destroyed with it.
    if (!tile)
        co_return;
    Centering().SetEnabled(true);
    Centering().CenterOn(tile->GetTransform());
    Centering().Finished.Subscribe(this, &ShopMain::SpringToMysteryBoxComplete);
}

// Snapping goes off again once the tile is centred, so the player can scroll freely.
void ShopMain::SpringToMysteryBoxComplete()
{
    Centering().Finished.UnsubscribeAll(this);
    Centering().SetEnabled(false);
}

CenterOnChild& ShopMain::Centering() const
{
    return *m_storeGrid->GetComponent<CenterOnChild>();
}

DESCRIBE(MiniShopPopup) {}

// The location is set at once here, while the list follows on the next frame.
void MiniShopPopup::ShowMenu()
{
    Super::ShowMenu();
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Results_Store;
}

void MiniShopPopup::ShowMenu_InvokeNextFrame()
{
    Super::ShowMenu_InvokeNextFrame();
    OpenFirstTab(ETabs::CurrencyCoins);
}

void MiniShopPopup::HideMenu()
{
    Super::HideMenu();
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Unknown;
}

}  // namespace grumm
