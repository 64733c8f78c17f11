/*
 * Builds the list of themes afresh each time it is shown and again after a download, giving each
 * tile the look and the click action that fit its state. RebuildMenu sorts the themes,
 * AddThemeTile sets up each one, and OfferDownload uses the count of missing themes for the
 * download-all button. A click on an available theme hands over to ThemeLoadingScreen, which calls
 * HideMenu here once the player continues with the new theme.
 */
#include "ui/screens/themes/ThemeSelectScreen.h"

#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "endless/states/EndlessState.h"
#include "endless/themes/DownloadThemesOperation.h"
#include "endless/themes/GameThemePackage.h"
#include "endless/themes/ThemeManager.h"
#include "engine/net/WebRequest.h"
#include "game/GameController.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"
#include "ui/framework/UIBase.h"
#include "ui/screens/Message.h"
#include "ui/screens/themes/ThemeLoadingScreen.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

namespace {

EndlessThemePackage& Package()
{
    return GameController::Instance()->GetActiveThemePackage().endlessThemePackage;
}

bool IsDownloaded(const EndlessThemeDescriptor& theme)
{
    return ThemeManager::Instance()->IsThemeDescriptorAvailable(theme);
}

// Downloads go through the download-all button; offline there is none, so the tile itself says why it waits.
void ExplainDownload(const std::string& name)
{
    Log::Info("Download theme:" + name);
    if (!IsInternetReachable())
        Message::Instance()->DisplaySimpleMessage(name, Localise(LocalisationEnum::AseetBundleNoInternet));
}

}  // namespace

DESCRIBE(ThemeSelectScreen)
{
    FIELD(m_DownloadAllRoot);
    FIELD(m_DownloadAllLabel);
    FIELD(m_Table);
    FIELD(m_ThemeSelectTileTemplate);
    FIELD(m_StoreFrontName);
    FIELD(m_StoreItemName);
    FIELD(m_StoreItemNamePromo);
    METHOD(DownloadAllCallback);
}

void ThemeSelectScreen::ShowMenu()
{
    // Asked before Super::ShowMenu, so that the stack is seen as it was; a screen already in it is
    // not logged as opened again.
    if (!IsScreenInStack(this))
        MetricsManager::LogEvent("Theme Select Menu Opened");
    Super::ShowMenu();
}

void ThemeSelectScreen::ShowMenu_InvokeNextFrame()
{
    Super::ShowMenu_InvokeNextFrame();
    RebuildMenu();
}

// The tiles alone hold the banners, which so go with the next unused assets.
void ThemeSelectScreen::HideMenu()
{
    Super::HideMenu();
    DestroyTiles();
}

void ThemeSelectScreen::DestroyTiles()
{
    // Works on a snapshot, since destroying tiles can change the list of children being walked.
    for (const Ref<Transform>& tile : m_Table->GetTransform().Children().Snapshot())
        UIBase::DestroyItemUI(tile);
}

void ThemeSelectScreen::RebuildMenu()
{
    DestroyTiles();
    std::vector<EndlessThemeDescriptor> themes = Package().GetAllDescriptors();
    // Moves downloaded themes to the front, keeping the order within both groups, and returns the
    // range of those left behind. With A and C downloaded and B missing, the order A, B, C becomes
    // A, C, B and the count is 1.
    const size_t missingCount = std::ranges::stable_partition(themes, IsDownloaded).size();
    for (const EndlessThemeDescriptor& theme : themes)
        AddThemeTile(theme);
    OfferDownload(missingCount);
    // The table can be laid out only once all tiles are in it, and the scroll position is reset
    // after that.
    m_Table->Reposition();
    m_Table->GetComponent<QWGrid>()->ResetPosition();
}

// Without a server a download could only end in its failure message, so none is offered.
void ThemeSelectScreen::OfferDownload(size_t missingCount)
{
    const bool offered = missingCount > 0 && IsInternetReachable();
    m_DownloadAllRoot->SetActive(offered);
    // One missing theme has a text of its own; from two up, the number goes into the text.
    if (offered)
        m_DownloadAllLabel->SetText(missingCount == 1 ? Localise(LocalisationEnum::Download1World)
                                                      : Localise(LocalisationEnum::DownloadXWorlds, missingCount));
}

void ThemeSelectScreen::AddThemeTile(const EndlessThemeDescriptor& theme)
{
    const EndlessSubTheme& subTheme = theme.GetSubTheme(Package());
    const ThemeSelectTile::Face face = ThemeSelectTile::Face::Of(subTheme);
    const Ref<ThemeSelectTile> tile = Instantiate(m_ThemeSelectTileTemplate);
    tile->GetObject().SetName(face.name);
    Generic::ObjectAttach(tile, m_Table);

    // The saved theme is tested first, so it shows as selected even if its download is missing.
    if (theme.IsEqualTo(EndlessState::GetSavedThemeOrDefault(Package()))) {
        tile->InitialiseSelected(face, false);
    } else if (!IsDownloaded(theme)) {
        // Only the name is captured, by value, because the face is gone by the time of a click.
        tile->InitialiseDownload(face, {this, [name = face.name] { ExplainDownload(name); }});
    } else {
        const StoreItemPtr item =
            GetStoreItem(m_StoreFrontName, subTheme.DiscountedThemeChange() ? m_StoreItemNamePromo : m_StoreItemName);
        // The copies matter: theme refers to an element of a vector local to RebuildMenu, which no
        // longer exists when the tile is clicked.
        tile->InitialiseAvailable(face, item, {this, [=, this] { SwitchTheme(theme, item); }});
    }
}

StoreItemPtr ThemeSelectScreen::GetStoreItem(std::string_view frontName, std::string_view itemName)
{
    const StoreItemPtr item = StoreManager::GetStoreItem(itemName, StoreManager::Instance()->GetStoreFront(frontName));
    if (!item)
        Starwick::LogError(Format("Expected to find store item for theme changing: StoreItem:{0} StoreFront:{1}",
                                  itemName, frontName));
    return item;
}

void ThemeSelectScreen::SwitchTheme(const EndlessThemeDescriptor& theme, const StoreItemPtr& item)
{
    // Initialise has to come first, as the loading screen's ShowMenu builds its tile from the face
    // and item stored there.
    ThemeLoadingScreen::Instance()->Initialise(theme, item, {this, &ThemeSelectScreen::HideMenu});
    ThemeLoadingScreen::Instance()->ShowMenu();
}

void ThemeSelectScreen::DownloadAllCallback()
{
    // RebuildMenu as the callback sorts newly downloaded themes among the available ones and
    // renews or removes the download offer.
    StartRoutine(DownloadThemesOperation(true, {this, &ThemeSelectScreen::RebuildMenu}));
}

}  // namespace grumm
