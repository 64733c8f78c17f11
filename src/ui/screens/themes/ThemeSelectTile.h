#pragma once

#include "Prelude.h"
#include "endless/themes/ThemePackageData.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/WidgetTypes.h"

namespace engine {
class Texture;
}

namespace grumm {

class PriceRewardLabel;

class EndlessSubTheme;

// One look of a tile. It need not have a button, a price, a tick or a spinner.
class ThemeSelectTileLayout : public Component {
    TYPE(ThemeSelectTileLayout, Component);

public:
    Ref<Label> m_Title;
    Ref<Picture> m_TextureIcon;
    Ref<Button> m_Button;
    std::vector<Ref<Sprite>> m_ColouredSprites;
    Ref<Picture> m_Mineral;
    Ref<PriceRewardLabel> m_PriceLabel;
    Ref<SceneObject> m_TickRoot;
    Ref<SceneObject> m_LoadingRoot;
};

// Shows a sub-theme as the current one, for sale, or still to be downloaded.
class ThemeSelectTile : public Component {
    TYPE(ThemeSelectTile, Component);

public:
    // What every layout shows.
    struct Face {
        // A missing banner costs an error line.
        static Face Of(const EndlessSubTheme& subTheme);

        std::string name;
        Ref<Texture> banner;
        Ref<Texture> mineral;
        ThemeBannerColours colours;
    };

    // With a spinner while the theme is loading, and otherwise with a tick.
    void InitialiseSelected(const Face& face, bool isLoading);
    // Without an item it is free.
    void InitialiseAvailable(const Face& face, const StoreItemPtr& item, const Callback<>& onSelect);
    void InitialiseDownload(const Face& face, const Callback<>& onSelect);
    void SetBackgroundColor(const ThemeBannerColours& colours);
    const Ref<ThemeSelectTileLayout>& ActiveLayout() const { return m_ActiveLayout; }

private:
    void SetActiveLayout(const Ref<ThemeSelectTileLayout>& layout);
    void Show(const Ref<ThemeSelectTileLayout>& layout, const Face& face, const Callback<>& onSelect);

    Ref<ThemeSelectTileLayout> m_LayoutSelected;
    Ref<ThemeSelectTileLayout> m_LayoutAvailable;
    Ref<ThemeSelectTileLayout> m_LayoutAvailableDiscounted;
    Ref<ThemeSelectTileLayout> m_LayoutDownload;
    Ref<ThemeSelectTileLayout> m_LayoutRandom;  // never shown
    ThemeBannerColours m_UnDownloadedColours;

    Ref<ThemeSelectTileLayout> m_ActiveLayout;
};

void Paint(Sprite& sprite, const ThemeBannerColours& colours);

}  // namespace grumm
