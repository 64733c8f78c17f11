#include "engine/render/PictureTest.h"

namespace engine {
namespace {

using FramesInFlight = PictureTest;

// Each frame ends with the device still drawing it; a picture of the screen waits for the frame just ended, whatever
// the frames before it held.
TEST_F(FramesInFlight, APictureOfTheScreenIsOfTheFrameJustEnded)
{
    const Ref<Material> paint = Paint(Color::Black());
    AddQuad(paint, kZero, {0.5f, 0.5f, 1});
    for (const Color color : {Color::Red(), Color::Green(), Color::Blue(), Color::White()}) {
        camera->SetBackgroundColor(color);
        paint->SetMainColor(Color::White() - color.WithAlpha(0));
        RunFrames();
        const Image shot = Graphics::Screenshot();
        EXPECT_EQ(shot.At(2, 2), Color32(color)) << color.ToString();
        EXPECT_EQ(shot.At(32, 32), Color32(Color::White() - color.WithAlpha(0))) << color.ToString();
    }
}

// A multisampled world is handed to the device's threads at about half its triangles, once a frame, which changes
// nothing that is drawn; a world drawn straight onto the frame is handed over only at the end.
TEST_F(FramesInFlight, AMultisampledWorldIsHandedOverOnceAtAboutItsHalf)
{
    const std::array colors{Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    const std::array<Vec3, 4> places{Vec3(-1, -1, 0), Vec3(1, -1, 0), Vec3(-1, 1, 0), Vec3(1, 1, 0)};
    for (size_t i = 0; i < colors.size(); ++i)
        AddQuad(Paint(colors[i]), places[i]);
    for (const auto& [level, handOvers] : {std::pair{3, 1}, {0, 0}, {5, 1}}) {
        Quality::SetLevel(level);
        RunFrames(2);
        EXPECT_EQ(Graphics::Stats().handOvers, handOvers) << level;
        EXPECT_EQ(Graphics::Stats().triangles, 8) << level;
        for (size_t i = 0; i < colors.size(); ++i)
            EXPECT_THAT(ColorAt(places[i]), IsNearly(colors[i])) << level << " " << i;
    }
}

}  // namespace
}  // namespace engine
