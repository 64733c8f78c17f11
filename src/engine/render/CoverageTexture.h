#pragma once

#include "engine/render/Texture.h"

namespace engine {

// A white picture of one channel, its opacity, as glyphs are: a quarter of the memory of a coloured one. It draws as a
// Texture of white pixels with that opacity would; its Pixels() are empty. Its opacity is kept in the process only
// until it first goes to the graphics device: after that, what is pasted in waits for the next drawing and goes up as
// the rectangles it fills, and a copy of another that is on the device is made there.
class CoverageTexture final : public Texture {
    TYPE(CoverageTexture, Texture);

public:
    explicit CoverageTexture(int width = 1, int height = 1);

    // The opacity at a pixel, while it is kept in the process (it has not been drawn); nothing beyond an edge.
    uint8_t CoverageAt(int x, int y) const;
    bool IsOnDevice() const { return m_IsOnDevice; }
    // The opacity of all pixels as they are on the device, row after row from the bottom; empty before it is there.
    std::vector<uint8_t> ReadOnDevice() const;
    // Copies the opacity of `source` in, with its lower left corner at (x, y). What falls outside is left out.
    void PasteCoverage(const Image& source, int x, int y);
    // Copies the opacity of `source` in, pixel for pixel, as far as both reach. One that is on the device is held
    // until the copy is made there.
    void PasteCoverage(const Ref<CoverageTexture>& source);

    bool BindOnDevice(bool wantsMipmaps, gl::Context& context) override;

private:
    // Opacity for a rectangle, or a copy of another texture on the device where `copyFrom` is set.
    struct Paste {
        int x, y, width, height;
        std::vector<uint8_t> coverage;
        Ref<CoverageTexture> copyFrom;
    };

    bool IsWaiting() const { return m_IsOnDevice || !m_Pastes.empty(); }
    void Add(Paste paste);

    void OnLoaded() override { SetSizeOnly(m_Width, m_Height); }
    void KeepInProcess();
    void Upload(gl::Context& context);

    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Coverage;                 // empty where nothing was pasted, and once on the device
    std::vector<Paste> m_Pastes;                     // waiting for the device, in their order
    mutable gl::Name<gl::Kind::Texture> m_OnDevice;  // made when first asked for
    bool m_IsOnDevice = false;
    bool m_HasMipmaps = false;
};

}  // namespace engine
