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

}  // namespace
}  // namespace engine
