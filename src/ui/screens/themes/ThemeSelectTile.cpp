/*
 * Shows one theme in one of several layouts held by the same tile. Face::Of gathers the name,
 * pictures and colours once, and each Initialise method passes them to Show with its layout, then
 * adjusts what is particular to that state. m_ActiveLayout ties the steps together: Show sets it,
 * and the later adjustments and the painting act on it. A tile can therefore change state in
 * place, as when a theme for sale becomes the one being loaded.
 */
#include "ui/screens/themes/ThemeSelectTile.h"

#include "bundles/resman/ResMan.h"
#include "crafting/GrummCraftingManager.h"
#include "endless/themes/EndlessThemePackage.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "store/shop/PriceRewardLabel.h"

namespace grumm {

DESCRIBE(ThemeSelectTileLayout)
{
    FIELD(m_Title);
    FIELD(m_TextureIcon);
    FIELD(m_Button);
    FIELD(m_ColouredSprites);
    FIELD(m_Mineral);
    FIELD(m_PriceLabel);
    FIELD(m_TickRoot);
    FIELD(m_LoadingRoot);
}

DESCRIBE(ThemeSelectTile)
{
    FIELD(m_LayoutSelected);
    FIELD(m_LayoutAvailable);
    FIELD(m_LayoutAvailableDiscounted);
    FIELD(m_LayoutDownload);
    FIELD(m_LayoutRandom);
    FIELD(m_UnDownloadedColours);
}

ThemeSelectTile::Face ThemeSelectTile::Face::Of(const EndlessSubTheme& subTheme)
{
    const ThemeNamePopupData& look = subTheme.GetThemeNamePopupData();
    const Ref<Texture> banner =
        ResMan::Instance()->LoadObjectWithContext<Texture>(subTheme.ThemeContext(), look.bannerImagePath);
    // A missing banner is logged but does not stop the tile, which still gets its name, mineral
    // and colours.
    if (!banner)
        Log::Error(Format("Expected to find theme banner texture @ {0} with Theme Context: {1}", look.bannerImagePath,
                          subTheme.ThemeContext()));
    // Only the first mineral is pictured. The empty test must precede front(), which is undefined
    // on an empty list; a null first entry also gives no picture.
    const Ref<Texture> mineral = subTheme.Minerals().empty() || !subTheme.Minerals().front()
                                     ? nullptr
                                     : GrummCraftingManager::LoadIngredientTexture(*subTheme.Minerals().front());
    return {Localise(subTheme.LocalisedNameId()), banner, mineral, look.Colours()};
}

void ThemeSelectTile::InitialiseSelected(const Face& face, bool isLoading)
{
    // The empty callback means that Show adds no click action for this state.
    Show(m_LayoutSelected, face, {});
    m_ActiveLayout->m_LoadingRoot->SetActive(isLoading);
    m_ActiveLayout->m_TickRoot->SetActive(!isLoading);
}

void ThemeSelectTile::InitialiseAvailable(const Face& face, const StoreItemPtr& item, const Callback<>& onSelect)
{
    // The item is tested before its discount is read, so a null item takes the ordinary layout.
    Show(item && item->IsDiscounted ? m_LayoutAvailableDiscounted : m_LayoutAvailable, face, onSelect);
    m_ActiveLayout->m_PriceLabel->SetFromItem(item);
}

void ThemeSelectTile::InitialiseDownload(const Face& face, const Callback<>& onSelect)
{
    Show(m_LayoutDownload, face, onSelect);
    // Must follow Show, which has just painted the layout in the face's own colours.
    SetBackgroundColor(m_UnDownloadedColours);
}

void ThemeSelectTile::Show(const Ref<ThemeSelectTileLayout>& layout, const Face& face, const Callback<>& onSelect)
{
    // Comes first because SetBackgroundColor paints the sprites of m_ActiveLayout, not of the
    // layout passed in.
    SetActiveLayout(layout);
    layout->m_Title->SetText(face.name);
    layout->m_TextureIcon->SetTexture(face.banner);
    layout->m_Mineral->SetTexture(face.mineral);
    SetBackgroundColor(face.colours);
    if (layout->m_Button && onSelect)
        layout->m_Button->OnClicked().Add(onSelect);
}

void ThemeSelectTile::SetActiveLayout(const Ref<ThemeSelectTileLayout>& layout)
{
    m_ActiveLayout = layout;
    for (const auto& each :
         {m_LayoutSelected, m_LayoutAvailable, m_LayoutAvailableDiscounted, m_LayoutDownload, m_LayoutRandom}) {
        // A tile may lack some layouts. If two fields share one layout, the comparison keeps it on
        // for both.
        if (each)
            each->GetObject().SetActive(each == layout);
    }
}

void ThemeSelectTile::SetBackgroundColor(const ThemeBannerColours& colours)
{
    for (const Ref<Sprite>& sprite : m_ActiveLayout->m_ColouredSprites)
        Paint(*sprite, colours);
}

void Paint(Sprite& sprite, const ThemeBannerColours& colours)
{
    sprite.SetHasGradient(true);
    sprite.SetGradientTop(colours.gradientTop);
    sprite.SetGradientBottom(colours.gradientBottom);
    sprite.SetColor(colours.tint);
}

}  // namespace grumm
