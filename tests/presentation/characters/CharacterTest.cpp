/*
 * Checks which face, outfit and cart are shown, and what the profile remembers of them. The
 * choices are saved settings that are read at boot, so a test either writes them before booting or
 * changes them through the manager and boots again. Models load over time, which is why seconds
 * are run, or a condition awaited, between a request and its result. The last test follows the
 * assets themselves, to see which of them an unload destroys.
 */
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/TrolleyGame.h"
#include "presentation/characters/TrolleyManager.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr char kGrummOutfit[] = "grummcharacter_grumm_outfit";
constexpr char kGrummlinaOutfit[] = "grummlinacharacter_grummlina_outfit";
constexpr char kCart[] = "basic_cart";

using CharacterFaceTest = WorldTest;

TEST_F(CharacterFaceTest, AChoiceCountsOnceTheScaleRestsAndABlinkHoldsOnlyTheEyes)
{
    // Three eye and two mouth pictures. Equal minimum and maximum times take chance out of the
    // blinking: five seconds open, one second closed.
    CharacterFace face(3, 2, {.blinkMin = 1, .blinkMax = 1, .openMin = 5, .openMax = 5});
    const auto shown = [&](Vec3 scale, float elapsed) {
        face.Update(scale, elapsed);
        return std::pair(face.EyeIndex(), face.MouthIndex());
    };
    EXPECT_EQ(shown({1, 0.1f, 0.2f}, 0), std::pair(0, 0));
    // The first sight of a scale changes nothing; the choice counts when the same scale comes a
    // second time, even with no time in between.
    EXPECT_EQ(shown({1, 0.1f, 0.2f}, 0), std::pair(1, 0));
    // Five seconds have passed, so a blink starts and shows eye 0. The scale is new as well, so
    // its choice has to wait.
    EXPECT_EQ(shown({1, 0.9f, 0.3f}, 5), std::pair(0, 0));
    // The scale has now rested. The mouth follows at once, while the blink holds the eyes for its
    // full second; eye 2 appears when the second half of it has passed.
    EXPECT_EQ(shown({1, 0.9f, 0.3f}, 0.5f), std::pair(0, 1));
    EXPECT_EQ(shown({1, 0.9f, 0.3f}, 0.5f), std::pair(2, 1));
    // The choice is unchanged and the next blink is not yet due, so there is nothing new to show.
    EXPECT_FALSE(face.Update({1, 0.9f, 0.3f}, 1));
}

class CharacterTest : public GameTest {
protected:
    static CharacterManager& Characters() { return *CharacterManager::Instance(); }
    static TrolleyGame& Cart() { return *TrolleyManager::Instance()->TrolleyHandler(); }

    void BootWith(int character, const std::string& outfit, const std::string& cart)
    {
        // The settings have to go in between launch and boot: the profile must exist to take them,
        // and boot is what acts on them. The second afterwards lets the models load.
        Launch();
        Profile().SetSettingCloud("Outfit_Character", character);
        Profile().SetSettingCloud("Outfit_Outfit", outfit);
        Profile().SetSettingCloud("Outfit_Trolley", cart);
        Boot();
        RunSeconds(1);
    }

    // Looks at the saved settings as well as the loaded models, since a fallback that was not
    // saved would meet the same bad choice at the next start.
    static void ExpectDefaults()
    {
        EXPECT_EQ(Characters().CurrentCharacterHandler()->LoadedOutfitName(), kGrummOutfit);
        EXPECT_EQ(Profile().GetString("Outfit_Outfit"), kGrummOutfit);
        EXPECT_EQ(Cart().LoadedTrolleyName(), kCart);
        EXPECT_EQ(Profile().GetString("Outfit_Trolley"), kCart);
    }
};

TEST_F(CharacterTest, ChoicesThatAreNotThereFallBackToTheDefaults)
{
    // All three choices are unknown: there is no character 7, so Grumm is taken, and neither name
    // has a model.
    BootWith(7, "grummcharacter_lost_outfit", "lost_cart");
    EXPECT_EQ(Characters().CharacterEnum(), eAvatar::Grumm);
    ExpectDefaults();
}

TEST_F(CharacterTest, BundlesThatYieldNoModelFallBackToTheDefaults)
{
    // Both names exist but are swapped, so the cart is loaded as an outfit and the outfit as a
    // cart. Each load ends without a usable model and reports an error before the defaults step
    // in.
    BootWith(0, kCart, kGrummlinaOutfit);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("OnItemLoadComplete = ")));
    EXPECT_THAT(errors, Contains(HasSubstr("OnTrollyLoadComplete = ")));
    ExpectDefaults();
}

TEST_F(CharacterTest, EquippingTheSistersOutfitSwapsTheTwoAndTheCartFindsItsNewRider)
{
    Boot();
    Characters().EquipStoreItem(StoreManager::Instance()->GetStoreItem(kGrummlinaOutfit));
    RunSeconds(1);
    EXPECT_EQ(Characters().CurrentCharacterHandler()->LoadedOutfitName(), kGrummlinaOutfit);
    // The two handlers change places: the one that was current becomes the opposite and keeps its
    // outfit.
    EXPECT_EQ(Characters().OppositCharacterHandler()->LoadedOutfitName(), kGrummOutfit);

    StartRun();
    RunSeconds(1);
    // Looked up after the swap, so this is the new rider's hand. The cart's handle must sit on it
    // to within a thousandth of a unit.
    const Ref<Transform> bone = Characters().CurrentCharacterHandler()->GetTransform().FindDescendant("HandPedal");
    EXPECT_LT(Distance(Cart().GetTransform().Find("handle")->Position(), bone->Position()), 1e-3f);

    // The profile outlives the world, so the sister is still the one chosen.
    Reboot();
    EXPECT_EQ(Characters().CharacterName(), "Grummlina");
}

TEST_F(CharacterTest, AMenusCopyIsBuiltWhenItsOwnerSays)
{
    Boot();
    bool hasArrived = false;
    const auto copy = Characters().InitUICharacter(
        kGrummlinaOutfit, {&Characters(), [&](const Ref<CharacterHandler>&, bool success) { hasArrived = success; }});
    const Ref<TrolleyBase> cart = TrolleyManager::Instance()->InitUITrolley(kCart);
    ASSERT_TRUE(RunUntil([&] { return hasArrived && cart->Loaded(); }));
    EXPECT_EQ(copy->CharacterIndex(), 1);
    // Arrival of the assets is not enough for a character: the copy stays unbuilt until
    // CreateCharacter is called. The cart needs no such call and is already loaded.
    EXPECT_FALSE(copy->Loaded());
    copy->CreateCharacter(true);
    EXPECT_TRUE(copy->Loaded());
}

TEST_F(CharacterTest, TokensUnlockWhatTheyReachAndAreNotSpent)
{
    Boot();
    Profile().SetSetting("Tokens_Grumm", 10);
    Characters().CheckForTokenUnlocks();
    EXPECT_TRUE(Profile().CheckPurchase("grummcharacter_knight_outfit"));
    // Ten tokens reach the knight, and the adventurer is the next goal. The count stays at ten
    // because unlocking only compares and does not subtract.
    EXPECT_EQ(Characters().GetNextTokenUnlock(eAvatar::Grumm)->Name, "grummcharacter_adventurer_outfit");
    EXPECT_EQ(Characters().GetCharacterTokens(), 10);
}

TEST_F(CharacterTest, AMenusCartFreesItsAssetsOnUnloadUnlessItIsTheRunsCart)
{
    Boot();
    const auto loaded = [&](const std::string& name) {
        const Ref<TrolleyBase> cart = TrolleyManager::Instance()->InitUITrolley(name);
        EXPECT_TRUE(RunUntil([&] { return cart->Loaded(); })) << name;
        return cart;
    };
    // Gathers what a cart owns: its meshes, its material and that material's main texture. Missing
    // ones are dropped, so that a later count of the living can be compared with the size of the
    // list.
    const auto assetsOf = [](const TrolleyBase& cart) {
        std::vector<Ref<Object>> assets;
        for (const Ref<MeshRenderer>& renderer : cart.GetObject().GetComponentsInChildren<MeshRenderer>())
            assets.emplace_back(renderer->SharedMesh());
        const Ref<Material> material = cart.TrolleyMaterial();
        EXPECT_THAT(material->Name(), testing::MatchesRegex("trolley [0-9.]+"));
        assets.insert(assets.end(), {Ref<Object>(material), Ref<Object>(material->MainTexture())});
        std::erase(assets, nullptr);
        return assets;
    };
    const auto unloaded = [&](TrolleyBase& cart, const std::vector<Ref<Object>>& assets) {
        cart.Unload();
        RunFrames();
        // A reference does not keep its asset alive and turns false once the asset is destroyed.
        // The frames before this let the destruction take place.
        return std::ranges::count_if(assets, [](const Ref<Object>& asset) { return bool(asset); });
    };

    const Ref<TrolleyBase> other = loaded("roadster_cart");
    const std::vector<Ref<Object>> its = assetsOf(*other);
    EXPECT_EQ(unloaded(*other, its), 0);
    EXPECT_TRUE(assetsOf(*loaded("roadster_cart"))[0]) << "asked for again, it comes back whole";

    const Ref<TrolleyBase> chosen = loaded(kCart);
    const std::vector<Ref<Object>> kept = assetsOf(*chosen);
    // The run's cart uses the same assets, so every one of them must survive the menu copy's
    // unload, and the run's cart stays loaded.
    EXPECT_EQ(unloaded(*chosen, kept), std::ssize(kept));
    EXPECT_TRUE(Cart().Loaded());
}

}  // namespace
}  // namespace grumm
