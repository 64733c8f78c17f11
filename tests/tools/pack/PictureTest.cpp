/*
 * Packs SVG drawings and checks the pixels of the PNG files and the sprite tables of the atlases
 * made from them. PixelOf reads a pixel of the packed picture, by its place or counted from a
 * sprite's corner, and ParseYaml reads the packed JSON. The expected numbers rest on two rules of
 * an atlas: a sprite is drawn at twice its size, and it has a margin of 4 pixels on each side.
 */
#include "PackFixture.h"

#include "pack/source/Yaml.h"

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <array>

namespace pack {
namespace {

using testing::ElementsAre;

class PictureTest : public PackFixture {
protected:
    std::vector<int> PixelOf(const std::string& file, int x, int y) const
    {
        int width = 0, height = 0;
        // The 4 asks for red, green, blue and alpha whatever the file holds, so each pixel is 4
        // bytes. A missing file leaves the size at 0 and so gives the empty list below.
        const std::unique_ptr<uint8_t, void (*)(void*)> pixels(
            stbi_load(Data(file).c_str(), &width, &height, nullptr, 4), stbi_image_free);
        if (x >= width || y >= height)
            return {};
        const uint8_t* pixel = pixels.get() + 4 * (y * width + x);
        return {pixel, pixel + 4};
    }

    std::vector<int> PixelOf(const Node& sprite, int x, int y) const
    {
        return PixelOf("A.png", sprite["x"].Integer(0, 4096) + x, sprite["y"].Integer(0, 4096) + y);
    }

    static std::string Svg(const std::string& attributes, const std::string& body)
    {
        return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + attributes + ">" + body + "</svg>";
    }
};

TEST_F(PictureTest, AlphaIsStraightAndEdgesBleed)
{
    Packed("P.svg", Svg(R"(width="8px" height="4")", R"(<rect width="2" height="2" fill="#f00" opacity=".4"/>)"), "");
    // 0.4 of 255 is 102. The red stays at 255, as it is not multiplied by the alpha.
    EXPECT_THAT(PixelOf("P.png", 0, 0), ElementsAre(255, 0, 0, 102));
    // Even a clear pixel far from the square has its red, so that a filter which blends across the
    // edge draws in no dark fringe.
    EXPECT_THAT(PixelOf("P.png", 7, 3), ElementsAre(255, 0, 0, 0));
}

TEST_F(PictureTest, ASheetBecomesAnAtlasWithBordersAndMargins)
{
    // _fill has no sprite of its own. It reaches far beyond the symbols that use it, so the
    // margins around them have something to show.
    const Node atlas = ParseYaml(Packed("A.atlas.svg", Svg("", R"(
        <symbol id="_fill" overflow="visible"><rect x="-50" y="-50" width="99" height="99"/></symbol>
        <symbol id="Red" viewBox="-5 -5 10 10"><use href="#_fill" fill="#f00"/></symbol>
        <symbol id="b" data-name="Blue Bar" width="30" height="20" data-border="4 2"><use href="#_fill" fill="#00f"/></symbol>)"),
                                        "A.json"),
                                 "A.json");
    const auto sprites = atlas["m_Sprites"].Items(2, 2);
    EXPECT_EQ(atlas["m_Texture"].Text(), "A");
    EXPECT_EQ(sprites[1]["name"].Text(), "Blue Bar");
    // 30 by 20 doubles to 60 by 40, and the border of 4 and 2 to 8 and 4 on opposite sides.
    EXPECT_THAT(Output("A.json"), testing::HasSubstr(R"("width":60,"height":40,"border":[8,4,8,4])"));
    // Red covers 0 to 19 in both directions, so -2 and 21 lie in its margin, where the drawing
    // goes on.
    for (const int offset : {-2, 0, 21})
        EXPECT_THAT(PixelOf(sprites[0], offset, offset), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(PixelOf(sprites[1], 59, 39), ElementsAre(0, 0, 255, 255));
}

TEST_F(PictureTest, SpritesThatLookTheSameShareTheirPixels)
{
    const Node atlas = ParseYaml(Packed("A.atlas.svg", Svg("", R"(
        <symbol id="_fill" overflow="visible"><rect x="-50" y="-50" width="99" height="99"/></symbol>
        <symbol id="Red" viewBox="-5 -5 10 10"><use href="#_fill" fill="#f00"/></symbol>
        <symbol id="Blue" viewBox="-5 -5 10 10"><use href="#_fill" fill="#00f"/></symbol>
        <symbol id="AlsoRed" viewBox="-5 -5 10 10" data-border="1"><use href="#_fill" fill="#f00"/></symbol>)"),
                                        "A.json"),
                                 "A.json");
    const auto sprites = atlas["m_Sprites"].Items(3, 3);
    // The border differs, but the pixels alone decide: AlsoRed has Red's place and its own border,
    // 1 doubled to 2.
    EXPECT_EQ(sprites[2]["x"].Integer(0, 4096), sprites[0]["x"].Integer(0, 4096));
    EXPECT_EQ(sprites[2]["y"].Integer(0, 4096), sprites[0]["y"].Integer(0, 4096));
    EXPECT_THAT(Output("A.json"),
                testing::HasSubstr(R"("name":"AlsoRed","x":4,"y":4,"width":20,"height":20,"border":[2,2,2,2])"));
    EXPECT_NE(sprites[1]["x"].Integer(0, 4096), sprites[0]["x"].Integer(0, 4096));
    EXPECT_THAT(PixelOf(sprites[1], 10, 10), ElementsAre(0, 0, 255, 255));
}

// Short sprites fill the room beside a tall one, in place of a row of their own below it; none covers another's
// pixels or margins.
TEST_F(PictureTest, ShortSpritesStackBesideATallOne)
{
    // Tall is 56 by 112 pixels, or 64 by 120 with its margins, and each short one is 32 by 32 with
    // them. The four fit into the 64 beside it in a page of 128 by 120, while rows below would
    // make the page higher.
    std::string symbols =
        R"(<symbol id="_fill" overflow="visible"><rect x="-50" y="-50" width="99" height="99"/></symbol>
        <symbol id="Tall" viewBox="0 0 28 56"><use href="#_fill" fill="#f00"/></symbol>)";
    for (const char* look : {"0f0", "00f", "ff0", "0ff"})  // each its own, or they would share their pixels
        symbols +=
            fmt::format(R"(<symbol id="{0}" viewBox="0 0 12 12"><use href="#_fill" fill="#{0}"/></symbol>)", look);
    const Node atlas = ParseYaml(Packed("A.atlas.svg", Svg("", symbols), "A.json"), "A.json");

    int width = 0, height = 0;
    ASSERT_TRUE(stbi_info(Data("A.png").c_str(), &width, &height, nullptr));
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 120);
    const auto sprites = atlas["m_Sprites"].Items(5, 5);
    const auto rect = [](const Node& sprite) {
        const int x = sprite["x"].Integer(0, 4096), y = sprite["y"].Integer(0, 4096);
        return std::array{x - 4, y - 4, x + sprite["width"].Integer(0, 4096) + 4,
                          y + sprite["height"].Integer(0, 4096) + 4};
    };
    for (size_t i = 0; i < sprites.size(); ++i) {
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const auto a = rect(sprites[i]), b = rect(sprites[j]);
            // Two of them are apart when one ends before the other begins along x or y; they may
            // touch.
            EXPECT_TRUE(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1])
                << sprites[i]["name"].Text() << " and " << sprites[j]["name"].Text() << " overlap";
        }
    }
}

TEST_F(PictureTest, AnAtlasOfAFolderNoticesANewDrawing)
{
    const std::string drawing = Svg(R"(viewBox="0 0 4 4")", "");
    Write("_Icons/One.svg", drawing);
    // Moves the folder's time far from now, so that adding Two.svg changes it even if both writes
    // fall within one tick of the file clock.
    last_write_time(Content("_Icons"), std::filesystem::file_time_type());
    EXPECT_THAT(Packed("A.atlas.yaml", "from: _Icons", "A.json"), testing::HasSubstr("One"));
    EXPECT_THAT(Packed("_Icons/Two.svg", drawing, "A.json"), testing::HasSubstr("Two"));
}

TEST_F(PictureTest, TheSpritesOfTheFirstScreenLieOnAPageOfTheirOwn)
{
    Write("_Icons/Sheet.svg", Svg("", R"(
        <symbol id="_fill" overflow="visible"><rect x="-50" y="-50" width="99" height="99"/></symbol>
        <symbol id="Red" viewBox="-5 -5 10 10"><use href="#_fill" fill="#f00"/></symbol>
        <symbol id="Blue" viewBox="-5 -5 10 10"><use href="#_fill" fill="#00f"/></symbol>
        <symbol id="Green" viewBox="-5 -5 10 10"><use href="#_fill" fill="#0f0"/></symbol>
        <symbol id="Grey" viewBox="-5 -5 10 10"><use href="#_fill" fill="#888"/></symbol>)"));
    // Green goes to A.png, Grey and Blue to A-2.png, and Red, which no page names, to A-3.png
    // under the name rest. The sprites follow the order of the pages and of their lists, not that
    // of the sheet.
    const Node atlas = ParseYaml(
        Packed("A.atlas.yaml", "from: _Icons\npages:\n  menu: [Green]\n  run: [Grey, Blue]", "A.json"), "A.json");
    EXPECT_EQ(atlas["m_Texture"].Text(), "A");
    const auto pages = atlas["m_MorePages"].Items(2, 2);
    EXPECT_EQ(pages[0].Text(), "A-2");
    EXPECT_EQ(pages[1].Text(), "A-3");
    const auto names = atlas["m_PageNames"].Items(3, 3);
    EXPECT_EQ(names[0].Text() + " " + names[1].Text() + " " + names[2].Text(), "menu run rest");
    const auto sprites = atlas["m_Sprites"].Items(4, 4);
    const std::vector<std::tuple<const char*, int, const char*, std::vector<int>>> expected{
        {"Green", 0, "A.png", {0, 255, 0, 255}},
        {"Grey", 1, "A-2.png", {136, 136, 136, 255}},
        {"Blue", 1, "A-2.png", {0, 0, 255, 255}},
        {"Red", 2, "A-3.png", {255, 0, 0, 255}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, page, file, color] = expected[i];
        EXPECT_EQ(sprites[i]["name"].Text(), name);
        EXPECT_EQ(sprites[i]["page"].Integer(0, 2), page) << name;
        EXPECT_EQ(PixelOf(file, sprites[i]["x"].Integer(0, 4096) + 5, sprites[i]["y"].Integer(0, 4096) + 5), color)
            << name;
    }
    // A sprite of 20 pixels takes 28 with its margins, so 40 lies outside a page that holds just
    // one, and PixelOf gives an empty list.
    EXPECT_THAT(PixelOf("A.png", 40, 40), ElementsAre()) << "the first page holds the one sprite alone";

    // Every sprite named: no page of the rest.
    const Node whole = ParseYaml(
        Packed("A.atlas.yaml", "from: _Icons\npages:\n  one: [Green, Grey]\n  two: [Red, Blue]", "A.json"), "A.json");
    EXPECT_EQ(whole["m_MorePages"].Items(1, 1)[0].Text(), "A-2");
    EXPECT_EQ(whole["m_PageNames"].Items(2, 2)[1].Text(), "two");

    // In the last case page a has already taken Red, so b finds it no more and gets the message
    // for an unknown name.
    ExpectMistakes("A.atlas.yaml",
                   {{"from: _Icons\npages:\n  menu: [Red, Purple]", 3, "no drawing has a sprite 'Purple'"},
                    {"from: _Icons\npages:\n  rest: [Red]", 3, "holds the sprites that no other page names"},
                    {"from: _Icons\npages: [Red]", 2, "pages by name"},
                    {"from: _Icons\npages:\n  a: [Red]\n  b: [Red]", 4, "no drawing has a sprite 'Red'"}});
}

TEST_F(PictureTest, MistakesNameFileAndLine)
{
    ExpectMistakes("A.atlas.svg",
                   {{"<svg>\n<g>\n</svg> ", 3, "closed"},
                    {"<svg>\n<symbol id='A'/> </svg>", 2, "a width and a height"},
                    {"<svg>\n\n<symbol id='A' viewBox='0 0 4 4' data-border='3'/> </svg>", 3, "fit inside"},
                    {"<svg width='4' height='4'/>", 1, "no width"}});
}

}  // namespace
}  // namespace pack
