/*
 * Wraps a framebuffer as a texture: its size is known at once, while the framebuffer is reserved
 * whenever the device side is asked for. Pixels read back have their opacity divided out again.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Describe.h"
#include "engine/render/Graphics.h"

namespace engine {

DESCRIBE(RenderTarget)
{
    FIELD(m_Width);
    FIELD(m_Height);
    FIELD(m_HasDepth);
}

namespace {

Color32 WithStraightOpacity(Color32 pixel)
{
    if (pixel.a == 0)
        return pixel;
    const auto restored = [&](uint8_t channel) {
        // Rounds to nearest: 64 at opacity 128 gives (16320 + 64) / 128 = 128. A channel brighter
        // than its opacity would pass 255 and wrap around, hence the limit.
        return uint8_t(std::min((channel * 255 + pixel.a / 2) / pixel.a, 255));
    };
    return {restored(pixel.r), restored(pixel.g), restored(pixel.b), pixel.a};
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, Depth depth)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)), m_HasDepth(depth == Depth::Buffered)
{
    SetSizeOnly(m_Width, m_Height);
    SetWrap(Wrap::Clamp);
}

Image RenderTarget::Read()
{
    if (!Graphics::IsAvailable())
        return Image(Width(), Height());
    Image image = OnDevice().Read();
    std::ranges::transform(image.pixels, image.pixels.begin(), &WithStraightOpacity);
    return image;
}

bool RenderTarget::BindOnDevice(bool, gl::Context&)
{
    OnDevice().BindAsTexture();
    // Tells the caller that there are no mipmaps, whatever it wanted.
    return false;
}

gl::Framebuffer& RenderTarget::OnDevice()
{
    m_Framebuffer.Reserve({.size = {Width(), Height()}, .hasDepth = m_HasDepth});
    return m_Framebuffer;
}

}  // namespace engine
