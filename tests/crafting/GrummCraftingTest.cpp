/*
 * Runs crafting inside a booted game: the rewards of store packs, crafts and their collection, the
 * pop-ups, and the table with its slots. The manager's inventory and the profile's settings are
 * the state that all of these share, so most tests give minerals, act, and then compare what is
 * held or saved. Crafting supplies the short helpers for that, and Bench adds a table that is
 * already on show. Attempts and payments at the table take game time, so those tests run some
 * seconds before they look.
 */
#include "crafting/CraftingDisplayBase.h"
#include "crafting/GrummCraftablePickup.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/library/CraftableTileBase.h"
#include "crafting/popups/CraftingPopups.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/scene/World.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "store/StoreManager.h"
#include "store/shop/NeedMoreMineralsPopup.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using Quillwort::Crafting::Craftable;
using Stacks = std::vector<CraftableInstance>;
using testing::ElementsAre;
using testing::HasSubstr;
namespace Packs = TessNetClient::Pellow::StoreItems;

// A pack of one kind of part or the other.
struct Part {
    std::string name;  // a rarity for a random part, a craftable for a named one
    int count = 0;
    int cap = 0;  // makes it a random part
};

class Crafting : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Boot();
        // While the tutorial is open a collected power-up is not added to its counter, so the
        // tests begin with it finished and reopen it where that matters.
        CraftingTutorial::Instance()->SetTutorialComplete(true);
    }

    static GrummCraftingManager& Manager() { return *GrummCraftingManager::Instance(); }
    static Ref<Craftable> Mineral(std::string_view id) { return Manager().FindCraftable(id); }
    static int Held(std::string_view id) { return Manager().GetCraftableInventoryCount(Mineral(id)); }
    static void Give(std::string_view id, int count) { Manager().AddCraftableInventory(Mineral(id), count); }

    // Sorts the parts into two packages by whether they have a cap. Both packages are put in the
    // item even when one is empty.
    static StoreItem Pack(std::initializer_list<Part> parts)
    {
        StoreItem item;
        item.Name = "TestPack";
        auto random = std::make_shared<Packs::CraftableRewardPackage>();
        auto named = std::make_shared<Packs::CraftableSpecificRewardPackage>();
        for (const Part& part : parts) {
            if (part.cap > 0) {
                auto possibility = std::make_shared<Packs::CraftablePossibility>();
                possibility->Rarity = part.name;
                possibility->RewardCount = part.count;
                possibility->MaxCap = part.cap;
                random->Parts.push_back(possibility);
            } else {
                auto specific = std::make_shared<Packs::CraftableSpecific>();
                specific->CraftableName = part.name;
                specific->Count = part.count;
                named->Parts.push_back(specific);
            }
        }
        // The order is relied on: the description test reads the named parts at index 0 and the
        // random ones at index 1.
        item.Rewards = {named, random};
        return item;
    }

    // Sums by identifier, so that one mineral spread over several stacks compares equal to a
    // single stack. A mineral without a stack has no entry at all.
    static std::map<std::string, int> Counts(const Stacks& stacks)
    {
        std::map<std::string, int> counts;
        for (const CraftableInstance& stack : stacks)
            counts[stack.Type->Identifier] += stack.Quantity;
        return counts;
    }
};

TEST_F(Crafting, ARandomPackKeepsToItsCapsAndSpreadsOverWholePassesOtherwise)
{
    // The rewards are random, so each rule is tried on twenty draws.
    for (int draw = 0; draw < 20; ++draw) {
        // Four parts with at most two of a kind fit within the cap, so the cap has to hold and the
        // total has to be exact.
        const auto capped = Counts(Manager().GenerateRewardsFromIAP(Pack({{"Common", 4, 2}})));
        int total = 0;
        for (const auto& [id, count] : capped) {
            EXPECT_LE(count, 2) << id;
            total += count;
        }
        EXPECT_EQ(total, 4);

        // Five parts cannot fit three kinds at one each. The cap gives way here, but a whole pass
        // comes first, so each of the three kinds turns up at least once.
        const auto spread = Counts(Manager().GenerateRewardsFromIAP(Pack({{"Common", 5, 1}})));
        EXPECT_EQ(spread.size(), 3u);
        for (const auto& [id, count] : spread)
            EXPECT_GE(count, 1) << id;
    }
}

TEST_F(Crafting, StacksOfOneMineralMergeAndUnknownNamesGiveNothing)
{
    const Stacks rewards =
        Manager().GenerateRewardsFromIAP(Pack({{"ObsidianShard", 2}, {"Pebble", 5}, {"Epic", 1, 1}}));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, Mineral("ObsidianShard"));
    // The two named shards and the one drawn for Epic end up in a single stack of three, while
    // Pebble, which is no known mineral, adds nothing.
    EXPECT_EQ(rewards[0].Quantity, 3);
}

TEST_F(Crafting, ARarityThatNamesNoIngredientsGivesNothingAndSaysSo)
{
    // A good purchase first, so that there are last rewards which the failing ones must leave
    // untouched.
    Manager().ProcessStoreItemPurchase(Pack({{"SeaShell", 1}}));
    // Rarity names are matched with their case, so "common" is as unknown as "Mythic".
    for (std::string_view rarity : {"common", "Mythic"}) {
        const StoreItem pack = Pack({{std::string(rarity), 3, 1}});
        EXPECT_THAT(Manager().GenerateRewardsFromIAP(pack), testing::IsEmpty());
        Manager().ProcessStoreItemPurchase(pack);
    }
    // Each rarity is reported twice, once by the direct call and once by the purchase, which
    // generates its rewards in turn.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'common'"), HasSubstr("'common'"), HasSubstr("'Mythic'"),
                                          HasSubstr("'Mythic'")));
    EXPECT_EQ(Counts(Manager().LastPurchasedIAPRewards), (std::map<std::string, int>{{"SeaShell", 1}}));
    EXPECT_EQ(Held("SeaShell"), 1);
}

TEST_F(Crafting, APackReadsAsItsPartsJoined)
{
    const StoreItem three = Pack({{"SeaShell", 2}, {"IronChunk", 1}, {"ObsidianShard", 3}});
    const StoreItem one = Pack({{"SeaShell", 2}});
    const StoreItem random = Pack({{"Common", 4, 2}, {"Rare", 1, 1}});
    auto named = [](const StoreItem& item) {
        return Manager().CalculateIngredientPackDescription(
            dynamic_cast<const Packs::CraftableSpecificRewardPackage&>(*item.Rewards[0]));
    };
    EXPECT_EQ(named(three), "2xSea Shell, 1xIron Chunk and 3xObsidian Shard");
    EXPECT_EQ(named(one), "2xSea Shell");
    EXPECT_EQ(Manager().CalculateIngredientPackDescription(
                  dynamic_cast<const Packs::CraftableRewardPackage&>(*random.Rewards[1])),
              "4 Common and 1 Rare ingredient");
}

TEST_F(Crafting, DurationsReadInTheirLargestUnitOrInTwo)
{
    // The spans are given as hours, minutes and seconds, next to the text expected in one unit and
    // in up to two.
    const struct {
        TimeSpan span;
        std::string single, several;
    } cases[] = {
        {TimeSpan(25, 0, 0), "2 Days", "1 Hour"},
        {TimeSpan(23, 30, 0), "1 Day", "23 Hours 30 Minutes"},
        {TimeSpan(0, 90, 0), "2 Hours", "1 Hour 30 Minutes"},
        {TimeSpan(1, 5, 30), "2 Hours", "1 Hour 5 Minutes"},
        {TimeSpan(0, 2, 1), "3 Minutes", "2 Minutes 1 Second"},
        {TimeSpan(0, 0, 40), "40 Seconds", "40 Seconds"},
        {TimeSpan(0, 0, 0), "0 Seconds", ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.single);
        // A single unit rounds up, so that the text does not promise too little: 2 minutes 1
        // second reads as 3 Minutes, and 23 hours 30 minutes as 1 Day.
        EXPECT_EQ(GrummCraftingManager::GetDurationString(each.span, true), each.single);
        // Two units are cut off and not rounded: 1 hour 5 minutes 30 seconds loses its seconds. A
        // span of zero gives an empty text here, but "0 Seconds" above.
        EXPECT_EQ(GrummCraftingManager::GetDurationString(each.span, false), each.several);
    }
}

TEST_F(Crafting, ACraftedPowerUpMovesToItsCounterButOnlyOneDuringTheTutorial)
{
    const std::vector<Ref<Craftable>> magnetTonic{Mineral("MossyToadstool"), Mineral("SeaShell"),
                                                  Mineral("SmellyCheese")};
    auto craftAndCollect = [&] {
        Give("MossyToadstool", 1);
        Give("SeaShell", 1);
        Give("SmellyCheese", 1);
        ASSERT_TRUE(Manager().AttemptCraft(magnetTonic));
        // Ends the waiting time at once. Collecting is a step of its own, and it is the one that
        // moves the result to its counter.
        Manager().CompletePendingTime(Manager().NextPending());
        Manager().CollectPendingCraftables();
    };
    craftAndCollect();
    EXPECT_EQ(Profile().GetInt("Boost_Magnet"), 1);
    // The power-up is not left in the crafting inventory as well, or it would count twice.
    EXPECT_EQ(Held("Magnet"), 0);
    EXPECT_EQ(Held("SeaShell"), 0);

    CraftingTutorial::Instance()->SetTutorialComplete(false);
    craftAndCollect();
    // With the tutorial open the second craft is collected like the first, yet the counter stays
    // at 1 and nothing remains in the inventory.
    EXPECT_EQ(Profile().GetInt("Boost_Magnet"), 1);
    EXPECT_EQ(Held("Magnet"), 0);
}

TEST_F(Crafting, EveryCraftUnderWayIsAnnouncedAMinuteAfterItEnds)
{
    Give("MossyToadstool", 1);
    Give("SeaShell", 1);
    Give("SmellyCheese", 1);
    ASSERT_TRUE(
        Manager().AttemptCraft(std::vector{Mineral("MossyToadstool"), Mineral("SeaShell"), Mineral("SmellyCheese")}));
    // The saved setting is a JSON array. Taking size - 2 characters from index 1 strips its
    // brackets, so "[x]" becomes "x" and a second entry can be appended before the brackets go
    // back on.
    const std::string saved = Profile().GetString("Crafting_PendingCraftables");
    Profile().SetSettingCloud("Crafting_PendingCraftables", "[" + saved.substr(1, saved.size() - 2) +
                                                                R"(,{"RecipeName":"Gone","CompletesTimeStamp":5})" +
                                                                "]");
    // The manager keeps its own list of pending crafts, so the edited setting has to be read again
    // before it counts.
    Manager().ReloadPendingCraftables();

    GrummNotificationCollection plan;
    Manager().CreateLocalNotifications(plan);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Unknown recipe: Gone")));
    // The entry with the unknown recipe is reported and skipped, and it does not keep the valid
    // one from being announced.
    ASSERT_EQ(plan.GetArray().size(), 1u);
    EXPECT_EQ(plan.GetArray()[0].message, "Your Magnet is ready!");
    EXPECT_EQ(plan.GetArray()[0].priority, GrummNotificationMgr::kPriority_CraftingComplete);
}

TEST_F(Crafting, TheNeedMoreMineralsPackAlwaysHoldsTheMissingOneFirst)
{
    NeedMoreMineralsPopup& popup = *NeedMoreMineralsPopup::Instance();
    auto fill = [&](std::string_view missing, const StoreItem& pack) {
        // Tells the pop-up which mineral is missing, which GenerateRewards then depends on.
        popup.Initialise(Mineral(missing).As<GrummCraftable>());
        Stacks rewards;
        popup.GenerateRewards(pack, rewards);
        return rewards;
    };
    const StoreItem pack = Pack({{"SeaShell", 2}, {"IronChunk", 1}});
    // The pack already holds the missing mineral, so its contents stay as they are. Only the order
    // changes: IronChunk is listed second but comes out first.
    const Stacks held = fill("IronChunk", pack);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].Type, Mineral("IronChunk"));
    EXPECT_EQ(Counts(held), Counts(Manager().GenerateRewardsFromIAP(pack)));

    for (int draw = 0; draw < 10; ++draw) {
        // The pack lacks the potion, so one of its three units is exchanged for it. Which one may
        // differ from draw to draw, hence the ten tries and the check on the sum: one potion and
        // two others.
        const Stacks swapped = fill("WitchesPotion", pack);
        EXPECT_EQ(swapped.front().Type, Mineral("WitchesPotion"));
        auto counts = Counts(swapped);
        EXPECT_EQ(counts["WitchesPotion"], 1);
        EXPECT_EQ(counts["SeaShell"] + counts["IronChunk"], 2);
    }
    // An unknown mineral leaves the pack empty, and with no unit to exchange the missing mineral
    // is not added either.
    EXPECT_THAT(fill("SeaShell", Pack({{"Pebble", 3}})), testing::IsEmpty());
}

TEST_F(Crafting, ThePopUpsGeneratorLiesOnTheStackOnlyWhileItShows)
{
    // Replaces the rewards of the item with three shells, so that the sums below are known.
    StoreManager::Instance()->GetStoreItem(1000269)->Rewards = Pack({{"SeaShell", 3}}).Rewards;
    NeedMoreMineralsPopup& popup = *NeedMoreMineralsPopup::Instance();
    popup.Initialise(Mineral("WitchesPotion").As<GrummCraftable>());
    popup.ShowMenu();
    // Showing the menu twice may put the generator on the stack only once, since a single hide has
    // to take it off again.
    popup.ShowMenu();
    Manager().ProcessStoreItemPurchase(*StoreManager::Instance()->GetStoreItem(1000269));
    popup.HideMenu();
    // With the pop-up hidden the pack is paid out unchanged. The first purchase gave two shells
    // and a potion, this one gives three shells, which makes the five and the one checked below.
    Manager().ProcessStoreItemPurchase(*StoreManager::Instance()->GetStoreItem(1000269));
    // A screen that takes its place may hide it once more, which leaves the stack as it was.
    popup.HideMenu();
    EXPECT_EQ(Held("WitchesPotion"), 1);
    EXPECT_EQ(Held("SeaShell"), 5);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

class Bench : public Crafting {
protected:
    void SetUp() override
    {
        Crafting::SetUp();
        // The table is still inactive after the boot, so a search that skips inactive objects
        // would miss it.
        bench = World::FindComponent<GrummCraftingTable>(Inactive::Include);
        CutsceneManager::Instance()->SetCutsceneCameraSceneObject(true);
        bench->GetObject().SetActive(true);
        // Gives the table frames in which to start up before a test touches it.
        RunFrames(2);
    }

    // Puts one unit on a slot. It adds nothing to the inventory, so the tests call Give
    // beforehand.
    void Place(std::string_view id, int slot) { bench->AddIngredient(Mineral(id), 1, slot); }

    Ref<GrummCraftingTable> bench;
};

TEST_F(Bench, AFailedCraftTakesOneOfEachAndPaysTenSixteenthsInCoins)
{
    Give("SeaShell", 3);
    Give("IronChunk", 1);
    Give("MysticWater", 2);
    Place("SeaShell", 0);
    Place("IronChunk", 1);
    Place("MysticWater", 2);
    bench->AttemptCraft(true);
    EXPECT_TRUE(bench->IsAttempting());
    // The attempt plays out over time; its losses are checked after it has ended.
    RunSeconds(1.5f);
    EXPECT_FALSE(bench->IsAttempting());
    // One unit of each kind is lost, whatever the stock: 3 becomes 2, 1 becomes 0 and 2 becomes 1.
    EXPECT_EQ(Held("SeaShell"), 2);
    EXPECT_EQ(Held("IronChunk"), 0);
    EXPECT_EQ(Held("MysticWater"), 1);
    EXPECT_EQ(bench->IngredientCount(), 0);

    // Read before the pop-up closes, because the coins are paid after that, during the seconds
    // that follow.
    const int coins = Profile().GetInt("Currency_Coins");
    CraftingFailedPopup::Instance()->HideMenu();
    RunSeconds(3);
    // The division comes first and drops the remainder, as each of the ten payments is a whole
    // number. With 100 coins that is 10 * (100 / 16) = 60, not 62.
    EXPECT_EQ(Profile().GetInt("Currency_Coins") - coins, 10 * (Manager().GoldOnCraftingFail() / 16));
}

TEST_F(Bench, LeavingDuringAnAttemptUnlocksTheTabsAndLosesNothing)
{
    Give("MossyToadstool", 1);
    Give("SeaShell", 1);
    Give("SmellyCheese", 1);
    Place("MossyToadstool", 0);
    Place("SeaShell", 1);
    Place("SmellyCheese", 2);
    bench->AttemptCraft(true);
    // Short enough to be in the middle of the attempt, while the page's buttons are locked.
    RunSeconds(.3f);
    EXPECT_TRUE(CraftingPage::Instance()->ButtonsLocked());
    // Switching the table off has to release the lock itself, since the attempt will not reach its
    // end.
    bench->GetObject().SetActive(false);
    EXPECT_FALSE(CraftingPage::Instance()->ButtonsLocked());
    // Longer than an attempt lasts, so one that went on in the background would show up as lost
    // minerals or a pending craft.
    RunSeconds(2);
    EXPECT_EQ(Held("MossyToadstool"), 1);
    EXPECT_EQ(Held("SeaShell"), 1);
    EXPECT_EQ(Manager().NextPending(), nullptr);
}

TEST_F(Bench, EveryRecipeOfTheBookCanBeLaidOnItsSlots)
{
    for (const Ref<Quillwort::Crafting::CraftingRecipe>& recipe : *Manager().Recipes()) {
        SCOPED_TRACE(recipe->Identifier);
        // Clears what the previous recipe left, or its minerals would still lie on the slots.
        bench->ClearDisplay();
        int slot = 0;
        for (const auto& [mineral, count] : recipe->TotalIngredientRequirements()) {
            Manager().AddCraftableInventory(mineral, count);
            // Each unit takes a slot of its own, so a recipe that needs two of a mineral fills two
            // slots with it.
            for (int unit = 0; unit < count; ++unit)
                bench->AddIngredient(mineral, 1, slot++);
        }
        // The units of each recipe must come to exactly the number of slots; a recipe with more or
        // fewer fails here.
        EXPECT_EQ(static_cast<size_t>(slot), bench->Ingredients().size());
        EXPECT_EQ(bench->IngredientCount(), slot);
        // Stops the test when nothing matches, because the next line reads the recipe through the
        // optional.
        ASSERT_TRUE(bench->CurrentRecipeLookup().has_value());
        EXPECT_EQ(bench->CurrentRecipeLookup()->Recipe, recipe);
    }
}

TEST_F(Bench, ASlotKeepsItsMineralWhileACraftIsUnderWay)
{
    Give("MossyToadstool", 1);
    Give("SeaShell", 1);
    Give("SmellyCheese", 1);
    ASSERT_TRUE(
        Manager().AttemptCraft(std::vector{Mineral("MossyToadstool"), Mineral("SeaShell"), Mineral("SmellyCheese")}));
    // Nothing was placed by hand: the three filled slots checked below come from the pending craft
    // itself.
    bench->SetCraftInProgress(Manager().NextPending());
    EXPECT_EQ(bench->CurrentState(), GrummCraftingTable::TableState::Crafting);
    ASSERT_EQ(bench->IngredientCount(), 3);
    // In the crafting state a click on a filled tile must have no effect, since its mineral has
    // already been spent.
    bench->Ingredients()[0]->TileClicked();
    EXPECT_EQ(bench->IngredientCount(), 3);
}

TEST_F(Bench, ItsClipsFollowItsState)
{
    const Ref<AnimationManager> clips = bench->GetObject().GetComponent<AnimationManager>();
    ASSERT_TRUE(clips);
    EXPECT_TRUE(clips->IsPlaying("Idle_Cycle"));
    // No ingredients are needed for this: the clip changes with the attempt, even on an empty
    // table.
    bench->AttemptCraft(true);
    RunSeconds(.3f);
    EXPECT_TRUE(clips->IsPlaying("Crafting_Cycle"));
    // Together with the 0.3 seconds above this passes the end of the attempt, and the table goes
    // back to its idle clip.
    RunSeconds(1.5f);
    EXPECT_TRUE(clips->IsPlaying("Idle_Cycle"));
}

}  // namespace
}  // namespace grumm
