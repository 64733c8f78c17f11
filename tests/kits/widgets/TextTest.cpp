#include "engine/core/Strings.h"
#include "kits/widgets/WidgetTest.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/text/GlyphAtlas.h"
#include "kits/widgets/text/Text3D.h"

#include <span>

namespace kits {
namespace {

using TextTest = WidgetTest;

std::vector<std::string> LinesOf(const TextLayout& layout)
{
    std::vector<std::string> lines;
    for (int line = 0; line < layout.LineCount(); ++line)
        lines.push_back(layout.LineText(line));
    return lines;
}

// A text laid out in a box so many ems wide, and the lines that it must break into.
struct Wrapped {
    std::string text;
    float ems;
    std::vector<std::string> lines;
};

void ExpectWrapped(std::span<const Wrapped> cases)
{
    TextLayout layout;
    for (const auto& [text, ems, lines] : cases) {
        layout.Set(text, *Font::Default(), {.size = 20, .box = {ems * 20, 0}, .shrinks = false});
        EXPECT_EQ(LinesOf(layout), lines) << text;
    }
}

TEST_F(TextTest, WrapsWhereEachScriptAllows)
{
    const Wrapped cases[] = {
        {"dig deep  down", 5.5f, {"dig deep", "down"}},
        {"a\n\nb\n", 9, {"a", "", "b", ""}},
        {"mmmmm", 2, {"mm", "mm", "m"}},
        // A word with a hyphen in it breaks there only where it cannot move down whole.
        {"dig so-so", 3.6f, {"dig", "so-so"}},
        {"go so-so-so-so", 4.2f, {"go so-", "so-so-", "so"}},
        {"so-so", 1.8f, {"so-", "so"}},
        // Japanese leaves no character alone on the last line, keeps a word of katakana whole where the line can end
        // elsewhere, and begins no line with a closing mark, small kana or a long vowel, nor ends one with an opening.
        {"深く掘。走れ", 3.2f, {"深く", "掘。", "走れ"}},
        {"このランを終えてホームに戻る？", 13.2f, {"このランを終えてホームに", "戻る？"}},
        {"このランを終えて", 3.2f, {"この", "ランを", "終えて"}},
        {"アチーブメント", 3.2f, {"アチー", "ブメ", "ント"}},
        {"走る「ラン」だ", 4.2f, {"走る", "「ラン」", "だ"}},
        {"あ30回い", 2.6f, {"あ", "30回", "い"}},
        {"ที่ที่ไป", 1.9f, {"ที่ที่", "ไป"}},
        {"[ff0000]a[-][b] [12]", 9, {"a[b] [12]"}},
        {"", 9, {""}},
    };
    ExpectWrapped(cases);
}

// Japanese breaks between phrases: after punctuation and particles, where hiragana meets kanji or katakana. The texts
// are the game's; at every width where its longest phrase fits, no line ends within a word or a compound.
TEST_F(TextTest, JapaneseBreaksBetweenPhrases)
{
    const struct {
        std::string text;
        std::vector<std::string> whole;
    } cases[] = {
        {"コインはコースのあちこちにあるよ。ランに出るか、ショップをのぞいてみよう。",
         {"あるよ。", "のぞいてみよう。", "あちこち", "コース", "ショップ"}},
        {"コースでトークンを見つけて、毎週の賞品をゲットしよう。", {"賞品", "見つけて", "トークン", "ゲットしよう"}},
        {"ジャンプして下にスワイプで急降下", {"急降下", "ジャンプして", "スワイプ"}},
        {"新しい言語は、次にゲームを起動したときから使われます。", {"起動", "言語", "新しい", "使われます。"}},
        {"ゲームを再起動すると反映されます。", {"再起動", "反映", "すると"}},
    };
    TextLayout layout;
    for (const auto& [text, whole] : cases)
        for (float ems = 9.2f; ems <= 16.2f; ems += 1) {
            layout.Set(text, *Font::Default(), {.size = 20, .box = {ems * 20, 0}, .shrinks = false});
            const std::vector<std::string> lines = LinesOf(layout);
            for (size_t line = 0; line + 1 < lines.size(); ++line)
                for (const std::string& word : whole)
                    for (size_t cut = 1; cut < word.size(); ++cut)
                        if (lines[line].ends_with(word.substr(0, cut)) && lines[line + 1].starts_with(word.substr(cut)))
                            ADD_FAILURE() << ems << " ems breaks \"" << word << "\": " << engine::Join(lines, "|");
        }
    // A phrase longer than the line still breaks where the script allows.
    layout.Set("ゲットしよう", *Font::Default(), {.size = 20, .box = {3.2f * 20, 0}, .shrinks = false});
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"ゲット", "しよう"}));
}

// A wrapped paragraph leaves no short word alone on its last line where a more even break fits.
TEST_F(TextTest, AParagraphLeavesNoWordAloneOnItsLastLine)
{
    const Wrapped cases[] = {
        {"Hang up your goggles for now?", 14, {"Hang up your goggles", "for now?"}},
        {"Jump, then swipe down to slam", 14, {"Jump, then swipe down", "to slam"}},
        // Where the word before would make the last line the longer, or not fit, the break stays.
        {"Unbreakable deepest", 8, {"Unbreakable", "deepest"}},
        {"go Unbreakable deep", 9, {"go Unbreakable", "deep"}},
        {"a b c d e f g hh", 6.5f, {"a b c d e f", "g hh"}},
        {"dig deep\ndown", 20, {"dig deep", "down"}},
        // What it gives down is a whole word, not the end of one with a hyphen.
        {"У котла появилось что-то новенькое.", 15.2f, {"У котла появилось что-то", "новенькое."}},
    };
    ExpectWrapped(cases);
}

// The rows of a list draw their names at one size: the smallest that any of them needs, found again when a text or a
// row changes, and never above a label's own size.
TEST_F(TextTest, TheRowsOfAListDrawTheirNamesAtOneSize)
{
    const Ref<SceneObject> list = Show(R"(
components: {OneTextSize: {m_Names: [Name]}}
children:
  A: {children: {Name: {components: {Label: {m_Text: Dig, m_FontSize: 30, m_Size: [120, 40], m_MaxLines: 1}}}}}
  B: {children: {Name: {components: {Label: {m_Text: Dig deeper down, m_FontSize: 30, m_Size: [120, 40], m_MaxLines: 1}}}}}
  C: {children: {Name: {components: {Label: {m_Text: Up, m_FontSize: 20, m_Size: [120, 40], m_MaxLines: 1}}}}}
  D: {children: {Note: {components: {Label: {m_Text: Dig, m_FontSize: 30, m_Size: [120, 40], m_MaxLines: 1}}}}})");
    const auto sizeOf = [&](std::string_view row) {
        return list->GetTransform().Find(row)->Child(0).GetComponent<Label>()->Layout().FontSize();
    };
    const float shrunk = sizeOf("B");
    ASSERT_LT(shrunk, 20);
    EXPECT_EQ(sizeOf("A"), shrunk);
    EXPECT_EQ(sizeOf("C"), shrunk);
    EXPECT_EQ(sizeOf("D"), 30) << "a label of another name is not of the column";

    list->GetTransform().Find("B")->Child(0).GetComponent<Label>()->SetText("Dig deep");
    RunFrames();
    EXPECT_GT(sizeOf("A"), shrunk);
    EXPECT_EQ(sizeOf("A"), sizeOf("B"));
    list->GetTransform().Find("B")->GetObject().SetActive(false);
    RunFrames();
    EXPECT_EQ(sizeOf("A"), 20) << "a hidden row does not count, and the smaller own size holds";
    EXPECT_EQ(sizeOf("C"), 20);
}

// A group may be some of the children only: the buttons under the heading of their window.
TEST_F(TextTest, AGroupOfNamedRowsLeavesTheOthersAlone)
{
    const Ref<SceneObject> window = Show(R"(
components: {OneTextSize: {m_Names: [./Label], m_Rows: [Yes, No]}}
children:
  Heading: {children: {Label: {components: {Label: {m_Text: A long heading, m_FontSize: 30, m_Size: [400, 40]}}}}}
  Yes: {children: {Label: {components: {Label: {m_Text: Dig, m_FontSize: 30, m_Size: [120, 40], m_MaxLines: 1}}}}}
  No: {children: {Label: {components: {Label: {m_Text: Dig deeper down, m_FontSize: 30, m_Size: [120, 40]}}}}})");
    const auto sizeOf = [&](std::string_view row) {
        return window->GetTransform().Find(row)->Child(0).GetComponent<Label>()->Layout().FontSize();
    };
    ASSERT_LT(sizeOf("No"), 30);
    EXPECT_EQ(sizeOf("Yes"), sizeOf("No"));
    EXPECT_EQ(sizeOf("Heading"), 30);
}

// No label is drawn smaller than the least that reads, in the window's own pixels: in a window whose pixels are smaller
// than its units, a small label grows to it, and one that must shrink to fit stops there and loses its last lines.
TEST_F(TextTest, ALabelIsNeverDrawnBelowTheLeastThatReads)
{
    const Ref<SceneObject> top = Show(R"(
children:
  Small: {components: {Label: {m_Text: Dig, m_FontSize: 10}}}
  Squeezed: {components: {Label: {m_Text: Dig deeper and deeper down, m_FontSize: 30, m_Size: [60, 20]}}})");
    const auto layoutOf = [&](std::string_view name) -> const TextLayout& {
        return top->GetTransform().Find(name)->GetComponent<Label>()->Layout();
    };
    const auto pixels = [&](std::string_view name) { return layoutOf(name).FontSize() * WidgetRoot::PixelsPerUnit(); };
    EXPECT_FLOAT_EQ(pixels("Small"), Label::kLeastPixels) << "a unit is a pixel";
    EXPECT_FLOAT_EQ(pixels("Squeezed"), Label::kLeastPixels);
    EXPECT_FALSE(layoutOf("Squeezed").ShowsAll());

    host.display = {300, 600};
    RunFrames();
    ASSERT_LT(WidgetRoot::PixelsPerUnit(), 1);
    EXPECT_FLOAT_EQ(pixels("Small"), Label::kLeastPixels);
    EXPECT_FLOAT_EQ(pixels("Squeezed"), Label::kLeastPixels);
    const Ref<Label> small = top->GetTransform().Find("Small")->GetComponent<Label>();
    small->SetFontSize(40);
    EXPECT_EQ(layoutOf("Small").FontSize(), 40) << "a size above the least is its own";
}

TEST_F(TextTest, EveryScriptFindsATypeface)
{
    TextLayout layout;
    layout.Set("Aя ệş ก 語あ 한", *Font::Default(), {});
    EXPECT_EQ(layout.Glyphs().size(), 8u);
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
        EXPECT_NE(glyph.index, 0u);
}

TEST_F(TextTest, ALabelFollowsItsTextAtOnceOrShrinksItToFit)
{
    const auto label = MakeTemplate("components: {Label: {m_Text: Dig, m_FontSize: 30}}")->GetComponent<Label>();
    const int shortWidth = label->Width();
    label->SetText("Dig deep down");
    EXPECT_GT(label->Width(), 3 * shortWidth);

    label->SetWidth(100);
    EXPECT_EQ(label->Layout().LineCount(), 3);
    EXPECT_GE(label->Height(), 90);

    // Shrunk to one line, above the least size that reads.
    label->SetWidth(180);
    label->SetMaxLines(1);
    EXPECT_EQ(LinesOf(label->Layout()), std::vector<std::string>{"Dig deep down"});
    EXPECT_THAT(label->PrintedSize().x, testing::AllOf(testing::Gt(150), testing::Le(180)));
    EXPECT_LT(label->Layout().FontSize(), 30);
}

// What a label draws, its outline and shadow with it, lies within its ink, which grows by them beyond the text.
TEST_F(TextTest, ALabelsInkHoldsItsOutlineAndShadow)
{
    for (const std::string_view effect : {"None", "Outline", "OutlineAndShadow"}) {
        SCOPED_TRACE(effect);
        const auto label = Show(Format("components: {{Label: {{m_Text: Digg, m_FontSize: 40, m_Size: [200, 80], "
                                       "m_Effect: {0}, m_EffectSize: 0.2}}}}",
                                       effect))
                               ->GetComponent<Label>();
        const Rect ink = label->InkRect();
        const Rect drawn = label->Geometry().bounds;
        EXPECT_GE(drawn.x, ink.x - 0.5f);
        EXPECT_GE(drawn.y, ink.y - 0.5f);
        EXPECT_LE(drawn.XMax(), ink.XMax() + 0.5f);
        EXPECT_LE(drawn.YMax(), ink.YMax() + 0.5f);
        const float outline = effect == "None" ? 0 : 8;
        const float drop = effect == "OutlineAndShadow" ? 0.65f * 8 : 0;
        EXPECT_FLOAT_EQ(ink.height, label->PrintedSize().y + 2 * outline + drop);
        EXPECT_FLOAT_EQ(ink.Center().x, label->LocalRect().Center().x);
    }
}

TEST_F(TextTest, MarkupFadesALetterWithItsOutline)
{
    const auto label =
        Show(R"(components: {Label: {m_Text: "[ffffff01]0[-]7", m_Effect: Outline}})")->GetComponent<Label>();
    std::vector<int> alphas;
    for (size_t i = 0; i < label->Geometry().vertices.size(); i += 4)
        alphas.push_back(label->Geometry().vertices[i].color.a);
    EXPECT_THAT(alphas, testing::ElementsAre(1, 255, 1, 255));
}

TEST_F(TextTest, ALabelIsBuiltAnewForAnotherFontOrWindow)
{
    const auto label =
        Show("components: {Label: {m_Text: Dig, m_Font: {m_Face: Fonts/Comfortaa-Regular}}}")->GetComponent<Label>();
    const uint32_t first = label->Geometry().version;
    label->GetFont()->SetReplacement(Font::Default());
    Font::Default()->SetReplacement(label->GetFont());  // a circle, and so ignored
    const uint32_t second = label->Geometry().version;
    host.display.height *= 2;
    EXPECT_GT(second, first);
    EXPECT_GT(label->Geometry().version, second);
}

TEST_F(TextTest, AFullAtlasBeginsAnotherTexture)
{
    GlyphAtlas atlas(64, 2);
    TextLayout layout;
    std::set<const Texture*> textures;
    for (const char* text : {"AB", "CD", "EF", "GH", "KM"}) {
        layout.Set(text, *Font::Default(), {});
        textures.insert(atlas.Load(layout, 32, 0).Get());
        for (const TextLayout::Glyph& glyph : layout.Glyphs())
            EXPECT_GT(atlas.Find(glyph, 32, 0).uv.width, 0);
    }
    EXPECT_GT(textures.size(), 1u);
}

TEST_F(TextTest, AFullAtlasMovesToATallerTextureWithItsGlyphsWhereTheyWere)
{
    GlyphAtlas atlas(256, 2);
    TextLayout layout;
    layout.Set("A", *Font::Default(), {});
    const Ref<CoverageTexture> small = atlas.Load(layout, 24, 0).As<CoverageTexture>();
    const TextLayout::Glyph a = layout.Glyphs()[0];
    const Rect before = atlas.Find(a, 24, 0).uv;
    ASSERT_LT(small->Height(), small->Width());

    layout.Set("BCDEFGHKLMNOPRSTUVWXYZbcdefghkmnoprstuvwxyz", *Font::Default(), {});
    const Ref<CoverageTexture> tall = atlas.Load(layout, 24, 0).As<CoverageTexture>();
    EXPECT_GT(tall->Height(), small->Height());
    EXPECT_GT(atlas.Version(), 0u);
    const Rect after = atlas.Find(a, 24, 0).uv;
    EXPECT_FLOAT_EQ(after.x * tall->Width(), before.x * small->Width());
    EXPECT_FLOAT_EQ(after.y * tall->Height(), before.y * small->Height());
    EXPECT_FLOAT_EQ(after.height * tall->Height(), before.height * small->Height());
    int covered = 0;
    for (int y = 0; y < small->Height(); ++y) {
        for (int x = 0; x < small->Width(); ++x) {
            if (small->CoverageAt(x, y) > 0) {
                ASSERT_EQ(tall->CoverageAt(x, y), small->CoverageAt(x, y));
                ++covered;
            }
        }
    }
    EXPECT_GT(covered, 0);
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
        EXPECT_GT(atlas.Find(glyph, 24, 0).uv.height, 0);
}

TEST_F(TextTest, ALabelFollowsItsGlyphsToATallerAtlas)
{
    const auto label = Show("components: {Label: {m_Text: Dig}}")->GetComponent<Label>();
    const uint32_t first = label->Geometry().version;
    EXPECT_EQ(label->Geometry().version, first);
    const Handle outgrown = label->Geometry().texture->GetHandle();
    const uint32_t version = GlyphAtlas::ForLabels().Version();
    TextLayout layout;
    layout.Set("ABCDEFGHKLMNOPRSTUVWXYZ", *Font::Default(), {});
    Ref<Texture> taller;
    for (int size = 8; GlyphAtlas::ForLabels().Version() == version; size += 4)
        taller = GlyphAtlas::ForLabels().Load(layout, size, 0);
    EXPECT_GT(label->Geometry().version, first);
    EXPECT_EQ(label->Geometry().texture, taller);

    // Once nothing draws with it, the short texture goes.
    GlyphAtlas::ForLabels().Load(layout, 8, 0);
    RunFrames();
    EXPECT_FALSE(outgrown.IsAlive());
    EXPECT_TRUE(taller);
}

TEST_F(TextTest, ASceneTextCanBeMeasuredWithoutARenderer)
{
    const auto text = SpawnWith<Text3D>("{m_Text: W}");
    const float width = text->Width();
    EXPECT_NEAR(width, 1, 0.3);
    text->SetCharacterSize(2);
    EXPECT_FLOAT_EQ(text->WorldBounds().Size().x, 2 * width);
}

}  // namespace

}  // namespace kits
