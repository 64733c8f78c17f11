/*
 * Plays the crafting workshop inside a booted game and checks the bench, the strip, the pop-ups,
 * the saved profile and the tutorial. The fixtures write the profile between launch and boot,
 * which decides whether the crafting tutorial is still to come. The tests then open the page, let
 * frames or seconds run, and act through a dragged pointer or by calling button callbacks
 * directly. Long crafts are not waited for: they are written into the profile with a chosen due
 * time and reloaded by the manager.
 */
#include "TessNet/config/TessNetTime.h"
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/library/CraftableTileBase.h"
#include "crafting/popups/CraftingPopups.h"
#include "crafting/popups/MineralRevealPopup.h"
#include "crafting/screens/CraftingSubPages.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/input/EventCamera.h"
#include "kits/widgets/layout/Table.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using Quillwort::Crafting::Craftable;
using Quillwort::Crafting::CraftingRecipe;

// A game whose pointer drags from one object to another, as a finger does.
class Dragging : public GameTest {
protected:
    // Without a place to go to, a tap.
    void Drag(const SceneObject& from, const SceneObject* to)
    {
        // A screen point is optional and value() throws without one, so whatever is dragged, and a
        // target if given, must be in sight before the call.
        const Vec2 start = ScreenPointOf(from).value();
        DragTo(start, to ? ScreenPointOf(*to).value() : start);
    }

    void DragTo(Vec2 start, Vec2 end)
    {
        // The press gets a frame of its own before the pointer moves. Twenty steps follow, one
        // frame each: step 5 lies a quarter of the way along and step 20 exactly on the end. With
        // equal points the pointer stays put, which makes a tap.
        host.input.MoveMouse(start);
        host.input.Press(MouseButton::Left);
        RunFrames(1);
        for (int frame = 1; frame <= 20; ++frame) {
            host.input.MoveMouse(glm::mix(start, end, frame / 20.0f));
            RunFrames(1);
        }
        host.input.Release(MouseButton::Left);
        RunFrames(2);
    }
};

class Workshop : public Dragging {
protected:
    void SetUp() override
    {
        Launch();
        // Both flags have to be in the profile before Boot, so that the game starts with the
        // tutorials already done.
        Profile().SetSettingCloud("TutorialComplete", true);
        Profile().Set(keys::kCraftingTutorialComplete, true);
        Boot();
    }

    static GrummCraftingManager& Manager() { return *GrummCraftingManager::Instance(); }
    static CraftingPage& Page() { return *CraftingPage::Instance(); }
    static CraftingSubPage& Bench() { return *World::FindComponent<CraftingSubPage>(Inactive::Include); }

    // The first recipe in the manager's order that takes time, or null when there is none, so
    // callers assert on it before use.
    static Ref<CraftingRecipe> TimedRecipe()
    {
        for (const Ref<CraftingRecipe>& recipe : *Manager().Recipes())
            if (recipe->CraftingTimeSeconds > 0)
                return recipe;
        return nullptr;
    }

    // A craft of that recipe under way, due so many seconds from now.
    void SavePending(const CraftingRecipe& recipe, double seconds)
    {
        // Due times are in milliseconds: 600 seconds adds 600000. A negative number lies in the
        // past, so -60 plants a craft that was finished a minute ago.
        const int64_t due = TessNetTime::ConvertToEpoch(TessNetTime::UtcNow(), true) + int64_t(seconds * 1000);
        // Doubled braces come out of Format as single ones, giving a JSON list with one craft. It
        // replaces the list saved before.
        Profile().SetSettingCloud(
            GrummCraftingManager::PENDING_KEY,
            Format(R"([{{"RecipeName":"{0}","Ingredients":null,"CompletesTimeStamp":{1}}}])", recipe.Identifier, due));
        Manager().ReloadPendingCraftables();
    }

    static int GemsPerHour()
    {
        using TessNetClient::GrummRumble2::StoreItems::GemPackage;
        // Reading the price from the store item keeps the tests valid when it changes. The first
        // cost must be a gem package, as the cast to a reference throws std::bad_cast for another
        // kind.
        const StoreItemPtr& base = Bench().BaseSkipStoreItem();
        return dynamic_cast<const GemPackage&>(*base->Costs.front()).Gems;
    }

    std::vector<std::string> TakeErrors()
    {
        std::vector<std::string> errors = GameTest::TakeErrors();
        std::erase_if(errors, [](const std::string& line) { return Contains(line, "base item for crafting skip"); });
        return errors;
    }
};

TEST_F(Workshop, ASkipCostsEveryHourBegunAndMakesTheCraftDue)
{
    const Ref<CraftingRecipe> recipe = TimedRecipe();
    ASSERT_TRUE(recipe);
    // Hours are rounded up: 3601 seconds is just over one hour and costs two, 3540 is 59 minutes
    // and costs one, and 7200 must not become three. The odd second in the first case leaves room
    // for the time that passes before the skip.
    const struct {
        double seconds;
        int hours;
    } cases[] = {{3601, 2}, {3540, 1}, {7200, 2}};
    for (const auto& skip : cases) {
        SavePending(*recipe, skip.seconds);
        Page().ShowMenu(CraftingPage::Page::Crafting);
        RunFrames(6);
        ASSERT_TRUE(Bench().GetObject().IsActiveInHierarchy());
        EXPECT_EQ(Bench().MakeSkipItem(skip.hours)->Name, Format("CraftingSkipHours_{0}", skip.hours));

        Profile().SetSettingCloud("Currency_Gems", 100);
        Bench().SkipButtonCallback();
        EXPECT_EQ(Profile().GetInt("Currency_Gems"), 100 - skip.hours * GemsPerHour()) << skip.seconds;
        // Skipping makes the craft due but does not collect it, so it is still the next pending
        // one.
        ASSERT_TRUE(Manager().NextPending());
        EXPECT_LE(Manager().GetRemainingTime().TotalSeconds(), 0);
        Page().HideMenu();
        RunFrames(2);
        Manager().CollectPendingCraftables();
    }
}

TEST_F(Workshop, ASkipThatCannotBePaidLeavesTheCraftRunning)
{
    const Ref<CraftingRecipe> recipe = TimedRecipe();
    ASSERT_TRUE(recipe);
    SavePending(*recipe, 600);
    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunFrames(6);
    Profile().SetSettingCloud("Currency_Gems", 0);
    Bench().SkipButtonCallback();
    RunFrames(2);
    // Neither the balance nor the due time may change. Of the 600 seconds, 100 are allowed for the
    // time the test itself takes.
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 0);
    ASSERT_TRUE(Manager().NextPending());
    EXPECT_GT(Manager().GetRemainingTime().TotalSeconds(), 500);
}

TEST_F(Workshop, ThePageShownOnOpeningIsTheDefaultUnlessTheScreenWasOnlyCovered)
{
    Page().ShowMenu(CraftingPage::Page::Recipes);
    RunFrames(3);
    EXPECT_EQ(Page().CurrentPage(), CraftingPage::Page::Recipes);

    // While the buttons are locked neither tab callback may have an effect, not the store's nor
    // the way home.
    Page().SetButtonsLocked(true);
    Page().StoreTab_Callback();
    Page().HomeTab_Callback();
    RunFrames(2);
    EXPECT_EQ(Page().CurrentPage(), CraftingPage::Page::Recipes);
    Page().SetButtonsLocked(false);

    // Covered by a pop-up screen, and uncovered.
    CraftingFailedPopup::Instance()->ShowMenu(Callback<>());
    RunFrames(3);
    CraftingFailedPopup::Instance()->HideMenu();
    RunFrames(3);
    EXPECT_EQ(Page().CurrentPage(), CraftingPage::Page::Recipes);

    // Leaving by the home tab differs from being covered: ShowMenu without a page then falls back
    // to Crafting.
    Page().HomeTab_Callback();
    RunFrames(2);
    Page().ShowMenu();
    RunFrames(3);
    EXPECT_EQ(Page().CurrentPage(), CraftingPage::Page::Crafting);
}

// The recipe book and the ingredient shop fill their lists on their first showing, keep those tiles when shown again,
// and empty them when the workshop closes.
TEST_F(Workshop, EachListIsFilledOnItsFirstShowingAndEmptiedWhenTheWorkshopCloses)
{
    using enum CraftingPage::Page;
    // Addresses are gathered and not just a count, so comparing two results tells whether the very
    // same tile objects are still there. Inactive objects are searched because the list is also
    // inspected after the workshop has closed.
    const auto tilesOf = [](Component& list) {
        std::vector<const Transform*> tiles;
        for (const Transform& tile :
             list.GetObject().GetComponentInChildren<Table>(Inactive::Include)->GetTransform().Children())
            tiles.push_back(&tile);
        return tiles;
    };
    const std::pair<CraftingPage::Page, Component*> lists[] = {
        {Recipes, World::FindComponent<RecipeSubPage>(Inactive::Include).Get()},
        {Store, World::FindComponent<CraftingStoreSubPage>(Inactive::Include).Get()},
    };
    for (const auto& [page, list] : lists) {
        SCOPED_TRACE(EnumName(page));
        Page().ShowMenu(page);
        RunFrames(3);
        const std::vector<const Transform*> first = tilesOf(*list);
        ASSERT_FALSE(first.empty());
        if (page == Recipes) {
            EXPECT_EQ(int(first.size()), Manager().Recipes()->Count());
        }

        // Going to the bench page and back hides the list without closing the workshop, so the
        // same tiles must remain in the same order.
        Page().ShowPage(Crafting);
        RunFrames(2);
        Page().ShowPage(page);
        RunFrames(2);
        EXPECT_EQ(tilesOf(*list), first);

        // Closing must empty the list, and it also gives the next page a first showing of its own.
        Page().HideMenu();
        RunFrames(3);
        EXPECT_TRUE(tilesOf(*list).empty());
    }
}

TEST_F(Workshop, EveryPopUpOverTheBenchIsDrawnInFrontOfIt)
{
    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunFrames(6);
    // The bench is drawn by its own camera. The camera with the greater depth is in front, so
    // normally the interface lies over the bench.
    const Camera& bench = *CutsceneManager::Instance()->CutsceneCamera();
    const Camera& interface = *World::Find("UI Root/Camera")->GetComponent<Camera>();
    EXPECT_LT(bench.Depth(), interface.Depth());

    // A pack that gave nothing has nothing to reveal; one that gave some shows them over the bench, and hides back.
    MineralRevealPopup& reveal = *MineralRevealPopup::Instance();
    CraftingStoreSubPage& shop = *World::FindComponent<CraftingStoreSubPage>(Inactive::Include);
    // One item serves both calls below. Whether anything is revealed depends on
    // LastPurchasedIAPRewards, which the test sets by hand before each.
    const StoreItemPtr item = StoreManager::Instance()->GetStoreItem(1000269);
    Manager().LastPurchasedIAPRewards.clear();
    shop.CraftingItemPurchased(item);
    EXPECT_FALSE(reveal.IsScreenActive());

    Manager().LastPurchasedIAPRewards = {{Manager().FindCraftable("SeaShell"), 2}};
    shop.CraftingItemPurchased(item);
    ASSERT_TRUE(reveal.IsScreenActive());
    // During the reveal the bench camera moves in front of the interface and the crafting table is
    // switched off. Hiding must undo both, or the bench would cover the next pop-up.
    EXPECT_GT(bench.Depth(), interface.Depth());
    EXPECT_FALSE(Page().CraftingDisplay()->GetObject().IsActiveSelf());
    reveal.HideMenu();
    EXPECT_LT(bench.Depth(), interface.Depth());
    EXPECT_TRUE(Page().CraftingDisplay()->GetObject().IsActiveSelf());
}

// A mineral dragged up from the strip lands on the plate it is let go over, and the strip stays where the finger left
// it, so that the next drag picks up the mineral the player sees there.
TEST_F(Workshop, ADropFillsThePlateItIsLetGoOverAndLeavesTheStripWhereItWas)
{
    for (const std::string_view id : {"GlowingMushroom", "ShinyGoatTuft", "SeaShell"})
        Manager().AddCraftableInventory(Manager().FindCraftable(id), 2);
    host.display = {405, 960};
    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(2);
    GrummCraftingTable& bench = *Page().CraftingDisplay();
    GrummInventoryDisplay& strip = *Page().InventoryDisplay();
    const auto tile = [&](std::string_view id) -> SceneObject& {
        return strip.GetTile(Manager().FindCraftable(id))->GetObject();
    };
    // Where a mineral lies on the strip, brought into sight first as the player scrolls the strip to it.
    const auto inSight = [&](std::string_view id) {
        // No screen point means the tile is scrolled out of view. The strip takes time to centre,
        // hence the wait before the point is read.
        if (!ScreenPointOf(tile(id))) {
            strip.CenterOnCraftable(Manager().FindCraftable(id), {});
            RunSeconds(1.5f);
        }
        return ScreenPointOf(tile(id)).value();
    };
    const auto onSlot = [&](int slot) {
        const auto* stack = bench.Ingredients()[slot]->Craftable();
        return stack && stack->Type ? stack->Type->Identifier : std::string();
    };

    for (const auto& [id, slot] : {std::pair{"GlowingMushroom", 0}, {"ShinyGoatTuft", 1}, {"SeaShell", 2}}) {
        const Vec2 before = inSight(id);
        // Up and a little aside, as a thumb goes.
        DragTo(before, ScreenPointOf(bench.Ingredients()[slot]->GetObject()).value() + Vec2(12, 0));
        RunSeconds(1);
        EXPECT_EQ(onSlot(slot), id);
        // The point is asked for again because a strip that jumped may have carried the tile out
        // of view. Two pixels of drift are allowed.
        const std::optional<Vec2> after = ScreenPointOf(tile(id));
        ASSERT_TRUE(after) << "the strip moved " << id << " out of sight";
        EXPECT_NEAR(after->x, before.x, 2) << "the strip moved under " << id;
    }
    EXPECT_EQ(onSlot(0), "GlowingMushroom");

    // The pot stands behind the middle plate: a mineral let go over the pot is no drop on that plate.
    bench.ClearDisplay();
    // The middle plate is filled first, so a shell wrongly accepted there would replace the
    // mushroom and fail the checks below.
    DragTo(inSight("GlowingMushroom"), ScreenPointOf(bench.Ingredients()[1]->GetObject()).value());
    ASSERT_EQ(onSlot(1), "GlowingMushroom");
    const Vec2 plate = ScreenPointOf(bench.Ingredients()[1]->GetObject()).value();
    const Vec2 pot = ScreenPointOf(bench.GetTransform().Find("Crafted")->GetObject()).value();
    // Both points lie on the line from plate to pot, halfway and three quarters up, so the plate's
    // drop area must end before halfway.
    for (const float up : {0.5f, 0.75f}) {
        DragTo(inSight("SeaShell"), glm::mix(plate, pot, up));
        EXPECT_EQ(onSlot(1), "GlowingMushroom") << "let go " << up << " of the way up to the pot";
    }
}

// A finger that lands on the strip between two minerals, or on the plank below them, scrolls it sideways as one that
// lands on a mineral does.
TEST_F(Workshop, TheStripScrollsFromBetweenItsMineralsAndFromItsPlank)
{
    host.display = {540, 960};
    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(2);
    GrummInventoryDisplay& strip = *Page().InventoryDisplay();
    // The minerals in sight, from left to right.
    const auto inSight = [&] {
        std::vector<std::pair<Vec2, Ref<Craftable>>> tiles;
        for (const Ref<Craftable>& mineral : Manager().AllIngredients())
            if (const Ref<GrummCraftableTile> tile = strip.GetTile(mineral))
                if (const std::optional<Vec2> at = ScreenPointOf(tile->GetObject()))
                    tiles.emplace_back(*at, mineral);
        // Sorting by x makes neighbours in the list neighbours on the screen, which the midpoint
        // below relies on.
        std::ranges::sort(tiles, {}, [](const auto& tile) { return tile.first.x; });
        return tiles;
    };
    // Distances are given in widget units and turned into pixels, so they keep their proportion to
    // the layout.
    const float unit = WidgetRoot::PixelsPerUnit();
    for (const bool onThePlank : {false, true}) {
        const auto tiles = inSight();
        // Three tiles guarantee the middle one a neighbour on its right: of 3 the indices are 1
        // and 2, of 4 they are 2 and 3. Of 2 the neighbour would be past the end.
        ASSERT_GE(tiles.size(), 3u);
        const auto& [middle, mineral] = tiles[tiles.size() / 2];
        const Vec2 start =
            onThePlank ? middle - Vec2(0, 60 * unit) : glm::mix(middle, tiles[tiles.size() / 2 + 1].first, 0.5f);
        DragTo(start, start - Vec2(250 * unit, 0));
        RunSeconds(1.5f);
        const std::optional<Vec2> after = ScreenPointOf(strip.GetTile(mineral)->GetObject());
        // It is enough that the mineral left the view or moved more than 50 of the 250 units, so
        // the exact stopping point does not matter.
        EXPECT_TRUE(!after || after->x < middle.x - 50 * unit)
            << (onThePlank ? "from the plank" : "from between two minerals") << " the drag left the strip where it was";
    }
}

// The collection shrinks the plates away with what they held; they come back whole for the next drop, even when the
// workshop was left while they shrank.
TEST_F(Workshop, ThePlatesTakeTheNextDropAfterACollection)
{
    const Ref<CraftingRecipe> recipe = TimedRecipe();
    ASSERT_TRUE(recipe);
    GrummCraftingTable& bench = *Page().CraftingDisplay();
    const auto plate = [&](int slot) -> SceneObject& { return bench.Ingredients()[slot]->GetObject(); };
    // An overdue craft makes the workshop begin its collection on opening, with no button pressed.
    SavePending(*recipe, -60);
    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunFrames(10);
    // A scale other than one shows that the shrinking has begun, so the screen is closed while the
    // plates are altered.
    ASSERT_NE(plate(0).GetTransform().LocalScale(), kOne) << "the collection did not begin";
    Page().HideMenu();
    RunFrames(2);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(plate(slot).GetTransform().LocalScale(), kOne) << "slot " << slot << " was left shrunk";

    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(3);
    // This time the collection is carried through. Nothing may be pending afterwards, so that the
    // bench is free for the drop.
    Bench().CollectButtonCallback();
    RunSeconds(1);
    ASSERT_FALSE(Manager().NextPending());
    const Ref<Craftable> shell = Manager().FindCraftable("SeaShell");
    Manager().AddCraftableInventory(shell, 1);
    GrummInventoryDisplay& strip = *Page().InventoryDisplay();
    strip.CenterOnCraftable(shell, {});
    RunSeconds(1.5f);
    Drag(strip.GetTile(shell)->GetObject(), &plate(0));
    RunSeconds(1);
    const auto* placed = bench.Ingredients()[0]->Craftable();
    EXPECT_TRUE(placed && placed->Type == shell);
}

TEST_F(Workshop, TheCraftedRewardRisesInSightOfTheBenchsCamera)
{
    const Ref<CraftingRecipe> recipe = TimedRecipe();
    ASSERT_TRUE(recipe);
    SavePending(*recipe, -60);
    Page().ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(1);
    const Transform& crafted = *Page().CraftingDisplay()->GetTransform().Find("Crafted");
    ASSERT_EQ(crafted.ChildCount(), 1);
    const SceneObject& reward = crafted.Child(0).GetObject();
    // Being active is not enough to be visible: a camera draws the layers it is set to see, so a
    // reward on another layer would exist without being shown.
    EXPECT_TRUE(reward.IsActiveInHierarchy());
    EXPECT_TRUE(CutsceneManager::Instance()->CutsceneCamera()->SeesLayer(reward.Layer())) << "layer " << reward.Layer();
}

TEST_F(Workshop, TheNoticeOfAFinishedCraftShowsWhatItMade)
{
    const Ref<CraftingRecipe> recipe = TimedRecipe();
    ASSERT_TRUE(recipe && !recipe->Rewards.empty());
    SavePending(*recipe, -60);
    CraftingCompletePopup& notice = *CraftingCompletePopup::Instance();
    notice.ShowMenu();
    RunFrames(3);
    std::vector<Ref<GrummCraftableTile>> shown;
    // The search covers the whole world, inactive objects included, so tiles of other screens turn
    // up too. What counts is a tile under the notice that is active along with its parents.
    for (const Ref<GrummCraftableTile>& tile : World::FindComponents<GrummCraftableTile>(Inactive::Include))
        if (tile->GetTransform().IsChildOf(notice.GetTransform()) && tile->GetObject().IsActiveInHierarchy())
            shown.push_back(tile);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown.front()->Craftable());
    EXPECT_EQ(shown.front()->Craftable()->Type, recipe->Rewards.front().Type);
}

class NewRecipeNotice : public Workshop {
protected:
    static NewRecipeAvailable& Notice() { return *NewRecipeAvailable::Instance(); }

    // Enough in the inventory to make the first recipe.
    static Ref<GrummCraftingRecipe> Covered()
    {
        const Ref<GrummCraftingRecipe> recipe = Manager().Recipes()->Item(0).As<GrummCraftingRecipe>();
        // Requirements are summed by type, so a recipe that lists a mineral twice is still covered
        // in full. The counts are added to what is already owned.
        for (const auto& [craftable, count] : recipe->TotalIngredientRequirements())
            Manager().AddCraftableInventory(craftable, count);
        return recipe;
    }
};

TEST_F(NewRecipeNotice, ADamagedListOfSeenRecipesIsReadAsEmpty)
{
    // Text that is not JSON, JSON that is not an object, and a number in place of the list must
    // each be read as no seen recipes. Reboot makes the notice read the saved text afresh.
    for (const std::string_view saved : {"{not json", "[1,2]", R"({"SeenRecipes":7})", ""}) {
        Profile().Set(keys::kNewRecipes, std::string(saved));
        RunFrames(1);
        Reboot();
        EXPECT_THAT(Notice().Data().SeenRecipes, testing::IsEmpty()) << saved;
    }
    // A damaged entry costs no more than itself: the number 3 is dropped and the names around it
    // stay in order.
    Profile().Set(keys::kNewRecipes, std::string(R"({"SeenRecipes":["a",3,"b"]})"));
    RunFrames(1);
    Reboot();
    EXPECT_THAT(Notice().Data().SeenRecipes, testing::ElementsAre("a", "b"));
}

TEST_F(NewRecipeNotice, ARecipeIsToldOfOnceAndNeverWhileAnIngredientIsHidden)
{
    const Ref<GrummCraftingRecipe> recipe = Covered();
    EXPECT_EQ(Notice().FindNewRecipe(), recipe);

    // The flag sits on the recipe that the manager shares, so it has to be put back for the rest
    // of the test.
    recipe->Ingredients.front().Hidden = true;
    EXPECT_NE(Notice().FindNewRecipe(), recipe);
    recipe->Ingredients.front().Hidden = false;

    // Showing the notice marks the recipe as told, and the search then passes it over.
    Notice().MessageSetup({.messageData = recipe});
    Notice().ShowMenu();
    RunFrames(2);
    Notice().HideMenu();
    RunFrames(2);
    EXPECT_NE(Notice().FindNewRecipe(), recipe);

    RunFrames(1);
    Reboot();
    // The recipe is fetched and covered again after the reboot, so a lack of ingredients cannot be
    // why it is not offered.
    const Ref<GrummCraftingRecipe> again = Covered();
    EXPECT_NE(Notice().FindNewRecipe(), again);
    EXPECT_THAT(Notice().Data().SeenRecipes, testing::Contains(again->Identifier));
}

// A first visit to the workshop, with the tutorial still to play.
class WorkshopTutorial : public Dragging {
protected:
    void SetUp() override
    {
        Launch();
        // The crafting tutorial's own flag is left unset here, so opening the workshop starts its
        // tour.
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
    }

    static CraftingTutorial& Tutorial() { return *CraftingTutorial::Instance(); }
    static GrummCraftingTable& Bench() { return *CraftingPage::Instance()->CraftingDisplay(); }
    static GrummCraftingManager& Manager() { return *GrummCraftingManager::Instance(); }

    static SceneObject& StripTile(std::string_view id)
    {
        return CraftingPage::Instance()->InventoryDisplay()->GetTile(Manager().FindCraftable(id))->GetObject();
    }

    // Opens the workshop for its tour and taps the welcome away, up to the tour's first ingredient.
    bool PassTheWelcome()
    {
        CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
        // Each wait has a limit in seconds and reports failure, so the caller's assertion stops
        // the test before it acts on a tour that did not start.
        if (!RunUntil([] { return UIScreen::GetPanel("Message")->GetObject().IsActiveInHierarchy(); }, 5))
            return false;
        RunSeconds(1);
        // The empty target makes this a tap. A required type is set once the tour reaches its
        // first ingredient.
        Drag(UIScreen::GetPanel("Message")->GetTransform().FindDescendant("Ok")->GetObject(), {});
        return RunUntil([] { return bool(Tutorial().GetCurrentRequiredType()); }, 10);
    }

    // The tour's copy of a highlighted widget, drawn over its fade.
    static auto Highlighted(std::string_view name) { return World::Find(std::string(name) + "(Clone)"); }

    // Drags the tour's cheese onto the bench, up to the highlighted craft button.
    bool PlaceTheCheese()
    {
        // The copy is dragged because it lies above the fade. The cheese goes to slot 2, the third
        // plate, as the tour has already put two ingredients on the bench.
        Drag(*Highlighted(StripTile("SmellyCheese").Name()), &Bench().Ingredients()[2]->GetObject());
        if (!RunUntil([&] { return bool(Highlighted("CraftButton")); }, 2))
            return false;
        RunSeconds(1);
        return true;
    }
};

TEST_F(WorkshopTutorial, OnlyTheStagesMineralGoesOntoTheBench)
{
    Manager().AddCraftableInventory(Manager().FindCraftable("GlowingMushroom"), 1);
    ASSERT_TRUE(PassTheWelcome());
    EXPECT_EQ(Tutorial().GetCurrentRequiredType()->Identifier, "SmellyCheese");
    const int stage = Tutorial().CurrentStage();
    ASSERT_EQ(Bench().IngredientCount(), 2);

    // The fade is gone once a drag has begun, so another mineral of the strip can be dragged too.
    Tutorial().GetTransform().Find("Highlight")->GetObject().SetActive(false);
    const SceneObject& slot = Bench().Ingredients()[2]->GetObject();
    // A refused drop changes nothing: the bench still counts two, the stage stands and the
    // mushroom stays in the inventory.
    Drag(StripTile("GlowingMushroom"), &slot);
    EXPECT_EQ(Bench().IngredientCount(), 2);
    EXPECT_EQ(Tutorial().CurrentStage(), stage);
    EXPECT_EQ(Manager().GetCraftableInventoryCount(Manager().FindCraftable("GlowingMushroom")), 1);

    // The same slot accepts the cheese, so the refusal was due to the mineral and not to the
    // plate. The third ingredient also completes a recipe.
    Drag(StripTile("SmellyCheese"), &slot);
    EXPECT_EQ(Bench().IngredientCount(), 3);
    EXPECT_EQ(Tutorial().CurrentStage(), stage + 1);
    ASSERT_TRUE(Bench().CurrentRecipeLookup().has_value());
    EXPECT_EQ(Bench().CurrentRecipeLookup()->Recipe->Identifier, "StartMagnet1");
}

// The pointers to the tabs say "Tap to continue", and a tap far from the tab continues; the way home stays above it.
TEST_F(WorkshopTutorial, APointerToATabContinuesOnATapAnywhere)
{
    ASSERT_TRUE(PassTheWelcome());
    RunSeconds(1);
    ASSERT_TRUE(PlaceTheCheese());
    Drag(*Highlighted("CraftButton"), {});
    // The craft has to run its course first, hence the longer limit. This button is found under
    // its plain name, not as a highlighted copy.
    ASSERT_TRUE(RunUntil([] { return bool(World::Find("CollectButton")); }, 20));
    Drag(*World::Find("CollectButton"), {});
    ASSERT_TRUE(RunUntil([&] { return bool(Highlighted("RecipeTab")); }, 6));
    RunSeconds(1);
    const int stage = Tutorial().CurrentStage();
    ASSERT_TRUE(Highlighted("Close"));

    Drag(*World::Find("Crafting/Frame/Title"), {});
    EXPECT_EQ(Tutorial().CurrentStage(), stage + 1);
    ASSERT_TRUE(RunUntil([&] { return bool(Highlighted("StoreTab")); }, 2));
    // A tap on the close button's copy must not count as a tap to continue: it ends the tutorial
    // and takes the workshop's frame away.
    Drag(*Highlighted("Close"), {});
    EXPECT_TRUE(Tutorial().TutorialComplete());
    EXPECT_FALSE(World::Find("Workshop/Crafting/Frame"));
}

// The tutorial's craft takes the ingredients before it is queued, while the bench still shows them: the strip never
// offers fewer than none of a mineral, and the saved counts end at none.
TEST_F(WorkshopTutorial, TheStripNeverCountsBelowNoneWhileTheCraftStarts)
{
    ASSERT_TRUE(PassTheWelcome());
    RunSeconds(1);
    ASSERT_TRUE(PlaceTheCheese());

    const std::vector<std::string> minerals{"MossyToadstool", "SeaShell", "SmellyCheese"};
    // Starting at 1 makes the final check do two jobs: 0 proves that the handler ran and saw a
    // stack run out, while -1 would betray a count that fell too low. The handler holds its own
    // share of the number, which therefore lives as long as the callback does.
    const auto lowest = std::make_shared<int>(1);
    // Subscribed after the strip, so it sees what the strip has just drawn.
    Manager().AddOnInventoryModified(Callback<>(&Tutorial(), [lowest, minerals] {
        for (const std::string& id : minerals)
            if (const CraftableInstance* shown = StripTile(id).GetComponent<CraftableTileBase>()->Craftable())
                *lowest = std::min(*lowest, shown->Quantity);
    }));
    Drag(*Highlighted("CraftButton"), {});
    RunSeconds(1);
    EXPECT_EQ(*lowest, 0);
    for (const std::string& id : minerals)
        EXPECT_EQ(Manager().GetCraftableInventoryCount(Manager().FindCraftable(id)), 0) << id;
}

}  // namespace
}  // namespace grumm
