/*
 * Drives the wardrobe screen in a booted game and checks which parts show, what the profile stores
 * and which screen is on top. The tests alter store items, bundle flags or settings in place, then
 * open the screen and move its wheel by name. The wheel, the details and the model on the
 * turntable do not change in the same frame, so most checks come after some time has run. Where
 * the moment itself matters, a test steps by frames or stops on a condition.
 */
#include "ui/screens/wardrobe/Character.h"

#include "base/DelayedCalls.h"
#include "bundles/manager/AssetBundleDatabase.h"
#include "bundles/manager/AssetBundleManager.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "presentation/characters/ModelBundles.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"
#include "ui/screens/Message.h"
#include "ui/widgets/lists/QWGridWrap.h"

namespace grumm {
namespace {

// The entry of this item on the wheel is called Outfit_6008, the name several tests look up.
constexpr std::string_view kRedHood = "grummlinacharacter_redhood_outfit";

class WardrobeTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Boot();
    }

    static StoreItemPtr Item(std::string_view name) { return StoreManager::Instance()->GetStoreItem(name); }
    static Character& Screen() { return *Character::Instance(); }
    // The result is dereferenced, so the part has to exist, even if hidden. A test for a missing
    // part calls FindDescendant itself.
    static Transform& Part(std::string_view name) { return *Screen().GetTransform().FindDescendant(name); }
    static bool Shows(std::string_view name) { return Part(name).GetObject().IsActiveInHierarchy(); }
    static QWGridWrap& Wheel() { return *Part("Wheel").GetComponent<QWGridWrap>(); }
    // Searches below the turntable on each call, so a caller gets the handler that is there now,
    // even if a change of outfit has replaced the one before.
    static Ref<CharacterHandler> FindPreview()
    {
        return CutsceneManager::Instance()
            ->GetTransform()
            .Find("Plinths/OutfitPlinth/Turntable")
            ->GetComponentInChildren<CharacterHandler>();
    }

    // The screen has to be open before it can preview an item; the second that follows lets the
    // wheel and the details settle.
    void OpenOn(std::string_view outfit)
    {
        Screen().ShowOutfitScreen();
        Screen().Screen_PreviewItem(Item(outfit));
        RunSeconds(1);
    }
};

// The number ends at the next mark, so "Upgrade_12_Magnet" gives 12. A name with no mark, or with
// no digit right after it, gives 0.
TEST(WardrobeUpgradeIndex, IsTheNumberAfterTheFirstMarkOfTheButtonsName)
{
    const std::pair<std::string_view, int> cases[] = {
        {"Upgrade_3", 3}, {"Upgrade_12_Magnet", 12}, {"Upgrade", 0}, {"Upgrade_", 0}, {"Upgrade_x2", 0}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(Character::UpgradeIndexOf(name), index) << name;
    EXPECT_EQ(Character::UpgradeIndex(), 0) << "outside a click";
}

TEST_F(WardrobeTest, ASavedItemThatIsNotOnTheWheelGivesWayToTheFirst)
{
    // Disabling the item takes it off the wheel. No other is picked by hand, so what Escape leaves
    // in the profile is the entry the screen fell back to.
    Item("grummcharacter_grumm_outfit")->ItemEnabled = false;
    Screen().ShowOutfitScreen();
    RunSeconds(1);
    Strike(Key::Escape);
    EXPECT_EQ(Profile().GetString("Outfit_Outfit"), "grummlinacharacter_grummlina_outfit");
}

TEST_F(WardrobeTest, ADiscountShowsOnTheEntryAndTheButton)
{
    Item(kRedHood)->IsDiscounted = true;
    Item(kRedHood)->DiscountValue = 0.25f;
    OpenOn(kRedHood);
    EXPECT_THAT(Part("Outfit_6008").FindDescendant("Percent")->GetComponent<Label>()->Text(),
                testing::StartsWith("25%"));
    EXPECT_TRUE(Shows("Label DiscountCost"));
    EXPECT_FALSE(Shows("Label Cost"));
}

TEST_F(WardrobeTest, ATokenPriceWithoutAKindOfTokenOffersNothing)
{
    // Only the price is copied from the knight, so this item costs tokens without saying which.
    // The purchase area shows with neither button in it, and no message opens over the screen.
    Item(kRedHood)->Costs = Item("grummcharacter_knight_outfit")->Costs;
    OpenOn(kRedHood);
    EXPECT_TRUE(Shows("Purchase"));
    EXPECT_FALSE(Shows("Tokens") || Shows("ManagedButton GearBuyUpgrade"));
    EXPECT_EQ(UIScreen::TopScreen(), Character::Instance());
}

TEST_F(WardrobeTest, ADragSpinsTheOutfitWhichThenTurnsBack)
{
    OpenOn(kRedHood);
    const Transform& turntable = *CutsceneManager::Instance()->GetTransform().Find("Plinths/OutfitPlinth/Turntable");
    Screen().OnDrag({100, 0});
    RunFrames(1);
    // A drag of 100 to the right turns the outfit by -50 degrees, half a degree per unit.
    // DeltaAngle is needed because the same turn may be read back as 310.
    EXPECT_NEAR(DeltaAngle(0, turntable.EulerAngles().y), -50, 0.1f);
    RunSeconds(4);
    EXPECT_NEAR(DeltaAngle(0, turntable.EulerAngles().y), 0, 0.1f);
}

TEST_F(WardrobeTest, AnItemNameThatLeadsOutOfItsFolderCountsAsMissing)
{
    // A step to the parent folder counts at the start or in the middle of a name, as do a
    // backslash and a leading slash.
    for (std::string_view name : {"../../save", "Outfits/../../x", "a\\b", "/abs"}) {
        StoreItem item;
        item.Name = name;
        EXPECT_EQ(StoreItemExtensions::GetThumbnailPath(item), "") << name;
    }
    // The usual beginning and end of an outfit name are kept, so only the middle leads out of the
    // folder.
    Item(kRedHood)->Name = "grummlinacharacter_../../escape_outfit";
    OpenOn("grummlinacharacter_../../escape_outfit");
    RunSeconds(2);
    // Its model cannot be found either, so it is left off the wheel.
    EXPECT_FALSE(Screen().GetTransform().FindDescendant("Outfit_6008"));
    EXPECT_TRUE(Shows("Outfit_6001"));
    EXPECT_EQ(UIScreen::TopScreen(), Character::Instance());
}

// The details lag the wheel: for a moment the token button of the item before stands under one with another price.
TEST_F(WardrobeTest, TheTokenButtonOfTheItemBeforeDoesNothingForTheNextOne)
{
    for (std::string_view source : {"MysteryBox", "Crafting"})
        Profile().SetSettingCloud(Format("TutorialToken_{0}", source), true);
    OpenOn("grummcharacter_knight_outfit");
    ASSERT_TRUE(Shows("Tokens"));
    Wheel().CenterOnChild(std::string_view("Outfit_6008"));
    // Clicks on each frame in which the knight's button is still up. The limit of 120 frames makes
    // a button that never goes away fail the check below instead of looping for ever.
    for (int frame = 0; frame < 120 && Shows("Tokens"); ++frame) {
        Part("Tokens").GetComponent<Button>()->OnClick();
        RunFrames(1);
    }
    EXPECT_FALSE(Shows("Tokens"));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(WardrobeTest, ALateRetryAfterLeavingDoesNothing)
{
    OpenOn(kRedHood);
    Screen().ExitMenu();
    RunFrames(1);
    // Queues the call by its name for a frame later, first with the screen left and then with the
    // trolley shown in place of the outfits. The second that follows lets it run.
    InvokeFrameQW(Ref<Component>(&Screen()), "ChangeItem_Invoke", 1);
    RunSeconds(1);
    Screen().ShowOutfitScreen();
    RunFrames(1);
    Screen().ShowTrolleyScreen();
    InvokeFrameQW(Ref<Component>(&Screen()), "ChangeItem_Invoke", 1);
    RunSeconds(1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// An outfit that must be downloaded closes the curtain; one that is ready while it opens again is shown after it.
TEST_F(WardrobeTest, AnOutfitReadyWhileTheCurtainOpensIsShownOnceItHasOpened)
{
    constexpr std::string_view kKnight = "grummcharacter_knight_outfit";
    constexpr std::string_view kAdventurer = "grummcharacter_adventurer_outfit";
    for (std::string_view source : {"MysteryBox", "Crafting"})
        Profile().SetSettingCloud(Format("TutorialToken_{0}", source), true);
    OpenOn("grummcharacter_grumm_outfit");
    const auto* info = AssetBundleManager::Instance()->AssetDatabase->FindBundleInfoFullName(kKnight);
    ASSERT_TRUE(info);
    // The database hands out its record as const, so the cast is what allows the bundle to be
    // taken away. The reference is kept to bring it back further down.
    bool& isLocal = const_cast<AssetBundleInfo*>(info)->IsLocal;
    isLocal = false;
    ASSERT_FALSE(ModelBundles::IsOnDevice(kKnight));

    Wheel().CenterOnChild(std::string_view("Outfit_6003"));
    RunSeconds(1);
    const CharacterHandler& preview = *FindPreview();
    // The knight is centred but cannot load, so the model before it stays.
    EXPECT_EQ(preview.LoadedOutfitName(), "grummcharacter_grumm_outfit");
    // The screen asks again after each failure: once the bundle is there the curtain starts to open, and the next
    // outfit is centred at once.
    isLocal = true;
    // Stops on the frame in which the knight is loaded. A fixed wait could outlast the opening of
    // the curtain, and the next outfit would then arrive too late to test it.
    RunUntil([&] { return preview.LoadedOutfitName() == kKnight; }, 2);
    ASSERT_EQ(preview.LoadedOutfitName(), kKnight);
    Wheel().CenterOnChild(std::string_view("Outfit_6004"));
    RunSeconds(2);
    EXPECT_EQ(FindPreview()->LoadedOutfitName(), kAdventurer);
}

TEST_F(WardrobeTest, AMissingCatalogueIsReportedOverTheScreen)
{
    // Empties the catalogue after the boot has filled it and before the screen reads it.
    StoreManager::Instance()->Init({});
    Screen().ShowOutfitScreen();
    RunSeconds(1);
    EXPECT_EQ(UIScreen::TopScreen(), Message::Instance());
}

}  // namespace
}  // namespace grumm
