/*
 * Captures a white square through a camera that is switched off, and reads single pixels near the
 * square's edge to tell a sharp, a blurred and a squeezed picture apart.
 */
#include "presentation/compositing/ScreenCapture.h"

#include "engine/render/PictureTest.h"

namespace grumm {
namespace {

using Capturing = PictureTest;

TEST_F(Capturing, ItFillsTheTextureThroughAHiddenCameraSharpBlurredOrSqueezed)
{
    const Ref<ScreenCapture> capture =
        Spawn("{components: {ScreenCapture: {m_BlurEffect: Blur}}, children: {Blur: {components: {CaptureBlur: {}}}}}")
            ->GetComponent<ScreenCapture>();
    AddQuad(Paint(Color::White()), kZero, {2, 2, 1});
    camera->GetObject().SetActive(false);

    // A texture that is passed in keeps its own 128x64; the size of 8 does not shrink it.
    const Ref<Texture> wide = capture->CaptureScreenshot(*camera, 8, CreateAsset<Texture>(128, 64), false);
    EXPECT_EQ(wide->Size(), Vec2(128, 64));
    EXPECT_THAT(wide->GetPixel(64, 32), IsNearly(Color::White()));
    EXPECT_FALSE(camera->GetObject().IsActiveSelf());

    EXPECT_THAT(capture->CaptureScreenshot(*camera, 64, {}, false)->GetPixel(17, 32), IsNearly(Color::White()));
    // The square covers columns 16 to 47 of 64. A blur over seven pixels around column 17 reads 14
    // to 20, of which five are white, hence 5/7.
    EXPECT_NEAR(capture->CaptureScreenshot(*camera, 64, {}, true)->GetPixel(17, 32).r, 5.0 / 7, 0.03);
    // An aspect of two halves the square's width to columns 24 to 39, so column 17 now sees the
    // background.
    EXPECT_THAT(capture->CaptureScreenshot(*camera, 64, 2.0f)->GetPixel(17, 32), IsNearly(Color::Black()));
    EXPECT_EQ(camera->GetClearMode(), Camera::ClearMode::Sky);
}

}  // namespace
}  // namespace grumm
