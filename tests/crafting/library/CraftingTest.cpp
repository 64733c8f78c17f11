/*
 * Exercises recipes, the recipe book and the crafting manager on a tiny set of items, with no game
 * running. The fixture describes the items as documents, and Open spawns a manager on them with
 * preferences and a clock that the test controls. Recipe matching is tested on recipes built in
 * code, while inventory and timed crafts go through the manager and are checked in the saved
 * preferences too. The preferences outlive a manager, so opening another one plays a restart.
 */
#include "base/prefs/DefaultPrefsAdaptor.h"
#include "crafting/library/CraftingManager.h"
#include "support/WorldTest.h"

namespace Quillwort::Crafting {
namespace {

using Stacks = std::vector<CraftableInstance>;
using testing::ElementsAre;

class CraftingTest : public WorldTest {
protected:
    CraftingTest()
    {
        for (const std::string name : {"Red", "Blue", "Wand"})
            AddDocument("Bench/" + name, "{type: Craftable, Identifier: " + name + "}");
        // Quick turns 2 Red into 1 Blue at once and Slow turns 3 Blue into a Wand in 60 seconds,
        // so the product of one feeds the other.
        AddDocument("Bench/Quick", R"({type: CraftingRecipe, Identifier: Quick,
            Ingredients: [{Type: Bench/Red, Quantity: 2}], Rewards: [{Type: Bench/Blue, Quantity: 1}]})");
        AddDocument("Bench/Slow", R"({type: CraftingRecipe, Identifier: Slow, CraftingTimeSeconds: 60,
            Ingredients: [{Type: Bench/Blue, Quantity: 3, Hidden: true}],
            Rewards: [{Type: Bench/Wand, Quantity: 1, Hidden: true}]})");
        AddDocument("Bench/Book", "{type: RecipeBook, m_Recipes: [Bench/Quick, Bench/Slow]}");
    }

    void Open(std::string_view fields = "m_MaxConcurrentCrafts: 1")
    {
        manager = SpawnWith<CraftingManager>("{m_RecipeBook: Bench/Book, " + std::string(fields) + "}");
        // The clock reads the member at each call, so a test moves time by changing now.
        manager->Init(prefs, [this] { return now; });
        red = manager->FindCraftable("Red");
        blue = manager->FindCraftable("Blue");
        wand = manager->FindCraftable("Wand");
    }

    static Ref<CraftingRecipe> Recipe(Stacks ingredients, bool ordered = false)
    {
        const Ref<CraftingRecipe> recipe = CreateAsset<CraftingRecipe>();
        recipe->Ingredients = std::move(ingredients);
        recipe->OrderImportant = ordered;
        return recipe;
    }

    bool Attempt(Stacks offered) { return manager->AttemptCraft(offered); }
    int Held(const Ref<Craftable>& type) const { return manager->GetCraftableInventoryCount(type); }
    const auto& Pending() const { return manager->PendingCraftables(); }
    std::string Saved() const { return prefs->GetString("Crafting_PendingCraftables"); }
    void Load(std::string_view saved)
    {
        prefs->SetString("Crafting_PendingCraftables", saved);
        manager->ReloadPendingCraftables();
    }

    std::shared_ptr<IPrefsAdaptor> prefs = std::make_shared<grumm::DefaultPrefsAdaptor>();
    int64_t now = 1'700'000'000'000;
    Ref<CraftingManager> manager;
    Ref<Craftable> red, blue, wand;
};

TEST_F(CraftingTest, AnOfferMatchesAsOftenAsItsScarcestStackAllows)
{
    Open();
    const Stacks mixed{{red, 1}, {blue, 2}}, twoReds{{red, 1}, {red, 3}};
    // The result is how many times the recipe can be made, or -1 for no match. For mixed, 3 Red
    // and 7 Blue give the smaller of 3/1 and 7/2, which is 3. For twoReds, stacks of 6 and 2 pair
    // with 3 and 1 and give 2, but in the listed order 2 cannot pay for 3. The number of stacks
    // must agree too.
    const struct {
        Stacks needed, offered;
        int anyOrder, inOrder;
    } cases[] = {
        {mixed, mixed, 1, 1},
        {mixed, {{red, 3}, {blue, 7}}, 3, 3},
        {mixed, {{red, 3}, {blue, 2}}, 1, 1},
        {mixed, {{blue, 2}, {red, 1}}, 1, -1},
        {mixed, {{red, 9}, {blue, 1}}, -1, -1},
        {mixed, {{red, 9}}, -1, -1},
        {mixed, {{red, 9}, {red, 9}}, -1, -1},
        {mixed, {{red, 1}, {blue, 2}, {blue, 2}}, -1, -1},
        {twoReds, {{red, 6}, {red, 2}}, 2, -1},
        {twoReds, {{red, 4}, {red, 4}}, 1, 1},
        {{}, {}, -1, -1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        EXPECT_EQ(Recipe(each.needed)->MatchesIngredients(each.offered), each.anyOrder);
        EXPECT_EQ(Recipe(each.needed, true)->MatchesIngredients(each.offered), each.inOrder);
    }
    // Types offered without quantities match once, though the recipe needs two Blue.
    EXPECT_EQ(Recipe(mixed)->MatchesIngredients(std::vector{blue, red}), 1);
    EXPECT_EQ(Recipe(twoReds)->TotalIngredientRequirements().at(red), 4);
}

TEST_F(CraftingTest, SubtractingFollowsThePairsAndStopsAtWhatWasOffered)
{
    Open();
    const Ref<CraftingRecipe> recipe = Recipe({{red, 1}, {red, 3}});
    Stacks offered{{red, 7}, {red, 2}};
    // The 7 pays for the 3 and the 2 for the 1, which allows two crafts, not five: 7 - 6 leaves 1
    // and 2 - 2 leaves 0. The second call then finds no match and changes nothing.
    recipe->SubtractIngredientsFromArray(offered, 5);
    recipe->SubtractIngredientsFromArray(offered, 1);
    ExpectErrors({"has been capped", "does not match"});
    EXPECT_EQ(offered[0].Quantity, 1);
    EXPECT_EQ(offered[1].Quantity, 0);
}

TEST_F(CraftingTest, BadRecipesAreReported)
{
    Open();
    EXPECT_FALSE(Recipe({{red, 1}, {nullptr, 1}})->IsValid());
    EXPECT_FALSE(Recipe({{red, 0}})->IsValid());
    ExpectErrors({"null ingredient type at index: 1", "non positive quantity: Red"});
    // Matching against a recipe with a zero quantity throws, whether or not order matters.
    for (const bool ordered : {false, true})
        EXPECT_THROW(Recipe({{red, 0}}, ordered)->MatchesIngredients(Stacks{{red, 1}}), ContentError);

    AddDocument("Bench/Twice", "{type: RecipeBook, m_Recipes: [Bench/Quick, Bench/Quick]}");
    SpawnWith<CraftingManager>("{m_RecipeBook: Bench/Twice}");
    ExpectErrors({"ambiguous ingredient list between recipes Quick and Quick"});
}

TEST_F(CraftingTest, TheBookIsSearchedInOrder)
{
    Open();
    const auto dear = Recipe({{red, 4}}), cheap = Recipe({{red, 1}}), both = Recipe({{red, 1}, {blue, 1}});
    const auto book = CreateAsset<RecipeBook>(std::vector{dear, cheap, both});
    // Four Red would also make the cheap recipe four times, but the dear one stands first in the
    // book and wins. Three Red are too few for it, so the search goes on to the cheap one.
    EXPECT_EQ(book->FindRecipeMatch(Stacks{{red, 4}})->Recipe, dear);
    EXPECT_EQ(book->FindRecipeMatch(Stacks{{red, 3}})->Quantity, 3);
    EXPECT_THAT(book->FindAllWithIngredients(Stacks{{blue}, {red}}), ElementsAre(both));
    EXPECT_FALSE(book->FindRecipeByName(""));
    EXPECT_FALSE(CreateAsset<RecipeBook>()->GetRandomRecipe());

    // Slow's hidden Blue is left out of the ingredients, but its hidden Wand is still listed among
    // the rewards.
    EXPECT_THAT(manager->AllIngredients(), ElementsAre(red));
    EXPECT_THAT(manager->AllRewards(), ElementsAre(blue, wand));
}

TEST_F(CraftingTest, TheInventoryStopsAtZeroAndTellsEachHandlerOnce)
{
    Open();
    std::vector<int> removed;
    const CraftingManager::InventoryModificationDelegate note(
        manager.Get(), [&](const Ref<Craftable>&, int count) { removed.push_back(count); });
    manager->AddOnInventoryRemoved(note);
    manager->AddOnInventoryRemoved(note);
    manager->AddCraftableInventory(red, 4);
    EXPECT_EQ(prefs->GetInt("Crafting_Red"), 4);
    // Removing 10 from 4 stops at zero, yet the handler is told the 10 that was asked for. It was
    // added twice and is called once.
    manager->RemoveCraftableInventory(red, 10);
    EXPECT_EQ(Held(red), 0);
    EXPECT_THAT(removed, ElementsAre(10));
    EXPECT_THROW(SpawnWith<CraftingManager>()->AddCraftableInventory(red, 1), std::logic_error);
}

TEST_F(CraftingTest, AnInstantRecipeIsMadeAsOftenAsTheInventoryPaysFor)
{
    Open("m_MaxConcurrentCrafts: 0");
    manager->AddCraftableInventory(red, 7);
    EXPECT_TRUE(manager->AttemptCraft(std::vector{red}));
    EXPECT_FALSE(Attempt({{red, 50}}));
    // Over both attempts, 7 Red pay for three crafts at 2 each, leaving 1 Red and giving 3 Blue.
    EXPECT_EQ(Held(red), 1);
    EXPECT_EQ(Held(blue), 3);
    EXPECT_TRUE(prefs->GetBool("Crafting_RecipeCrafted_Quick"));
}

TEST_F(CraftingTest, TheCapEndsAnAttemptAndCancellingRefundsOneCraft)
{
    Open("m_MaxConcurrentCrafts: 1, m_CapRestrictsImmediateCraft: true");
    manager->AddCraftableInventory(blue, 9);
    manager->AddCraftableInventory(red, 2);
    // False does not mean that nothing happened: one Slow was queued for 3 Blue before the cap
    // stopped the rest. With the slot taken, the instant recipe is refused as well, or Blue would
    // stand at 7.
    EXPECT_FALSE(Attempt({{blue, 9}}));
    EXPECT_FALSE(Attempt({{red, 2}}));
    EXPECT_FALSE(manager->HasCraftedRecipe("Slow"));
    EXPECT_EQ(Held(blue), 6);

    ASSERT_EQ(Pending().size(), 1u);
    const auto craft = Pending()[0];
    manager->CancelPendingCraftable(craft);
    // Cancelling again, or collecting a cancelled craft, must do nothing. One refund brings 6 back
    // to 9, where two would give 12.
    manager->CancelPendingCraftable(craft);
    manager->CollectPendingCraftable(craft);
    EXPECT_EQ(Held(blue), 9);
    EXPECT_EQ(Held(wand), 0);
    EXPECT_EQ(Saved(), "[]");
}

TEST_F(CraftingTest, ATimedCraftLastsOverARestart)
{
    Open();
    manager->AddCraftableInventory(blue, 4);
    EXPECT_TRUE(manager->Recipes()->Item(1)->Rewards[0].Hidden);
    EXPECT_TRUE(Attempt({{blue, 5}}));
    EXPECT_EQ(Saved(), R"([{"RecipeName":"Slow","Ingredients":[{"CraftableName":"Blue","Quantity":4}],)"
                       R"("CompletesTimeStamp":1700000060000}])");

    Restart();
    // At 59 of the 60 seconds collecting leaves the craft alone. One second later the clock equals
    // the due time exactly, and that already counts as due.
    now += 59'000;
    Open();
    EXPECT_FALSE(manager->Recipes()->Item(1)->Rewards[0].Hidden);
    manager->CollectPendingCraftables();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(manager->GetPendingTimeRemaining(*Pending()[0]), TimeSpan::FromSeconds(1));

    now += 1000;
    manager->CollectPendingCraftables();
    EXPECT_EQ(Held(wand), 1);
    EXPECT_EQ(Saved(), "[]");
}

TEST_F(CraftingTest, DamagedCraftsAreSkippedAndTheRestCollected)
{
    Open();
    Load(R"([{"RecipeName":"Slow","CompletesTimeStamp":1800000000000}, 7, null, [],
             {"RecipeName":"Slow"}, {"RecipeName":"Slow","CompletesTimeStamp":"soon"},
             {"RecipeName":"Slow","CompletesTimeStamp":1,"Ingredients":3},
             {"RecipeName":"Slow","CompletesTimeStamp":4,"Ingredients":null},
             {"RecipeName":"Slow","CompletesTimeStamp":3,
              "Ingredients":[null,{"CraftableName":"Blue"},{"CraftableName":"Blue","Quantity":2},{"Quantity":"2"}]},
             {"RecipeName":"Retired","CompletesTimeStamp":2}])");
    // Four entries are sound enough to keep, sorted by due time: 2, 3, 4 and the far one. Null
    // ingredients are accepted, but a number in their place, or a due time that is absent or not a
    // number, drops the entry.
    ASSERT_EQ(Pending().size(), 4u);
    EXPECT_EQ(Pending()[0]->RecipeName, "Retired");
    ASSERT_TRUE(Pending()[1]->Ingredients);
    ASSERT_EQ(Pending()[1]->Ingredients->size(), 1u) << "only the whole stack is kept";
    EXPECT_EQ(Pending()[1]->Ingredients->front().Quantity, 2);
    EXPECT_FALSE(Pending()[2]->Ingredients);
    manager->CollectPendingCraftables();
    // The crafts due at 3 and 4 give a Wand each. The one whose recipe is not in the book leaves
    // the list without a reward.
    EXPECT_EQ(Held(wand), 2);

    ASSERT_EQ(Pending().size(), 1u);
    // Reloading straight after shows that the new due time was saved and not just changed in
    // memory.
    manager->CompletePendingTime(Pending()[0]);
    manager->ReloadPendingCraftables();
    manager->CollectPendingCraftables();
    EXPECT_EQ(Held(wand), 3);

    for (const char* saved : {"", "[]", "{}", "[{"}) {
        Load(saved);
        EXPECT_TRUE(Pending().empty()) << saved;
    }
}

}  // namespace
}  // namespace Quillwort::Crafting
