#include "engine/render/PictureTest.h"
#include "kits/widgets/text/Font.h"
#include "kits/widgets/text/GlyphAtlas.h"

namespace kits {
namespace {

using GlyphPages = engine::PictureTest;

// Each glyph of `text` as the rasteriser makes it, against where the atlas says it lies on `page` as the device has it;
// and nothing else on the page.
void ExpectOnDevice(const GlyphAtlas& atlas, const CoverageTexture& page, const std::vector<std::string>& texts)
{
    const std::vector<uint8_t> pixels = page.ReadOnDevice();
    ASSERT_EQ(pixels.size(), size_t(page.Width()) * page.Height());
    size_t expectedSum = 0;
    std::set<uint32_t> seen;
    for (const std::string& text : texts) {
        TextLayout layout;
        layout.Set(text, *Font::Default(), {});
        for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
            const GlyphAtlas::Cell cell = atlas.Find(glyph, 24, 0);
            const glm::ivec2 place = glm::ivec2(glm::round(cell.uv.Min() * Vec2(page.Size()))) + 1;
            const Image bitmap = glyph.typeface->Rasterize(glyph.index, 24, 0).image;
            for (int y = 0; y < bitmap.height; ++y) {
                for (int x = 0; x < bitmap.width; ++x)
                    ASSERT_EQ(pixels[size_t(place.y + y) * page.Width() + place.x + x], bitmap.At(x, y).a)
                        << text << " glyph " << glyph.index << " at " << x << ", " << y;
            }
            if (seen.insert(glyph.index).second) {
                for (int y = 0; y < bitmap.height; ++y) {
                    for (int x = 0; x < bitmap.width; ++x)
                        expectedSum += bitmap.At(x, y).a;
                }
            }
        }
    }
    size_t sum = 0;
    for (const uint8_t pixel : pixels)
        sum += pixel;
    EXPECT_EQ(sum, expectedSum) << "opacity outside the glyphs";
}

TEST_F(GlyphPages, GlyphsPastedOnceAPageIsDrawnAndAPageGrownOnTheDeviceAreThereToThePixel)
{
    GlyphAtlas atlas(256, 2);
    const Ref<Material> material = Paint(Color::White());
    AddQuad(material);
    const auto load = [&](const std::string& text) {
        TextLayout layout;
        layout.Set(text, *Font::Default(), {});
        return atlas.Load(layout, 24, 0).As<CoverageTexture>();
    };
    const auto draw = [&](const Ref<CoverageTexture>& page) {
        material->SetMainTexture(page);
        RunFrames();
        material->SetMainTexture(Texture::White());
    };

    const Ref<CoverageTexture> first = load("Ag");
    draw(first);
    ASSERT_TRUE(first->IsOnDevice());
    EXPECT_EQ(first->CoverageAt(1, 1), 0) << "the page is still kept in the process";
    // Into the drawn page, up to the device; then more than it holds, so that it grows before it is drawn again.
    EXPECT_EQ(load("Bc"), first);
    draw(first);
    ExpectOnDevice(atlas, *first, {"Ag", "Bc"});
    EXPECT_EQ(load("QR"), first);
    const std::vector<std::string> texts{"Ag", "Bc", "QR", "DEFHKLMNOPSTUVWXYZ", "bdefhkmnopqrstuvwxyz0123456789"};
    // Twice taller before it is drawn: a copy of a copy that waits for the device.
    const Ref<CoverageTexture> tall = load(texts[3]);
    ASSERT_NE(tall, first);
    const Ref<CoverageTexture> taller = load(texts[4]);
    ASSERT_NE(taller, tall);
    ASSERT_GT(taller->Height(), tall->Height());
    draw(taller);
    ExpectOnDevice(atlas, *taller, texts);
}

}  // namespace
}  // namespace kits
