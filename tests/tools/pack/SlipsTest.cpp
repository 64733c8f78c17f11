#include "pack/Packer.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstdlib>

namespace pack {
namespace {

namespace fs = std::filesystem;

// An author's slip: a text of a file replaced by another, or a new file where nothing is found. The refusal names the
// blamed file (the edited one unless given) at the line of the blamed text (the replacement's unless given).
struct Slip {
    const char* m_What;
    const char* m_File;
    const char* m_Find;
    std::string m_Replace;
    const char* m_Message;
    const char* m_Blamed = nullptr;
    const char* m_BlamedText = nullptr;
};

// The slips are made in turn on one copy of the game's content, which is packed against the game's descriptions. Each
// pack after the first redoes only the slipped file and what it reaches.
class SlipsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = fs::temp_directory_path() / "grumm-slips-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make " + pattern);
        s_Folder = pattern;
        fs::copy(GRUMM_CONTENT, s_Folder / "content", fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(s_Folder); }

    static PackReport Repack()
    {
        return Pack({s_Folder / "content", s_Folder / "data", {}, s_Folder / "program", GRUMM_CLASSES});
    }

    static int LineOf(const std::string& text, size_t at)
    {
        return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
    }

    static Path Content(const std::string& file) { return s_Folder / "content" / file; }

    // Half of a model that the packer made.
    static std::string CutGlb()
    {
        const std::string whole = ReadFile(s_Folder / "data/Core/Models/Characters/Saucepan.glb").value();
        return whole.substr(0, whole.size() / 2);
    }

    // A model that the packer made, with the JSON of its header broken.
    static std::string BrokenJsonGlb()
    {
        std::string whole = ReadFile(s_Folder / "data/Core/Models/Characters/Saucepan.glb").value();
        whole[21] = 'x';
        return whole;
    }

    static inline Path s_Folder;
};

TEST_F(SlipsTest, EachSlipIsRefusedWithItsFileAndLine)
{
    ASSERT_THAT(Repack().m_Errors, testing::IsEmpty());
    EXPECT_EQ(ReadFile(s_Folder / "data/LayerPairs.json"), R"({"type":"LayerPairs","m_Pairs":[[20,0],[20,25]]})");

    const char* hero = "Scenes/_Main/Hero.yaml";
    const char* missions = "Scenes/_Main/Missions.yaml";
    const char* recipes = "Core/Crafting/Recipes.yaml";
    const char* shop = "PreCache/Default/PreCached_StoreFronts.yaml";
    const Slip slips[] = {
        {"an unknown field", hero, "m_GrummTransformRoot: Root", "m_JumpForse: 12\n        m_GrummTransformRoot: Root",
         "GrummController has no field 'm_JumpForse'; did you mean 'm_JumpForce'?"},
        {"a wrong type", hero, "m_GrummTransformRoot: Root", "m_JumpForce: high\n        m_GrummTransformRoot: Root",
         "GrummController.m_JumpForce: expected a number, not 'high'"},
        {"an unknown class", hero, "      GrummController:", "      GrumController:",
         "there is no class 'GrumController'; did you mean 'GrummController'?"},
        {"a misspelt layer", hero, "layer: Grumm", "layer: Grum",
         "layer: expected a layer, a number from 0 to 31 or "
         "one of Default, GUI, ObstacleTrigger, Tap, Track, Obstacle, Collectable, Morwen, Triggers, LaneChaser, "
         "RespawnZones, TextureCompositing, Cutscene, Grumm, GrummCollect, ShadowCast, ShadowReceive, Seasonal, "
         "UIFore, "
         "Avatar, not 'Grum'; did you mean 'Grumm'?"},
        {"a layer out of range", "LayerPairs.yaml", "[Grumm, Seasonal]", "[Grumm, 32]",
         "LayerPairs.m_Pairs[1][1]: expected a layer"},
        {"a misspelt layer of a mask", "Scenes/_Main/Stage/Camera.yaml", "except: [GUI,", "except: [Gui,",
         "Camera.m_CullingMask[0]: expected a layer"},
        {"a misspelt colour", "Scenes/_Main/Cloud.yaml", R"(m_Color: "#4c9ce8")", R"(m_Color: "#4c9cz8")",
         "Sprite.m_Color: expected a colour such as \"#ffcc00\", in quotes, or [r, g, b], not '#4c9cz8'"},
        {"a colour by its name", "Scenes/_Main/Cloud.yaml", R"(m_Color: "#4c9ce8")", "m_Color: blue", "not 'blue'"},
        {"a size of three numbers", "Scenes/_Main/Wardrobe.yaml", "m_Sprite: Card, m_Size: 116",
         "m_Sprite: Card, m_Size: [116, 116, 1]",
         "Sprite.m_Size: expected a list of 2 numbers, or one number, not a list of 3"},
        {"a position of two numbers", "Scenes/_Main/Cloud.yaml", "position: [-64, 162, 0]", "position: [-64, 162]",
         "position: expected a list of 3 numbers"},
        {"a misspelt parameter", "Scenes/_Main/Screens/Menus.yaml", "with: {id: Play, width: 236",
         "with: {idd: Play, width: 236", "Core/_UI/Skin#Button takes no parameter 'idd'; did you mean 'id'?"},
        {"a misspelt handler", "Scenes/_Main/Screens/Menus.yaml", "click: Callback_StartGame}",
         "click: Callback_StartGaem}",
         "no class has a method 'Callback_StartGaem'; did you mean 'Callback_StartGame'?"},
        {"a misspelt object", hero, "m_GrummTransformRoot: Root\n", "m_GrummTransformRoot: Roott\n",
         "GrummController.m_GrummTransformRoot: there is no object 'Roott'; did you mean 'Root'?"},
        {"a misspelt object in a path", hero, "m_TiltPivot: Root/Body/TiltPivot\n", "m_TiltPivot: Root/Bdy/TiltPivot\n",
         "there is no object 'Root/Bdy/TiltPivot'; did you mean 'Root/Body/TiltPivot'?"},
        {"a misspelt clip", hero, "Core/Audio/Hero/Duck", "Core/Audio/Hero/Duk",
         "there is no asset 'Core/Audio/Hero/Duk'; did you mean 'Core/Audio/Hero/Duck'?"},
        {"a misspelt shape", hero, "Core/Models/Characters/DizzyStars", "Core/Models/Characters/DizzyStar",
         "there is no asset 'Core/Models/Characters/DizzyStar'; did you mean 'Core/Models/Characters/DizzyStars'?"},
        {"a misspelt text id", "Scenes/_Main/Revive.yaml", "m_Id: ReviveSaleTitle", "m_Id: ReviveSaleTilte",
         "no text 'ReviveSaleTilte'; did you mean 'ReviveSaleTitle'?"},
        {"a misspelt asset in a legend", "_Track/Legend.yaml", "H: {object: Objects/Low}", "H: {object: Objects/Lwo}",
         "no theme has 'Objects/Lwo.model.json'"},
        {"a chart row too short", "Core/Track/Layers/Gentle.layer.yaml", "....oooo......J.......oooo....",
         "....oooo......J.......oooo...", "this line of the chart has 29 characters, but its longest has 30"},
        {"a chart row too long", "Core/Track/Layers/Gentle.layer.yaml", "....oooo......J.......oooo....",
         "....oooo......J.......oooo.....", "this line of the chart has 31 characters, but the piece has room for 30"},
        {"a layer that no matrix lists", "Core/Track/Matrices.yaml",
         "          - {trackLayerPath: Track/Layers/Gentle/OneHurdle.json, enabled: [true, false]}\n", "",
         "no matrix lists the layer 'Track/Layers/Gentle/OneHurdle.json', so it is never dealt",
         "Core/Track/Layers/Gentle.layer.yaml", "Gentle/OneHurdle:"},
        {"a .wav that is not audio", "Core/Audio/Hero/Broken.wav", "", "Not a sound at all", "this is not a .wav file"},
        {"a truncated .glb", "Core/Models/Cut.glb", "", CutGlb(), "the header says"},
        {"a .glb whose JSON is broken", "Core/Models/Broken.glb", "", BrokenJsonGlb(),
         "its JSON cannot be read: end of map flow not found"},
        {"a speed outside its range", hero, "m_GrummTransformRoot: Root",
         "m_MinVelocity: -16\n        m_GrummTransformRoot: Root",
         "GrummController.m_MinVelocity is -16, but must lie in 0.5 to 60"},
        {"a lane width outside its range", hero, "m_ControlName: OnFoot\n",
         "m_ControlName: OnFoot\n            m_LaneWidth: 0\n",
         "ControlSettings.m_LaneWidth is 0, but must lie in 0.5 to 10", hero, "m_LaneWidth: 0"},
        {"a negative mission target", missions, "{do: k_jump, count: 10, is: Short}",
         "{do: k_jump, count: -10, is: Short}", "m_ScalingTarget[0] is -10, but must lie in 1 to 10000000"},
        {"an ingredient of no quantity", recipes, "{Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 1}",
         "{Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 0}",
         "CraftableInstance.Quantity is 0, but must lie in 1 to 999"},
        {"a power-up as an ingredient", recipes, "{Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 1}",
         "{Type: Core/Crafting/PowerUps/Magnet, Quantity: 1}",
         "an ingredient is a mineral that the bench holds (type: GrummCraftable, as in Core/Crafting/Minerals), but "
         "'Core/Crafting/PowerUps/Magnet' is a GrummCraftablePickup, which only a recipe makes"},
        {"a negative price", shop, "Name: BoostStart_1, Costs: [{<<: *CoinPrice, Coins: 600}]",
         "Name: BoostStart_1, Costs: [{<<: *CoinPrice, Coins: -600}]",
         "item BoostStart_1.Costs[0].Coins is -600, but must lie in 0 to 10000000"},
        {"a reward that takes away", shop, "Rewards: [{<<: *Coins, Coins: 1000}]",
         "Rewards: [{<<: *Coins, Coins: -1000}]",
         "item coinspack1.Rewards[0].Coins is -1000, but must lie in 1 to 10000000"},
        {"a misspelt class of a price's anchor", shop, "StoreItems.CoinPackage}", "StoreItems.CoinPackag}",
         "the game knows no record 'TessNetClient.GrummRumble2.StoreItems.CoinPackag'; did you mean "
         "'TessNetClient.GrummRumble2.StoreItems.CoinPackage'?"},
        {"a price among the rewards", shop, "Rewards: [{<<: *Coins, Coins: 1000}]",
         "Rewards: [{<<: *CoinPrice, Coins: 1000}]",
         "item coinspack1.Rewards[0]: a CoinPackage is a price, not a reward"},
        {"no price", shop, "Name: coinspack1, MetaTag: ShopTab_Coins, Costs: [{<<: *GemPrice, Gems: 4}]",
         "Name: coinspack1, MetaTag: ShopTab_Coins, Costs: []",
         "item coinspack1 can be bought again and again, but has no price"},
        {"a misspelt field of an item", shop, "Name: coinspack1, MetaTag: ShopTab_Coins, Costs:",
         "Name: coinspack1, MetaTag: ShopTab_Coins, Cost:", "a StoreItem has no field 'Cost'; did you mean 'Costs'?"},
        {"a wrong type in the catalogue", shop, "ItemId: 3001, Name: coinspack1, MetaTag: ShopTab_Coins,",
         "ItemId: 3001, Name: coinspack1, MetaTag: ShopTab_Coins, IsDiscounted: yes,",
         "item coinspack1.IsDiscounted: expected true or false, not 'yes'"},
        {"a misspelt icon", "Core/_UI/Icons.svg", "<symbol id=\"Icon_coinspack1\"", "<symbol id=\"Icon_coinpack1\"",
         "no atlas has a sprite 'Icon_coinspack1'", shop, "Name: coinspack1,"},
        {"a text that is not UTF-8", "_Texts/de/Shop.yaml", "Currencies: \"Münzen & Juwelen\"",
         "Currencies: \"M\xfc"
         "nzen & Juwelen\"",
         "this line is not UTF-8: the byte 0xfc at column 15 begins no character of it; save the file as UTF-8"},
        {"a placeholder that English lacks", "_Texts/de/Shop.yaml", "IAP_Reward_Coins: \"{0} Münzen\"",
         "IAP_Reward_Coins: \"Du hast {0} von {1}\"",
         "IAP_Reward_Coins: this text has the placeholders {0} {1}, but English's"},
        {"a placeholder left out", "_Texts/ru/Shop.yaml", "IAP_Reward_Coins: \"Монеты: {0}\"",
         "IAP_Reward_Coins: \"Монеты:\"", "IAP_Reward_Coins: this text has no placeholders, but English's"},
        {"a text that a language lacks", "_Texts/ja/Time.yaml", "Hour: \"{0}時間\"\n", "",
         "ja lacks 1 of English's texts, which a player would see as \"MISSING TEXT\": 'Hour' (", "ja.yaml", "# "},
        {"a text that English lacks", "_Texts/de/Shop.yaml", "IAP_Reward_Coins:", "IAP_Reward_Coinz:",
         "English has no text 'IAP_Reward_Coinz', so this one is never shown; did you mean 'IAP_Reward_Coins'?"},
    };
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.m_What);
        const std::optional<std::string> before = ReadFile(Content(slip.m_File));
        std::string text = before.value_or("");
        const size_t at = *slip.m_Find ? text.find(slip.m_Find) : 0;
        ASSERT_NE(at, text.npos) << slip.m_Find;
        text.replace(at, std::strlen(slip.m_Find), slip.m_Replace);
        WriteFile(Content(slip.m_File), text);

        const char* blamed = slip.m_Blamed ? slip.m_Blamed : slip.m_File;
        const std::string blamedText = ReadFile(Content(blamed)).value_or("");
        const int line = slip.m_BlamedText ? LineOf(blamedText, blamedText.find(slip.m_BlamedText)) : LineOf(text, at);
        EXPECT_THAT(Repack().m_Errors,
                    testing::ElementsAre(testing::AllOf(
                        testing::StartsWith(fmt::format("{}:{}: error: ", Content(blamed).string(), line)),
                        testing::HasSubstr(slip.m_Message))));

        if (before)
            WriteFile(Content(slip.m_File), *before);
        else
            fs::remove(Content(slip.m_File));
    }
    EXPECT_THAT(Repack().m_Errors, testing::IsEmpty());
}

}  // namespace
}  // namespace pack
