#pragma once

#include "endless/themes/EndlessThemeDescriptor.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

namespace kits {
class Table;
}

namespace grumm {

class ThemeSelectTile;

// Lists the sub-themes: the current one ticked, the others for sale, and last those that have yet to be downloaded.
class ThemeSelectScreen : public UISingletonScreen<ThemeSelectScreen> {
    TYPE(ThemeSelectScreen, UISingletonScreen<ThemeSelectScreen>);

public:
    std::string_view ScreenName() const override { return "ThemeSelect"; }
    void ShowMenu() override;
    void HideMenu() override;

    void RebuildMenu();
    // Opens the screen on which the change is bought.
    void SwitchTheme(const EndlessThemeDescriptor& theme, const StoreItemPtr& item);
    void DownloadAllCallback();
    // Null, with an error line, when it is missing.
    static StoreItemPtr GetStoreItem(std::string_view frontName, std::string_view itemName);

private:
    void ShowMenu_InvokeNextFrame() override;
    void AddThemeTile(const EndlessThemeDescriptor& theme);
    void OfferDownload(size_t missingCount);
    void DestroyTiles();

    Ref<SceneObject> m_DownloadAllRoot;
    Ref<Label> m_DownloadAllLabel;
    Ref<Table> m_Table;  // beside a QWGrid
    Ref<ThemeSelectTile> m_ThemeSelectTileTemplate;
    std::string m_StoreFrontName = "Themes";
    std::string m_StoreItemName = "ChangeThemeGeneric";
    std::string m_StoreItemNamePromo = "ChangeThemePromo";
};

}  // namespace grumm
