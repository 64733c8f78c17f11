#pragma once

#include "engine/render/Texture.h"

namespace engine {

// A white picture of one channel, its opacity, as glyphs are: a quarter of the memory of a coloured one, in the
// process and on the graphics device alike. It draws as a Texture of white pixels with that opacity would; its
// Pixels() are empty.
class CoverageTexture final : public Texture {
    TYPE(CoverageTexture, Texture);

public:
    explicit CoverageTexture(int width = 1, int height = 1);

    // The opacity at a pixel; nothing beyond an edge.
    uint8_t CoverageAt(int x, int y) const;
    // Copies the opacity of `source` in, with its lower left corner at (x, y). What falls outside is left out.
    void PasteCoverage(const Image& source, int x, int y);
    // Copies the opacity of `source` in, pixel for pixel, as far as both reach.
    void PasteCoverage(const CoverageTexture& source);

    bool BindOnDevice(bool wantsMipmaps, gl::Context& context) override;

private:
    void OnLoaded() override { SetSizeOnly(m_Width, m_Height); }

    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Coverage;
    gl::Name<gl::Kind::Texture> m_OnDevice;
    bool m_IsOnDevice = false;
    bool m_HasMipmaps = false;
    int m_FirstChangedRow = 0;
    int m_EndChangedRow = 0;
};

}  // namespace engine
