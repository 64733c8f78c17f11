/*
 * Opens and closes the workshop screen and swaps its pages. ShowMenu settles the wanted page in
 * m_ShowOnOpen, and ShowMenu_InvokeNextFrame then shows it through ShowPage. HideMenu writes the
 * page it leaves back to m_ShowOnOpen, so a screen that was only covered returns to it.
 * m_CurrentPage indexes m_Pages and is empty while no page is up, which the methods that read it
 * check first.
 */
#include "crafting/screens/CraftingPage.h"

#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/core/Find.h"
#include "engine/scene/World.h"
#include "kits/widgets/display/Label.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {

DESCRIBE(CraftingPage::SubPage)
{
    FIELD(PageType);
    FIELD(PageObject);
    FIELD(ButtonHighlight);
    FIELD(PageTitle);
}

DESCRIBE(CraftingPage)
{
    FIELD(m_InventoryDisplay);
    FIELD(m_CraftingDisplay);
    FIELD(m_PrimaryWindow);
    FIELD(m_DefaultPage);
    FIELD(m_Pages);
    FIELD(m_Titlelabel);
    METHOD(HomeTab_Callback);
    METHOD(RecipeTab_Callback);
    METHOD(CraftingTab_Callback);
    METHOD(StoreTab_Callback);
}

DESCRIBE(CraftingSubPageBase) {}

void CraftingPage::ShowMenu(Page page)
{
    m_ShowOnOpen = page;
    ShowMenu();
}

void CraftingPage::ShowMenu()
{
    // None means that no page was asked for yet, as on the first plain opening.
    if (m_ShowOnOpen == Page::None)
        m_ShowOnOpen = m_DefaultPage;
    Super::ShowMenu();
    if (m_PrimaryWindow)
        m_PrimaryWindow->SetActive(true);
    // The bench stands before the menu's scene, whose board would show around the pot.
    if (const Ref<MainMenuScreen> menu = MainMenuScreen::Instance())
        menu->HideScore();
}

void CraftingPage::ShowMenu_InvokeNextFrame()
{
    Super::ShowMenu_InvokeNextFrame();
    ShowPage(m_ShowOnOpen);
}

CraftingPage::SubPage* CraftingPage::FindPage(Page page)
{
    return FindOrNull(m_Pages, page, &SubPage::PageType);
}

CraftingPage::Page CraftingPage::CurrentPage() const
{
    return m_CurrentPage ? m_Pages[*m_CurrentPage].PageType : Page::None;
}

void CraftingPage::ShowPage(Page page)
{
    // A tap on the current tab ends here, so that page's Show does not run a second time.
    if (CurrentPage() == page)
        return;
    // Looked up before the old page is hidden, so a page missing from m_Pages leaves the current
    // one standing.
    SubPage* next = FindPage(page);
    if (!next)
        return;
    if (m_CurrentPage) {
        SubPage& current = m_Pages[*m_CurrentPage];
        current.PageObject->Hide();
        if (current.ButtonHighlight)
            current.ButtonHighlight->SetActive(false);
    }
    // The distance from the start of the vector is the index: the third entry gives 2.
    m_CurrentPage = size_t(next - m_Pages.data());
    next->PageObject->Show();
    if (next->ButtonHighlight)
        next->ButtonHighlight->SetActive(true);
    if (m_Titlelabel)
        m_Titlelabel->SetText(Localise(next->PageTitle));
}

void CraftingPage::HideMenu()
{
    if (m_CurrentPage) {
        SubPage& current = m_Pages[*m_CurrentPage];
        current.PageObject->Hide();
        if (current.ButtonHighlight)
            current.ButtonHighlight->SetActive(false);
        // Has to be saved before the reset below, after which CurrentPage gives None.
        m_ShowOnOpen = current.PageType;
    }
    m_CurrentPage.reset();
    if (m_PrimaryWindow)
        m_PrimaryWindow->SetActive(false);
    if (const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance())
        tutorial->WorkshopClosed();
    // Goes to all the pages and not just the current one, since a page shown earlier may still
    // hold tiles.
    for (const SubPage& page : m_Pages)
        if (page.PageObject)
            page.PageObject->CraftingClosed();
    World::ReleaseUnusedAssets();
    Super::HideMenu();
    // Asked after Super::HideMenu, when the stack tells a covered screen from a closed one. With
    // Recipes showing, a covered workshop comes back at Recipes and a closed one at m_DefaultPage.
    if (TopScreen() != this && !IsScreenInStack(Ref<UIScreen>(this)))
        m_ShowOnOpen = m_DefaultPage;
    if (const Ref<MainMenuScreen> menu = MainMenuScreen::Instance();
        menu && (TopScreen() == menu || IsScreenInStack(Ref<UIScreen>(menu))))
        menu->ShowScore();
}

void CraftingPage::HomeTab_Callback()
{
    if (!m_Locked)
        HideMenu();
}

void CraftingPage::RecipeTab_Callback()
{
    if (!m_Locked)
        ShowPage(Page::Recipes);
}

void CraftingPage::CraftingTab_Callback()
{
    if (!m_Locked)
        ShowPage(Page::Crafting);
}

void CraftingPage::StoreTab_Callback()
{
    if (!m_Locked)
        ShowPage(Page::Store);
}

void CraftingPage::OnFrame()
{
    // Opening the screen shows its page later, from ShowMenu_InvokeNextFrame, so there may be none
    // to step yet.
    if (m_CurrentPage)
        m_Pages[*m_CurrentPage].PageObject->PageFrame();
}

bool CraftingPage::BlockSubMenuAdverts() const
{
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    return tutorial && !tutorial->TutorialComplete();
}

const Ref<GrummInventoryDisplay>& CraftingPage::InventoryDisplay()
{
    // Inactive objects are searched too, because the bench page switches its bench off when it
    // hides. A find is kept, while a miss is searched for again on the next call.
    if (!m_InventoryDisplay)
        m_InventoryDisplay = World::FindComponent<GrummInventoryDisplay>(Inactive::Include);
    return m_InventoryDisplay;
}

const Ref<GrummCraftingTable>& CraftingPage::CraftingDisplay()
{
    if (!m_CraftingDisplay)
        m_CraftingDisplay = World::FindComponent<GrummCraftingTable>(Inactive::Include);
    return m_CraftingDisplay;
}

}  // namespace grumm

namespace grumm {

void CraftingPage::PlayCollectionWhenReady(const Ref<Quillwort::Crafting::CraftingRecipe>& recipe,
                                           const Callback<>& onComplete)
{
    // A newer request replaces one still waiting, so two waits never end in two plays.
    StopRoutine("AwaitBench");
    StartRoutine(AwaitBench(recipe, onComplete), "AwaitBench");
}

// Recipe and callback are taken by value because the routine lives on after its caller has
// returned.
Routine CraftingPage::AwaitBench(Ref<Quillwort::Crafting::CraftingRecipe> recipe, Callback<> onComplete)
{
    while (!CraftingDisplay() || !CraftingDisplay()->GetObject().IsActiveInHierarchy())
        co_yield Wait::Frame();
    CraftingDisplay()->PlayCollection(recipe, onComplete);
}

}  // namespace grumm
