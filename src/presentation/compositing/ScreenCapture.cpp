/*
 * Renders a camera into a temporary film, reads the pixels back and puts them into a texture,
 * blurred if wanted. The public methods prepare the blur, the projection or a panel, and then
 * share Capture for the rest. Whether to blur travels in the enabled flag of m_BlurEffect instead
 * of a parameter, and both CaptureScreenshot methods leave it off.
 */
#include "presentation/compositing/ScreenCapture.h"

#include "engine/render/RenderTarget.h"
#include "kits/widgets/layout/Arranger.h"

namespace grumm {
namespace {

// Each pixel becomes the mean of its neighbours along one axis.
Image Smeared(const Image& source, glm::ivec2 axis, int radius)
{
    Image result(source.width, source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // The window holds 2 * radius + 1 samples even at the border, where the edge pixel is
            // repeated: with radius 3 and x = 0, pixel 0 counts four times and pixels 1, 2 and 3
            // once each, divided by 7.
            Vec4 sum(0);
            for (int step = -radius; step <= radius; ++step) {
                const Color near = source.At(std::clamp(x + step * axis.x, 0, source.width - 1),
                                             std::clamp(y + step * axis.y, 0, source.height - 1));
                sum += near.ToVec4();
            }
            const Vec4 mean = sum / float(2 * radius + 1);
            result.At(x, y) = Color32(Color(mean.x, mean.y, mean.z, mean.w));
        }
    }
    return result;
}

}  // namespace

DESCRIBE(CaptureBlur)
{
    FIELD(m_Radius);
}

void CaptureBlur::Apply(Image& image) const
{
    // A pass along x and then one along y give the mean of a square, reading 7 + 7 pixels instead
    // of 49 for radius 3.
    image = Smeared(Smeared(image, {1, 0}, m_Radius), {0, 1}, m_Radius);
}

DESCRIBE(ScreenCapture)
{
    FIELD(m_BlurEffect);
}

Ref<Texture> ScreenCapture::CaptureScreenshot(Camera& camera, int size, const Ref<Texture>& texture, bool blur)
{
    m_BlurEffect->SetEnabled(blur);
    const Ref<Texture> picture = Capture(camera, size, texture);
    m_BlurEffect->SetEnabled(false);
    return picture;
}

Ref<Texture> ScreenCapture::CaptureScreenshot(Camera& camera, int size, float aspect)
{
    m_BlurEffect->SetEnabled(false);
    const Camera::ClearMode clearMode = camera.GetClearMode();
    camera.ResetProjection();
    Mat4 projection = camera.Projection();
    // Scales x as if the camera had the wanted aspect ratio: from 1.5 to 0.75 the factor is 2, so
    // half the width fills the picture. The reset before this gives a known start, and the one at
    // the end drops the change.
    projection[0][0] *= camera.Aspect() / aspect;
    camera.SetProjection(projection);
    camera.SetClearMode(Camera::ClearMode::Color);

    const Ref<Texture> picture = Capture(camera, size, {});
    camera.SetClearMode(clearMode);
    camera.ResetProjection();
    return picture;
}

Ref<Texture> ScreenCapture::CaptureScreenshotUI(Camera& camera, kits::Panel& panel, int size,
                                                const Ref<Texture>& texture)
{
    panel.GetObject().SetActive(true);
    // No frame passes between showing the panel and taking the picture, so the layout is brought
    // up to date by hand, arrangers first and then anchors.
    for (const Ref<kits::Arranger>& arranger : panel.GetComponentsInChildren<kits::Arranger>())
        arranger->Reposition();
    kits::Element::UpdateAllAnchors();
    const Ref<Texture> picture = Capture(camera, size, texture);
    panel.GetObject().SetActive(false);
    return picture;
}

Ref<Texture> ScreenCapture::Capture(Camera& camera, int size, Ref<Texture> texture) const
{
    if (!texture)
        texture = CreateAsset<Texture>(size, size);
    const Ref<RenderTarget> film = CreateAsset<RenderTarget>(texture->Width(), texture->Height());
    const bool wasActive = camera.GetObject().IsActiveSelf();
    camera.GetObject().SetActive(true);
    camera.SetTarget(film);
    camera.Render();
    camera.SetTarget({});
    camera.GetObject().SetActive(wasActive);

    Image image = film->Read();
    Destroy(film);
    if (m_BlurEffect->IsEnabled())
        m_BlurEffect->Apply(image);
    texture->SetPixels(std::move(image));
    texture->SetName("ScreenCapture");
    return texture;
}

}  // namespace grumm
