#pragma once

#include "engine/render/Texture.h"
#include "engine/render/gl/Framebuffer.h"

namespace engine {

// A texture that a camera draws into. Its picture lives on the graphics device, which never loses it, and is made at
// the first use, so a temporary one is just `CreateAsset<RenderTarget>(64, 64)` and a Destroy.
class RenderTarget final : public Texture {
    TYPE(RenderTarget, Texture);

public:
    enum class Depth { None, Buffered };

    explicit RenderTarget(int width = 256, int height = 256, Depth depth = Depth::Buffered);

    // What was last drawn. All clear when the host has no surface.
    Image Read();
    // Reads it into `texture`, with its lower left corner at (x, y).
    void ReadInto(Texture& texture, int x, int y) { texture.Paste(Read(), x, y); }

    bool BindOnDevice(bool wantsMipmaps, gl::Context& context) override;
    // For the renderer.
    gl::Framebuffer& OnDevice();

private:
    void OnLoaded() override { SetSizeOnly(m_Width, m_Height); }

    int m_Width;
    int m_Height;
    bool m_HasDepth;
    gl::Framebuffer m_Framebuffer;
};

}  // namespace engine
