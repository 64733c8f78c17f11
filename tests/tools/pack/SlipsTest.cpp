/*
 * Packs a scratch copy of the game's content again and again, with one thing wrong or unusual at a
 * time, and checks what the packer says and what it leaves on disk. The suite makes one temporary
 * folder that its tests share: content is edited there, and data, data.parts and data.ledger carry
 * over from one pack to the next. A test therefore puts back each file that it edits before it
 * ends, or the next pack would report the leftover. Several helpers derive broken files from
 * packed data, so they need a pack that went through before them.
 */
#include "pack/Packer.h"
#include "pack/source/Yaml.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>

namespace pack {
namespace {

namespace fs = std::filesystem;

// An author's slip: a text of a file replaced by another, or a new file where nothing is found. The refusal names the
// blamed file (the edited one unless given) at the line of the blamed text (the replacement's unless given).
struct Slip {
    // Shown only in the trace of a failed check, to tell which row of the table it was.
    const char* m_What;
    // Relative to the content folder. The file need not exist: a slip may be a new file, which is
    // removed again after its turn.
    const char* m_File;
    // The first occurrence is the one replaced, so the text must be long enough to pick out the
    // right place. An empty text means the very start of the file: the replacement goes in front
    // of what is there, or becomes the whole of a new file. It must not be null, because the loop
    // looks at its first character.
    const char* m_Find;
    // A std::string, unlike its neighbours, because some replacements are pictures, sounds and
    // models: their bytes include zeros, at which a plain C string would end.
    std::string m_Replace;
    // Any part of the expected message will do. Rows that end in "at " stop before the place that
    // is named next, so that moving the other entry does not break them.
    const char* m_Message;
    // Needed when the mistake shows up in another file than the edited one, such as a recipe that
    // is blamed in the recipes' file once the book no longer lists it.
    const char* m_Blamed = nullptr;
    // Looked up in the blamed file as it stands after the edit, first occurrence again, and it
    // must be there. Give one whenever m_Blamed is another file, since without it the line is
    // counted in the edited file.
    const char* m_BlamedText = nullptr;
};

// The slips are made in turn on one copy of the game's content, which is packed against the game's descriptions. Each
// pack after the first redoes only the slipped file and what it reaches.
class SlipsTest : public testing::Test {
protected:
    // Googletest runs this once before the first test of the suite and not before each one, so the
    // costly copy and the first full pack are shared. The price is that an edit left behind by one
    // test is seen by the next.
    static void SetUpTestSuite()
    {
        // mkdtemp overwrites the six X's in place with characters that make the name unique, so
        // the pattern has to be a writable string, and afterwards it holds the name of the new
        // folder.
        std::string pattern = fs::temp_directory_path() / "grumm-slips-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make " + pattern);
        s_Folder = pattern;
        // The tests edit files freely, so they work on a copy and leave the real content folder as
        // it is.
        fs::copy(GRUMM_CONTENT, s_Folder / "content", fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(s_Folder); }

    // Each call packs from the same content into the same data folder. Nothing is cleared in
    // between, so a call also tests whether the packer picks up an edit, or the undoing of one, on
    // top of its earlier output.
    static PackReport Repack()
    {
        return Pack({s_Folder / "content", s_Folder / "data", {}, s_Folder / "program", GRUMM_CLASSES});
    }

    // Gives the line, counted from 1, of the character at an offset, by counting the line breaks
    // before it. In "a\nb\nc" the offset 4 is the c, with two breaks before it, so the result is
    // 3. A break at the offset itself is not counted: it still belongs to the line that it ends.
    // The offset must lie within the text.
    static int LineOf(const std::string& text, size_t at)
    {
        return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
    }

    static Path Content(const std::string& file) { return s_Folder / "content" / file; }

    // Half of a model that the packer made.
    static std::string CutGlb()
    {
        // This reads the packer's output and not the content, so a pack must have succeeded
        // before. If the model is not there, value() throws and the test fails at once.
        const std::string whole = ReadFile(s_Folder / "data/Core/Models/Characters/Saucepan.glb").value();
        // The header of a .glb states the length of the whole file. The half keeps that header, so
        // the stated length no longer fits the bytes, which is what the refusal is expected to
        // mention.
        return whole.substr(0, whole.size() / 2);
    }

    // A model that the packer made, with the JSON of its header broken.
    static std::string BrokenJsonGlb()
    {
        std::string whole = ReadFile(s_Folder / "data/Core/Models/Characters/Saucepan.glb").value();
        // A .glb begins with 12 bytes of file header and 8 of chunk header, so its JSON starts at
        // byte 20 with the opening brace. Byte 21 is the character after the brace. Overwriting
        // one byte leaves the lengths as they were, so the container still reads well and only the
        // JSON is at fault.
        whole[21] = 'x';
        return whole;
    }

    // A model that the packer made, whose first triangle has a vertex that its mesh lacks.
    static std::string GlbWithAStrayIndex()
    {
        // The index is found the way a reader of the model would find it: from the first primitive
        // to its accessor, from there to the buffer view, and then to a byte of the binary chunk.
        // Only that index is altered, so the rest of the file stays valid.
        std::string glb = ReadFile(s_Folder / "data/Core/Models/Characters/Saucepan.glb").value();
        uint32_t length = 0;
        // Bytes 12 to 15 hold the length of the JSON chunk, little-endian. They are copied rather
        // than read through a cast pointer, which could break the alignment and aliasing rules.
        // The copy gives the right number on a little-endian machine.
        std::memcpy(&length, glb.data() + 12, sizeof length);
        // The packer's own YAML parser serves here, as YAML's flow style reads JSON like this too.
        // The text must be cut to the chunk's length, because binary data follows it.
        const Node json = ParseYaml(glb.substr(20, length), "Saucepan.glb");
        const Node& primitive = json["meshes"].Items()[0]["primitives"].Items()[0];
        // glTF refers to things by their position in a list: the primitive holds the number of an
        // accessor, and the accessor holds the number of a buffer view.
        const Node& indices = json["accessors"].Items()[size_t(primitive["indices"].Number())];
        const Node& view = json["bufferViews"].Items()[size_t(indices["bufferView"].Number())];
        // The binary data begins after the 20 bytes before the JSON, the JSON itself and the 8
        // bytes of the second chunk's header: with a JSON of 1000 bytes, at 1028. Both byteOffset
        // values are optional in glTF and count as 0 when left out, hence FloatOr.
        const size_t at = 20 + length + 8 + size_t(view["byteOffset"].FloatOr(0) + indices["byteOffset"].FloatOr(0));
        const double type = indices["componentType"].Number();
        // The component type gives the width of an index: 5125 is a 32-bit number, 5123 a 16-bit
        // one, and what remains is a single byte. Setting just those bytes to 0xff makes the
        // largest index of that width, 65535 for 16 bits, which is the number that the last slip
        // of the table expects in the message. A wider fill would spoil the next index as well.
        std::memset(glb.data() + at, 0xff, type == 5125 ? 4 : type == 5123 ? 2 : 1);
        return glb;
    }

    // A picture that is no PNG, under the name of one.
    static std::string Jpeg()
    {
        // 8 by 8 pixels of 3 channels make 192 bytes, each of the same value. What the picture
        // shows does not matter, only that its bytes are a real JPEG.
        const std::vector<unsigned char> pixels(8 * 8 * 3, 200);
        std::string jpeg;
        // stb hands over the encoded picture in pieces, so each call has to add to the text and
        // not replace it. The lambda captures nothing, because only then does it convert to the
        // plain function pointer that stb takes. The string comes in through the context pointer
        // instead.
        const auto append = [](void* text, void* bytes, int size) {
            static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
        };
        // The 3 is the number of channels and must agree with the size of the pixel buffer. The 90
        // is the JPEG quality.
        stbi_write_jpg_to_func(append, &jpeg, 8, 8, 3, pixels.data(), 90);
        return jpeg;
    }

    // The first half keeps the PNG signature and header, so the file is still recognised as a PNG
    // and only its end is lacking. Like the models above, the picture comes from the packed data
    // and needs an earlier pack.
    static std::string CutPng()
    {
        const std::string whole = ReadFile(s_Folder / "data/Core/Textures/LoadingScreen.png").value();
        return whole.substr(0, whole.size() / 2);
    }

    // A tenth of a second of silence, 8-bit at 11025 Hz.
    static std::string EightBitWav()
    {
        // Whole-number division drops the rest, so a tenth of 11025 is 1102 frames. With one
        // channel of 8 bits a frame is one byte, so the same number is also the size of the sound
        // data.
        const uint32_t rate = 11025, frames = rate / 10;
        // The four dots keep the place of the RIFF size, which is known only once the rest has
        // been written.
        std::string wav = "RIFF....WAVEfmt ";
        // Writes a value as its raw bytes, so the type of the argument decides how many go in, and
        // a plain int would shift the fields behind it. WAV is little-endian, and the bytes come
        // out in the machine's own order.
        const auto append = [&](auto value) { wav.append(reinterpret_cast<const char*>(&value), sizeof value); };
        // In order: the size of the format chunk, 16; the format, 1 for PCM; one channel; the
        // sample rate; the bytes per second; and the bytes per frame. The rate appears twice
        // because a frame is one byte, so both are 11025.
        append(uint32_t{16}), append(uint16_t{1}), append(uint16_t{1}), append(rate), append(rate), append(uint16_t{1});
        append(uint16_t{8});
        wav += "data";
        append(frames);
        // 8-bit WAV samples are unsigned, so silence is the middle value 128 and not 0.
        wav.append(frames, char(128));
        // The RIFF size leaves out the 8 bytes of the tag and of the size itself. With 44 bytes of
        // headers and 1102 of sound the file has 1146 bytes, so the size is 1138. It goes in at
        // offset 4, over the dots.
        const uint32_t size = uint32_t(wav.size() - 8);
        std::memcpy(wav.data() + 4, &size, sizeof size);
        return wav;
    }

    // Every file of the data and of what goes into bundles, and the ledger, by path.
    static std::map<std::string, std::string> Everything()
    {
        // The ledger gets a short key of its own, so that a caller can drop it from a comparison.
        // It cannot clash with a file, whose keys begin with the name of their folder. A ledger
        // that does not exist counts as an empty one.
        std::map<std::string, std::string> files{{"ledger", ReadFile(s_Folder / "data.ledger").value_or("")}};
        for (const char* folder : {"data", "data.parts"}) {
            // The iterator throws when the folder does not exist, so both folders must have been
            // made by a pack before this is called.
            for (const auto& entry : fs::recursive_directory_iterator(s_Folder / folder)) {
                // The key is relative to the scratch folder and keeps "data" or "data.parts" in
                // front, so files of the same name in the two do not overwrite each other. Whole
                // contents are kept rather than times, so a file rewritten with the same bytes
                // counts as unchanged.
                if (entry.is_regular_file())
                    files[entry.path().lexically_relative(s_Folder).string()] = ReadFile(entry.path()).value();
            }
        }
        return files;
    }

    // The paths of what was added, changed or taken away since, or of what is now missing from `then`.
    static std::string DifferencesFrom(const std::map<std::string, std::string>& then)
    {
        std::map<std::string, std::string> now = Everything();
        // A snapshot without the ledger means that the caller does not want it compared. Left in,
        // it would be reported as a file that was added.
        if (!then.contains("ledger"))
            now.erase("ledger");
        std::string differences;
        // The first loop finds what is new or has other bytes, the second what has gone. From {a:
        // 1, b: 1} to {a: 2, c: 1} the result is "a c b (gone) ". An empty result means that
        // nothing differs, and a failed check prints the paths by itself.
        for (const auto& [path, bytes] : now) {
            if (const auto was = then.find(path); was == then.end() || was->second != bytes)
                differences += path + " ";
        }
        for (const auto& [path, bytes] : then)
            differences += now.contains(path) ? "" : path + " (gone) ";
        return differences;
    }

    // Set once by SetUpTestSuite and used by the static helpers, which is why it is static too. It
    // is inline so that it can be defined within the class.
    static inline Path s_Folder;
};

// One pack without mistakes comes first, then one pack for each row of the table, and at the end
// another without mistakes. The rows do not build on each other: each starts from the good content
// and puts it back.
TEST_F(SlipsTest, EachSlipIsRefusedWithItsFileAndLine)
{
    // This has to stop the test when it fails. If the content had a mistake of its own, it would
    // turn up beside each slip, and the table below reads models and a picture that this pack
    // makes.
    ASSERT_THAT(Repack().m_Errors, testing::IsEmpty());
    // The source names the layers, and the packed file holds their numbers: the second pair,
    // [Grumm, Seasonal], becomes [20,25]. The whole file is compared, so a change to the layer
    // pairs of the content needs a change here.
    EXPECT_EQ(ReadFile(s_Folder / "data/LayerPairs.json"), R"({"type":"LayerPairs","m_Pairs":[[20,0],[20,25]]})");

    // Slips that add a field here put it in front of an existing line and then repeat that line.
    // The new field thus stands on the line where the replacement begins, which is the one blamed
    // by default. The spaces after each \n must match the indentation of the file, or another
    // mistake would be reported.
    const char* hero = "Scenes/_Main/Hero.yaml";
    // A mission's name is made from its values, so changing a count from 20 to 10 is enough to
    // give two missions the same name. Pools run up to but not including their threshold: lowering
    // one from 8 to 3, where the pool starts at level 3, leaves no level to serve.
    const char* missions = "Scenes/_Main/Missions.yaml";
    // Where a slip deletes a stack, the line of the edit is no longer the one at fault, so the row
    // names the "Ingredients:" line for the blame instead.
    const char* recipes = "Core/Crafting/Recipes.yaml";
    const char* book = "Core/Crafting/Book.yaml";
    // The YAML anchors of this file take part in some slips: swapping *Coins for *CoinPrice turns
    // a reward into a price while the line still reads as valid YAML.
    const char* shop = "PreCache/Default/PreCached_StoreFronts.yaml";
    // Times here are in milliseconds. The slip that drops the last three zeros leaves 1827619200,
    // which read as milliseconds is about 21 days after the start of 1970, and that is how a date
    // given in seconds is noticed.
    const char* configuration = "PreCache/Default/GenericConfiguration.yaml";
    // Keys are counted from 0 in the messages. With the keys at .4 and .9 swapped, the key blamed
    // is rotation[2], the .4 that now follows .9. Both stand on one line, so the line of the edit
    // is still the right one.
    const char* buoy = "Core/Animations/Buoy/Clips.yaml";
    // The table is built here, after the first pack, because some rows call helpers that read
    // packed files. The texts to find are exact pieces of the content, spaces included, so
    // rewording a content file may mean rewording its rows. To add a row, choose a slip that
    // causes a single mistake, and give the blamed text when that mistake lies on another line
    // than the one where the replacement begins.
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
        {"a jump whose coins have no room between them", "Core/Track/Layers/Gentle.layer.yaml",
         "legend: {include: _Track/Legend}",
         "legend: {include: _Track/Legend, J: [{object: Objects/Low}, {kind: Jump, model: Pickups/Coin, itemSpacing: "
         "0}]}",
         "expected a number above 0 for 'itemSpacing', found '0'"},
        {"a layer that no matrix lists", "Core/Track/Matrices.yaml",
         "          - {trackLayerPath: Track/Layers/Gentle/OneHurdle.json, enabled: [true, false]}\n", "",
         "no matrix lists the layer 'Track/Layers/Gentle/OneHurdle.json', so it is never dealt",
         "Core/Track/Layers/Gentle.layer.yaml", "Gentle/OneHurdle:"},
        {"a template that begins from a sound", hero, "from: Core/Models/Characters/DizzyStars",
         "from: Core/Audio/Hero/Duck", "'Core/Audio/Hero/Duck' is Duck.wav, which is no template or model"},
        {"a sound that is a model", hero, "{m_Clip: Core/Audio/Hero/Duck}",
         "{m_Clip: Core/Models/Characters/DizzyStars}",
         "'Core/Models/Characters/DizzyStars' is DizzyStars.glb, which is no AudioClip: this takes a sound, a .wav "
         "file"},
        {"a template that begins from itself by way of another", "Core/System/PerformanceDetector.yaml",
         "components:", "children: {Loop: {from: Scenes/Main}}\ncomponents:",
         "Core/System/PerformanceDetector begins from Scenes/Main, which begins from "
         "Core/System/PerformanceDetector: a template cannot begin from itself",
         "Scenes/_Main/Base.yaml", "PerformanceDetector: {from"},
        {"a tube of a negative radius", "Transition/Shapes/Tunnel.shape.yaml", "radius: .42, sides: 4",
         "radius: -.42, sides: 4", "expected a radius of 0 or more, found '-.42', which turns the tube inside out"},
        {"an empty shape file", "Forest/Shapes/Empty.shape.yaml", "", "", "this file holds nothing"},
        {"a shape file that makes nothing", "Forest/Shapes/None.shape.yaml", "", "files: {}\n",
         "this file makes nothing"},
        {"broken JSON in a text", "Core/System/PerformanceRules.txt", R"("QUALITY_LEVEL": 2}},)",
         R"("QUALITY_LEVEL": 2}})", "this JSON wants a comma at the end of this line"},
        {"a JPEG named .png", "Core/Textures/Logo.png", "", Jpeg(), "this is a JPEG picture with the name of a PNG"},
        {"a truncated .png", "Core/Textures/Cut.png", "", CutPng(), "the picture is cut short"},
        {"an 8-bit sound", "Core/Audio/Hero/Low.wav", "", EightBitWav(),
         "this sound is 8-bit at 11025 Hz, but the game's sounds are 16-bit"},
        {"a line indented too far", "Scenes/_Main/Cloud.yaml", "    with: {sprite: Card, size: [184, 384]}",
         "     with: {sprite: Card, size: [184, 384]}", "this line is indented more than the one above"},
        {"a line indented too far, read as more of the text above", hero, "m_GrummTransformRoot: Root\n",
         "m_GrummTransformRoot: Root\n          Body\n", "this line goes on with the text of the line above", nullptr,
         "          Body\n"},
        {"a tab in the indentation", "Scenes/_Main/Cloud.yaml", "    with: {sprite: Card, size: [184, 384]}",
         "\twith: {sprite: Card, size: [184, 384]}", "this line is indented with a tab"},
        {"a key without its colon", "Scenes/_Main/Cloud.yaml", "    with: {sprite: Card, size: [184, 384]}",
         "    with\n    children: {}", "this line has no ':' after its key"},
        {"a file that includes itself", "MountainXmas/Objects/Models.yaml",
         R"({include: "_Track/Models#files/Tub.model", with: {theme: MountainXmas}})",
         R"({include: "MountainXmas/Objects/Models"})",
         "this include leads back to itself: MountainXmas/Objects/Models includes MountainXmas/Objects/Models"},
        {"a chart block a line short", "Core/Track/Layers/Gentle.layer.yaml", "      ....oooo......J.......oooo....\n",
         "", "this block of the chart has 2 lines, but the piece has 3 lanes", nullptr,
         "..............X..............."},
        {"a character that the legend lacks", "Core/Track/Layers/Gentle.layer.yaml", "....oooo......J.......oooo....",
         "....oooo......Z.......oooo....", "the legend has no 'Z'"},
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
        {"a misspelt scene", "Scenes.yaml", "Scenes/Landing,", "Scenes/Landin,",
         "there is no asset 'Scenes/Landin'; did you mean 'Scenes/Landing'?"},
        {"an item id twice", shop, "ItemId: 1002,", "ItemId: 1001,",
         "item BoostScore_1.ItemId is 1001, which the item at "},
        {"a front id twice", shop, "StoreFrontId: 2", "StoreFrontId: 1", "StoreFrontId is 1, which the front at "},
        {"a misspelt field of an item", shop, "Name: coinspack1, MetaTag: ShopTab_Coins, Costs:",
         "Name: coinspack1, MetaTag: ShopTab_Coins, Cost:", "a StoreItem has no field 'Cost'; did you mean 'Costs'?"},
        {"a wrong type in the catalogue", shop, "ItemId: 3001, Name: coinspack1, MetaTag: ShopTab_Coins,",
         "ItemId: 3001, Name: coinspack1, MetaTag: ShopTab_Coins, IsDiscounted: yes,",
         "item coinspack1.IsDiscounted: expected true or false, not 'yes'"},
        {"a number for a text of the catalogue", shop, "Name: coinspack1, MetaTag: ShopTab_Coins,",
         "Name: coinspack1, MetaTag: 12,",
         "item coinspack1.MetaTag: expected a text, not '12', which reads as a number: write it in quotes"},
        {"a list for a text of the catalogue", shop, "Name: coinspack1, MetaTag: ShopTab_Coins,",
         "Name: coinspack1, MetaTag: [ShopTab_Coins],", "item coinspack1.MetaTag: expected a text, not a list"},
        {"a misspelt icon", "Core/_UI/Icons.svg", "<symbol id=\"Icon_coinspack1\"", "<symbol id=\"Icon_coinpack1\"",
         "no atlas has a sprite 'Icon_coinspack1'", shop, "Name: coinspack1,"},
        {"a text that is not UTF-8", "_Texts/de/Shop.yaml", "Currencies: \"Münzen & Juwelen\"",
         "Currencies: \"M\xfc"
         "nzen & Juwelen\"",
         "this line is not UTF-8: the byte 0xfc at column 15 begins no character of it; save the file as UTF-8"},
        {"a placeholder that English lacks", "_Texts/de/Shop.yaml", "IAP_Reward_Coins: \"{0} Münzen\"",
         "IAP_Reward_Coins: \"Du hast {0} von {1}\"",
         "IAP_Reward_Coins: this text has the placeholders {0} {1}, but English's"},
        {"a brace that begins no placeholder", "_Texts/de/Shop.yaml", "IAP_Reward_Coins: \"{0} Münzen\"",
         "IAP_Reward_Coins: \"{0} {Münzen\"",
         "IAP_Reward_Coins: the '{' at column 5 of this text begins no placeholder such as {0}"},
        {"a placeholder left out", "_Texts/ru/Shop.yaml", "IAP_Reward_Coins: \"Монеты: {0}\"",
         "IAP_Reward_Coins: \"Монеты:\"", "IAP_Reward_Coins: this text has no placeholders, but English's"},
        {"a text that a language lacks", "_Texts/ja/Time.yaml", "Hour: \"{0}時間\"\n", "",
         "ja lacks 1 of English's texts, which a player would see as \"MISSING TEXT\": 'Hour' (", "ja.yaml", "# "},
        {"a text that English lacks", "_Texts/de/Shop.yaml", "IAP_Reward_Coins:", "IAP_Reward_Coinz:",
         "English has no text 'IAP_Reward_Coinz', so this one is never shown; did you mean 'IAP_Reward_Coins'?"},
        {"two minerals of one identifier", "Core/Crafting/Minerals.yaml", "  Minerals/MossyToadstool:",
         "  Minerals/Shell: {Identifier: SeaShell, ItemRarity: Common}\n  Minerals/MossyToadstool:",
         "the craftable Core/Crafting/Minerals/Shell has the identifier 'SeaShell', which "
         "Core/Crafting/Minerals/SeaShell has too"},
        {"two recipes of one identifier", recipes, "with: {id: StartBoost,", "with: {id: StartMagnet1,",
         "the recipe Core/Crafting/Recipes/StartBoost has the identifier 'StartMagnet1', which "
         "Core/Crafting/Recipes/StartMagnet1 has too"},
        {"a recipe of two stacks", recipes,
         "      - {Type: Core/Crafting/Minerals/SmellyCheese, Quantity: 1}\n    Rewards: [{Type: "
         "Core/Crafting/PowerUps/Magnet",
         "    Rewards: [{Type: Core/Crafting/PowerUps/Magnet",
         "the recipe Core/Crafting/Recipes/StartMagnet1 has 2 ingredient stacks, but the bench crafts only with all "
         "its 3 slots filled",
         recipes, "    Ingredients:\n"},
        {"an ingredient of two", recipes, "{Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 1}",
         "{Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 2}",
         "an ingredient's Quantity is 1, not 2: a bench slot holds one mineral"},
        {"a recipe that makes nothing", recipes,
         "Rewards: [{Type: Core/Crafting/PowerUps/Magnet, Quantity: 1, Hidden: true}]", "Rewards: []",
         "the recipe Core/Crafting/Recipes/StartMagnet1 makes nothing"},
        {"a mineral as a reward", recipes, "Rewards: [{Type: Core/Crafting/PowerUps/Magnet,",
         "Rewards: [{Type: Core/Crafting/Minerals/SeaShell,",
         "a reward is a power-up (type: GrummCraftablePickup, as in Core/Crafting/PowerUps) or a token "
         "(GrummCraftableToken), which leaves the crafting inventory for the player's counts as it is made, but "
         "'Core/Crafting/Minerals/SeaShell' is a GrummCraftable"},
        {"a recipe as an ingredient", recipes, "{Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 1}",
         "{Type: Core/Crafting/Recipes/StartBoost, Quantity: 1}",
         "an ingredient is a mineral (type: GrummCraftable, as in Core/Crafting/Minerals), but "
         "'Core/Crafting/Recipes/StartBoost' is a GrummCraftingRecipe"},
        {"a recipe listed twice in the book", book, "  - Core/Crafting/Recipes/ScoreBoost1",
         "  - Core/Crafting/Recipes/ScoreBoost1\n  - Core/Crafting/Recipes/StartBoost  # again",
         "the book lists Core/Crafting/Recipes/StartBoost already, at line 5", book,
         "  - Core/Crafting/Recipes/StartBoost  #"},
        {"a mineral in the book", book, "  - Core/Crafting/Recipes/ScoreBoost1",
         "  - Core/Crafting/Recipes/ScoreBoost1\n  - Core/Crafting/Minerals/SeaShell",
         "a recipe book lists recipes (type: GrummCraftingRecipe, as in Core/Crafting/Recipes), but "
         "'Core/Crafting/Minerals/SeaShell' is a GrummCraftable",
         book, "  - Core/Crafting/Minerals/SeaShell"},
        {"a recipe that no book lists", book, "  - Core/Crafting/Recipes/ScoreBoost1\n", "",
         "no recipe book lists the recipe Core/Crafting/Recipes/ScoreBoost1, so the bench never makes it", recipes,
         "with: {id: ScoreBoost1,"},
        {"two recipes whose ingredients make each other", recipes,
         "      - {Type: Core/Crafting/Minerals/SmellyCheese, Quantity: 1}\n"
         "      - {Type: Core/Crafting/Minerals/IronChunk, Quantity: 1}\n"
         "      - {Type: Core/Crafting/Minerals/IronChunk, Quantity: 1}",
         "      - {Type: Core/Crafting/Minerals/SmellyCheese, Quantity: 1}\n"
         "      - {Type: Core/Crafting/Minerals/SeaShell, Quantity: 1}\n"
         "      - {Type: Core/Crafting/Minerals/MossyToadstool, Quantity: 1}",
         "the ingredients of the recipe 'StartBoost' make 'StartMagnet1' too", recipes, "with: {id: StartBoost,"},
        {"a misspelt recipe of the crafting tutorial", "Scenes/_Main/Workshop.yaml", "Recipe: StartMagnet1,",
         "Recipe: StartMagnet,", "no recipe has the identifier 'StartMagnet'; did you mean 'StartMagnet1'?"},
        {"a misspelt mineral of a pack", shop, "CraftableName: SeaShell,", "CraftableName: SeaShel,",
         "no craftable has the identifier 'SeaShel'; did you mean 'SeaShell'?"},
        {"a misspelt rarity of a pack", shop, "Rarity: Rare, RewardCount: 2", "Rarity: Rar, RewardCount: 2",
         "a pack draws minerals of a rarity, one of Common, Uncommon, Rare, Epic, Legendary, not 'Rar'; did you mean "
         "'Rare'?"},
        {"a pack's rarity that no mineral has", "Core/Crafting/Minerals.yaml",
         "{Identifier: WitchesPotion, ItemRarity: Legendary}", "{Identifier: WitchesPotion, ItemRarity: Epic}",
         "no mineral is of the rarity Legendary, so the pack would draw nothing here", shop,
         "Rarity: Legendary, RewardCount: 1"},
        {"a mission of a certain pick-up that names none", missions, "{do: k_jump, count: 10, is: Short}",
         "{do: k_collectSpeficicPickup, count: 10, is: Short}",
         "the mission 'k_collectSpeficicPickup None 10 k_multipleSessions' counts the pick-up in m_Param2, but names "
         "none"},
        {"two missions of one name", missions, "{do: k_jump, count: 20, is: Short}",
         "{do: k_jump, count: 10, is: Short}",
         "the mission 'k_jump None 10 k_multipleSessions' has the name of the one at "},
        {"a pool that never serves", missions, "m_RemoveThreshold: 8", "m_RemoveThreshold: 3",
         "m_LevelPools[1]: the pool serves from level 3 up to, but not at, level 3, so it never serves"},
        {"an item without its title", shop, "Name: BoostStart_1,", "Name: BoostStart_2,",
         "no text 'Store_BoostStart_2'; did you mean 'Store_BoostStart_1'?"},
        {"a negative store revision", "PreCache/Default/PreCached_StoreVersion.yaml", "RevisionNumber: 4",
         "RevisionNumber: -4", "RevisionNumber is -4, but must lie in 0 to 2147483647"},
        {"an unknown field of a cached challenge", "PreCache/Default/Cache_DailyChallenges.yaml", "m_Challenges: []",
         "m_Challenges: [{\"$classname\": TessNetClient.GrummRumble2.Challenge.TessnetChallengeDaily, m_GoalTyp: "
         "k_jump}]",
         "m_Challenges[0]: a TessnetChallengeDaily has no field 'm_GoalTyp'; did you mean 'm_GoalType'?"},
        {"a cached challenge without its class", "PreCache/Default/Cache_DailyChallenges.yaml", "m_Challenges: []",
         "m_Challenges: [{m_ChallengeID: 1, m_GoalType: k_jump}]",
         "m_Challenges[0]: this record gives no \"$classname\", so the game reads it as nothing"},
        {"a tuning value outside its range", configuration, "MaxFreeVideos: 3", "MaxFreeVideos: -3",
         "GenericConfiguration.MaxFreeVideos is -3, but must lie in 0 to 100"},
        {"a misspelt key of the configuration", configuration, "MaxFreeVideos: 3", "MaxFreeVidoes: 3",
         "GenericConfiguration has no field 'MaxFreeVidoes'; did you mean 'MaxFreeVideos'?"},
        {"a wrong type in the configuration", configuration, "DoubleRewardEnabled: true", "DoubleRewardEnabled: yes",
         "GenericConfiguration.DoubleRewardEnabled: expected true or false, not 'yes'"},
        {"a prize whose most is below its least", configuration, "quantityMin: 300, quantityMax: 801",
         "quantityMin: 801, quantityMax: 300",
         "MysteryBox_Tier1: the prize MysteryBox_Coin gives from 801 up to, but not at, 300, which is below it"},
        {"a prize of no text", configuration, "{id: MysteryBox_Coin, quantityMin: 100",
         "{id: MysteryBox_Coinz, quantityMin: 100", "no text 'MysteryBox_Coinz'; did you mean 'MysteryBox_Coin'?"},
        {"a hunt's prize that no reward names", configuration, "Prizes: *boostsFirst}\n    - {Name: Pebble",
         "Prizes: [Coins, Gold]}\n    - {Name: Pebble",
         "the hunt Lantern Hunt 2027-01-04 gives the prize 'Gold', which is none of WeeklyHunt's Rewards"},
        {"a hunt's reward of a misspelt type", configuration, "TargetTokens: 25, Type: Coins",
         "TargetTokens: 25, Type: Coin",
         "HuntReward.Type: 'Coin' is none of Coins, Gems, StartBoost, ScoreBoost, "
         "MysteryBox; did you mean 'Coins'?"},
        {"a hunt's chest of a tier that has no prizes", configuration, "TypeParams: Tier2", "TypeParams: Tier7",
         "the hunt's reward SilverChest is a chest of the tier 'Tier7', which has no prizes here: a chest's TypeParams "
         "is one of Tier0, Tier1, Tier2, Tier3, as the tables MysteryBox_<tier> list their prizes"},
        {"a hunt's chest of a misspelt tier", configuration, "TypeParams: Tier2", "TypeParams: Teir2",
         "did you mean 'Tier2'?"},
        {"a tier of a reward that is no chest", configuration, "Type: Coins, TypeParams: \"\"",
         "Type: Coins, TypeParams: Tier2", "the hunt's reward Coins is no chest"},
        {"a hunt of no prizes", configuration, "Prizes: *boostsFirst}\n    - {Name: Pebble",
         "Prizes: []}\n    - {Name: Pebble", "the hunt Lantern Hunt 2027-01-04 has no prizes"},
        {"a hunt out of order", configuration, "StartDateUTC: 1801440000000", "StartDateUTC: 1799020700000",
         "the hunt Pebble Hunt 2027-02-01 starts before the one above it"},
        {"a daily reward that the store lacks", configuration, "DailyRewards: [DailyReward_1,",
         "DailyRewards: [DailyReward_0,", "the store front DailyRewards has no item 'DailyReward_0'"},
        {"a date in seconds", configuration, "SeasonalPromoStartTime: 1827619200000",
         "SeasonalPromoStartTime: 1827619200", "SeasonalPromoStartTime is 1827619200, which is in 1970"},
        {"animation keys out of order", buoy, "[.4, 0, 0, 16], [.9, 0, 0, -12]", "[.9, 0, 0, -12], [.4, 0, 0, 16]",
         "PoseCurves.rotation[2]: this key's time, .4, is not later than the one before's, .9"},
        {"a rotation key of three numbers", buoy, "[1, 3, 0, 4]", "[1, 3, 4]",
         "PoseCurves.rotation[1]: this key has 3 numbers, but a key is [time, x, y, z], or [time, value] for all "
         "three"},
        {"a curve of a misspelt blend", buoy,
         "rotation: [[0, 0, 0, 0], [1, 3, 0, 4], [2, 0, 0, 0], [3, -3, 0, -4], [4, 0, 0, 0]]",
         "rotation: {smoth: [[0, 0, 0, 0], [1, 3, 0, 4], [2, 0, 0, 0], [3, -3, 0, -4], [4, 0, 0, 0]]}",
         "'smoth' is none of smooth, linear and step; did you mean 'smooth'?"},
        {"an empty scene list", "Scenes.yaml", "m_Scenes: [Scenes/Landing, Scenes/Main]", "m_Scenes: []",
         "this scene list names no scene, but the game starts with its first"},
        {"a matrix row a set short", "Core/Track/Matrices.yaml", "Gentle/OneHurdle.json, enabled: [true, false]}",
         "Gentle/OneHurdle.json, enabled: [true]}",
         "Track/Layers/Gentle/OneHurdle.json: enabled has 1 of true or false, but the matrix has 2 sets of pieces "
         "(Open track, Stations): give one for each set"},
        {"binary bytes in a .txt", "NaughtyList.txt", "Idiot\n", "Idiot\nPK\x03\x04\n",
         "this line holds the control byte 0x03 at column 3, which no text has", nullptr, "PK"},
        {"a .txt saved as UTF-16", "NaughtyList.txt", "", "\xff\xfe",
         "this line is not UTF-8: the byte 0xff at column 1"},
        {"a misspelt key of a theme's marker", "Mines/Theme.index.yaml", "{bundle: mines}", "{bundel: mines}",
         "unknown key 'bundel'; expected one of: bundle local"},
        {"a misspelt tab of an item", shop, "Name: coinspack1, MetaTag: ShopTab_Coins,",
         "Name: coinspack1, MetaTag: ShopTab_Coin,",
         "item coinspack1.MetaTag: no tab of the shop is tagged 'ShopTab_Coin', so the item is shown on none; the "
         "tabs are ShopTab_Coins, ShopTab_Gems, ShopTab_BoostIAP; did you mean 'ShopTab_Coins'?"},
        {"a least speed above the most", hero, "m_GrummTransformRoot: Root",
         "m_MinVelocity: 30\n        m_MaxVelocity: 16\n        m_GrummTransformRoot: Root",
         "GrummController.m_MinVelocity is 30, above m_MaxVelocity of 16: the least cannot be more than the most"},
        {"a price with a thousands separator", shop, "Coins: 2000}]", "Coins: 2.000}]",
         "item MysteryBox1.Costs[0].Coins: expected a whole number, not '2.000'; write 2000 without separators"},
        {"a whole number with a thousands separator", configuration, "MaxFreeVideos: 3", "MaxFreeVideos: 1.000",
         "GenericConfiguration.MaxFreeVideos: expected a whole number, not '1.000'; write 1000 without separators"},
        {"a fraction in a whole number", configuration, "MaxFreeVideos: 3", "MaxFreeVideos: 2.5",
         "GenericConfiguration.MaxFreeVideos: expected a whole number, not '2.5'"},
        {"an unknown guise", hero, "m_ControlName: OnFoot\n", "m_ControlName: Cart\n",
         "ControlSettings.m_ControlName: 'Cart' is none of Trolley, OnFoot, Zuzezazidov, FrontEnd, Cutscene"},
        {"two guises of one name", hero, "m_ControlName: OnFoot\n", "m_ControlName: Trolley\n",
         "the guise Trolley has its handling at "},
        {"a skip cost short of a mission kind", missions, "m_SkipTypeCost: [1, 2, 3, 4]", "m_SkipTypeCost: [1, 2, 3]",
         "MissionManager.m_SkipTypeCost: expected a list of 4, not of 3"},
        {"an outfit power without its icon", hero, "Icon_Graphic_Invincibility, Icon_Graphic_ScoreMultiplier]",
         "Icon_Graphic_Invincibility]", "OutfitPowerManager.m_Icons: expected a list of 7, not of 6", nullptr,
         "m_Icons:"},
        {"a misspelt theme of a layer", "Core/Track/Layers/Gentle.layer.yaml",
         "  Gentle/OneHurdle:\n    categories: [StaticObstacles, Beginner]\n",
         "  Gentle/OneHurdle:\n    categories: [StaticObstacles, Beginner]\n    themes: [Forrest]\n",
         "there is no theme 'Forrest': a theme is a folder with a Theme.index.yaml; did you mean 'Forest'?", nullptr,
         "themes: [Forrest]"},
        {"a jump near the end of its piece", "Core/Track/Layers/Gentle.layer.yaml", "....oooo......J.......oooo....",
         "....oooo.....................J",
         "this jump's top lies 3 m from the end of the piece, but its coins need 14 m on either side"},
        {"a jump near the start of its piece, listed by distance", "Core/Track/Layers/Gentle.layer.yaml",
         "  Gentle/OneHurdle:\n    categories: [StaticObstacles, Beginner]\n",
         "  Gentle/OneHurdle:\n    categories: [StaticObstacles, Beginner]\n    objects: [{use: J, at: 5}]\n",
         "this jump's top lies 5 m from the start of the piece, but its coins need 14 m on either side", nullptr,
         "{use: J, at: 5}"},
        {"a layer listed twice in a matrix", "Core/Track/Matrices.yaml",
         "          - {trackLayerPath: Track/Layers/Gentle/OneHurdle.json, enabled: [true, false]}\n",
         "          - {trackLayerPath: Track/Layers/Gentle/OneHurdle.json, enabled: [true, false]}\n"
         "          - {trackLayerPath: Track/Layers/Gentle/OneHurdle.json, enabled: [true, false]}  # again\n",
         "the matrix lists the layer 'Track/Layers/Gentle/OneHurdle.json' already, at line ", nullptr,
         "          - {trackLayerPath: Track/Layers/Gentle/OneHurdle.json, enabled: [true, false]}  #"},
        {"a clip that its player lacks", "Scenes/_Main/BossCutscenes.yaml", "m_Clip: Sky_Intro}", "m_Clip: Sky_Intr}",
         "ClipEvent.m_Clip: the player /MorwenRig has no clip 'Sky_Intr'; did you mean 'Sky_Intro'?"},
        {"a parameter that nothing gives", "Core/_UI/DailyWord.yaml", "m_Size: [$width, 64]", "m_Size: [$wdith, 64]",
         "Widget.m_Size: the parameter 'wdith' has no value"},
        {"a .glb whose index points past its vertices", "Core/Models/Stray.glb", "", GlbWithAStrayIndex(),
         "a triangle has a vertex that the mesh lacks: index 0 of the mesh 'Saucepan' is 65535, but it has "},
    };
    for (const Slip& slip : slips) {
        // Adds the name of the slip to each failure inside this turn of the loop, as the checks
        // themselves are the same for each row.
        SCOPED_TRACE(slip.m_What);
        // Empty when the file does not exist yet. That is remembered until the end of the turn,
        // where it decides between writing the old text back and removing the file.
        const std::optional<std::string> before = ReadFile(Content(slip.m_File));
        std::string text = before.value_or("");
        const size_t at = *slip.m_Find ? text.find(slip.m_Find) : 0;
        // Catches a row whose text is no longer in the content. It ends the test before anything
        // is written, so the copy stays whole for the tests that follow, but the rows after this
        // one are not tried.
        ASSERT_NE(at, text.npos) << slip.m_Find;
        text.replace(at, std::strlen(slip.m_Find), slip.m_Replace);
        WriteFile(Content(slip.m_File), text);

        const char* blamed = slip.m_Blamed ? slip.m_Blamed : slip.m_File;
        // Read after the slip has been written, so that its lines are counted as the packer sees
        // them. This also lets a row blame a text that the slip itself brings in, such as
        // "m_LaneWidth: 0".
        const std::string blamedText = ReadFile(Content(blamed)).value_or("");
        // By default the line is the one where the replacement begins. The slip that adds an
        // indented "Body" begins on the line of m_GrummTransformRoot, but the mistake is one line
        // further down, so that row names its text.
        const int line = slip.m_BlamedText ? LineOf(blamedText, blamedText.find(slip.m_BlamedText)) : LineOf(text, at);
        // ElementsAre with one matcher asks for exactly one error, so a slip that sets off further
        // complaints fails as surely as one that goes unnoticed. The start of the message is fixed
        // as the full path, the line and "error: ".
        EXPECT_THAT(Repack().m_Errors,
                    testing::ElementsAre(testing::AllOf(
                        testing::StartsWith(fmt::format("{}:{}: error: ", Content(blamed).string(), line)),
                        testing::HasSubstr(slip.m_Message))));

        // Must happen before the next turn, or its pack would report two mistakes. The check above
        // is an EXPECT and not an ASSERT, so this also runs when the check has failed.
        if (before)
            WriteFile(Content(slip.m_File), *before);
        else
            fs::remove(Content(slip.m_File));
    }
    // With each slip undone the content must pack again. This would show a refusal that the packer
    // still remembers, and it leaves the packed data in order for the other tests.
    EXPECT_THAT(Repack().m_Errors, testing::IsEmpty());
}

// A refused pack, in the build or by hand, changes nothing that the game reads, and is refused again until it is
// mended.
TEST_F(SlipsTest, ARefusedPackChangesNothingUntilMended)
{
    // Brings data in line with the good content. The snapshots below are compared with what comes
    // after mending, and they would be worthless if this pack had been refused.
    ASSERT_THAT(Repack().m_Errors, testing::IsEmpty());
    const struct {
        // A path within the content folder, which the refusal is also expected to mention.
        const char* m_File;
        // Null means that the whole file is replaced, where the table of the test above uses an
        // empty text for the start of a file. The null is tested before find is used.
        const char* m_Find;
        const char* m_Replace;
    } slips[] = {
        {"_Track/Models.yaml", R"(/Shapes/Boulder")", R"(/Shapes/Bouldr")"},
        {"Forest/Shapes/Obstacles.shape.yaml", nullptr, ""},
    };
    // The names are bound by position, so they must follow the order of the fields.
    for (const auto& [file, find, replace] : slips) {
        SCOPED_TRACE(file);
        // Not const, because the ledger is taken out of it further down, once the file has been
        // mended.
        std::map<std::string, std::string> before = Everything();
        const std::string good = ReadFile(Content(file)).value();
        std::string slipped = good;
        if (find)
            slipped.replace(slipped.find(find), std::strlen(find), replace);
        else
            slipped = replace;
        WriteFile(Content(file), slipped);
        // The second attempt matters as much as the first. Had the refused pack noted the file as
        // dealt with, the next one would find nothing to do and pass.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Contains, and not ElementsAre as in the test above, allows for other errors beside
            // the one that names the file. Only the file is asked for, not a line or a wording.
            EXPECT_THAT(Repack().m_Errors, testing::Contains(testing::HasSubstr(file)));
            // The snapshot still has the ledger at this point, so a refused pack may not touch
            // that either.
            EXPECT_EQ(DifferencesFrom(before), "");
        }
        WriteFile(Content(file), good);
        // The original text is back, and the pack must take it up although its last two runs were
        // refused.
        EXPECT_THAT(Repack().m_Errors, testing::IsEmpty());
        before.erase("ledger");  // which has the mended file's new stamp
        // Apart from the ledger, the mended content must give the same bytes as before the slip,
        // in data and in data.parts, with no file left over and none lost.
        EXPECT_EQ(DifferencesFrom(before), "");
    }
}

// An author who packs a copy by hand, as content/README.md shows, meets the checks of the build.
TEST_F(SlipsTest, PackingByHandChecksAgainstTheGamesClasses)
{
    const Path hero = Content("Scenes/_Main/Hero.yaml");
    const std::string good = ReadFile(hero).value();
    std::string slipped = good;
    // A replacement of length 0 is an insertion: the new field goes in front of the existing one,
    // and the eight spaces indent the field that is pushed to the next line.
    slipped.replace(slipped.find("m_GrummTransformRoot:"), 0, "m_JumpForse: 12\n        ");
    WriteFile(hero, slipped);
    // On Linux /proc/self/exe is a link to the running program. Resolving it finds the packer from
    // where this test was built, whatever the current folder is. It relies on the test's folder
    // having a bin folder beside it that holds grumm-pack.
    const Path packer = fs::canonical("/proc/self/exe").parent_path() / "../bin/grumm-pack";
    // The packer is given just the content and an output folder, and no class descriptions, so it
    // has to come by those itself. The output goes to a folder of its own and leaves the data of
    // the other tests alone. 2>&1 comes after the redirection, so that the error stream ends up in
    // the same file.
    const std::string command =
        fmt::format("'{}' '{}' '{}' >'{}' 2>&1", packer.string(), (s_Folder / "content").string(),
                    (s_Folder / "by-hand").string(), (s_Folder / "said").string());
    // A shell that cannot start the packer gives a result other than 0 as well, so this check
    // means little without the ones on the text below.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_THAT(ReadFile(s_Folder / "said").value_or(""), testing::HasSubstr("did you mean 'm_JumpForce'?"));
    // The summary must count one mistake, so the slip is told neither twice nor with others in its
    // wake.
    EXPECT_THAT(ReadFile(s_Folder / "said").value_or(""), testing::HasSubstr(": 1 mistake; "));
    // Put back before the marker is spoilt, so that the second run has only the marker to complain
    // of.
    WriteFile(hero, good);

    // A theme's marker is read before any source; its mistake is told as the others are, once.
    const Path marker = Content("Mines/Theme.index.yaml");
    const std::string markerGood = ReadFile(marker).value();
    WriteFile(marker, "{bundel: mines}\n");
    // The same command serves again. Its redirection empties the file first, so what is read below
    // comes from this run alone.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_THAT(
        ReadFile(s_Folder / "said").value_or(""),
        testing::StartsWith(marker.string() + ":1: error: unknown key 'bundel'; expected one of: bundle local\n"));
    // The next test starts by expecting a pack without errors, so the marker has to be whole again
    // by then.
    WriteFile(marker, markerGood);
}

// Some editors begin a UTF-8 file with a byte-order mark. It is no slip, and the game never sees it.
TEST_F(SlipsTest, AByteOrderMarkIsLeftOut)
{
    // The three bytes are U+FEFF as UTF-8 writes it.
    const std::string mark = "\xEF\xBB\xBF";
    // One file that is parsed as YAML and one that goes into the data as text, since the mark has
    // to be dropped on both ways.
    const char* files[] = {"Scenes/_Main/Hero.yaml", "Core/System/PerformanceRules.txt"};
    std::map<std::string, std::string> good;
    for (const char* file : files) {
        // The original is kept from before the mark is added. It serves both to compare the output
        // with and to restore the file.
        good[file] = ReadFile(Content(file)).value();
        WriteFile(Content(file), mark + good[file]);
    }
    EXPECT_THAT(Repack().m_Errors, testing::IsEmpty());
    // Compared with the text from before the mark was added, so that neither the mark nor any
    // other change may reach the packed file.
    EXPECT_EQ(ReadFile(s_Folder / "data/Core/System/PerformanceRules.txt"), good["Core/System/PerformanceRules.txt"]);
    // Only the content is put back here. The data is not packed again, which is why tests that
    // compare it begin with a pack of their own.
    for (const char* file : files)
        WriteFile(Content(file), good[file]);
}

}  // namespace
}  // namespace pack
