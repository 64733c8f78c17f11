#pragma once

#include "services/adverts/ISubMenuInterstitialSpace.h"
#include "ui/framework/UISingletonScreen.h"

namespace Quillwort::Crafting {
class CraftingRecipe;
}

namespace grumm {

class CraftingSubPageBase;
class GrummCraftingTable;
class GrummInventoryDisplay;

// The workshop: a title, tabs, and three pages, the bench, the recipe book and the ingredient shop. Covered by another
// screen and uncovered again it comes back at the page it showed; opened afresh it opens at its default one.
class CraftingPage : public UISingletonScreen<CraftingPage>, public ISubMenuInterstitialSpace {
    TYPE(CraftingPage, UISingletonScreen<CraftingPage>);

public:
    ENUM(Page, None, Crafting, Recipes, Store);

    // One for each tab.
    struct SubPage {
        RECORD(SubPage);

        Page PageType = Page::None;
        Ref<CraftingSubPageBase> PageObject;
        Ref<SceneObject> ButtonHighlight;  // shown while this tab is current
        std::string PageTitle;             // a text id
    };

    std::string_view ScreenName() const override { return "Crafting"; }
    void ShowMenu(Page page);
    void ShowMenu() override;
    void HideMenu() override;
    void ShowPage(Page page);
    Page CurrentPage() const;

    // The tabs. None answers while the tabs are locked.
    void HomeTab_Callback();
    void RecipeTab_Callback();
    void CraftingTab_Callback();
    void StoreTab_Callback();
    // The bench locks them while its attempt plays.
    void SetButtonsLocked(bool locked) { m_Locked = locked; }
    bool ButtonsLocked() const { return m_Locked; }

    // No advert interrupts the tutorial.
    bool BlockSubMenuAdverts() const override;

    // The one bench and inventory strip of the scene, unless authored.
    const Ref<GrummInventoryDisplay>& InventoryDisplay();
    const Ref<GrummCraftingTable>& CraftingDisplay();
    // Plays the bench's collection once the bench is active, which it is a few frames after its page shows.
    void PlayCollectionWhenReady(const Ref<Quillwort::Crafting::CraftingRecipe>& recipe, const Callback<>& onComplete);

private:
    void ShowMenu_InvokeNextFrame() override;
    void OnFrame() override;
    SubPage* FindPage(Page page);
    Routine AwaitBench(Ref<Quillwort::Crafting::CraftingRecipe> recipe, Callback<> onComplete);

    Ref<GrummInventoryDisplay> m_InventoryDisplay;
    Ref<GrummCraftingTable> m_CraftingDisplay;
    Ref<SceneObject> m_PrimaryWindow;
    Page m_DefaultPage = Page::Crafting;
    std::vector<SubPage> m_Pages;
    Ref<Label> m_Titlelabel;

    std::optional<size_t> m_CurrentPage;  // in m_Pages
    Page m_ShowOnOpen = Page::None;
    bool m_Locked = false;
};

// What the three pages share. The screen steps the current one each frame.
class CraftingSubPageBase : public Component {
    TYPE(CraftingSubPageBase, Component);

public:
    virtual void PageFrame() {}
    virtual void Show() { GetObject().SetActive(true); }
    virtual void Hide() { GetObject().SetActive(false); }
    // Each time the screen closes, whichever page was showing.
    virtual void CraftingClosed() {}
};

}  // namespace grumm
