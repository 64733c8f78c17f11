/*
 * Holds one byte of opacity per pixel in the process and brings it to the graphics device when the
 * texture is bound. Pasting changes only the bytes in memory and widens a range of changed rows;
 * the next bind uploads those rows and empties the range. The first bind sends the whole picture
 * instead.
 */
#include "engine/render/CoverageTexture.h"

#include "engine/Engine.h"
#include "engine/render/gl/Context.h"

#include <GLES3/gl3.h>

namespace engine {

DESCRIBE(CoverageTexture) {}

// The buffer is sized from the clamped members, which must stay declared before it.
CoverageTexture::CoverageTexture(int width, int height)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)), m_Coverage(size_t(m_Width) * m_Height)
{
    SetSizeOnly(m_Width, m_Height);
}

uint8_t CoverageTexture::CoverageAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    return m_Coverage[size_t(y) * m_Width + x];
}

void CoverageTexture::PasteCoverage(const Image& source, int x, int y)
{
    // The overlap in this texture's pixels. A source 10 wide pasted at x = -3 fills columns 0 to
    // 6, and reading starts at its column 3.
    const int left = std::max(x, 0), right = std::min(x + source.width, m_Width);
    const int bottom = std::max(y, 0), top = std::min(y + source.height, m_Height);
    if (left >= right || bottom >= top)
        return;
    for (int row = bottom; row < top; ++row) {
        for (int column = left; column < right; ++column)
            m_Coverage[size_t(row) * m_Width + column] = source.At(column - x, row - y).a;
    }
    // The end is exclusive. An empty range must not be merged: its 0 would stretch the new one
    // down to row 0.
    const bool hadChanges = m_FirstChangedRow < m_EndChangedRow;
    m_FirstChangedRow = hadChanges ? std::min(m_FirstChangedRow, bottom) : bottom;
    m_EndChangedRow = hadChanges ? std::max(m_EndChangedRow, top) : top;
}

void CoverageTexture::PasteCoverage(const CoverageTexture& source)
{
    const int width = std::min(m_Width, source.m_Width);
    const int rows = std::min(m_Height, source.m_Height);
    for (int row = 0; row < rows; ++row) {
        // Each side steps by its own width, as the two can differ.
        const auto from = source.m_Coverage.begin() + ptrdiff_t(row) * source.m_Width;
        std::copy(from, from + width, m_Coverage.begin() + ptrdiff_t(row) * m_Width);
    }
    const bool hadChanges = m_FirstChangedRow < m_EndChangedRow;
    m_FirstChangedRow = hadChanges ? std::min(m_FirstChangedRow, 0) : 0;
    m_EndChangedRow = hadChanges ? std::max(m_EndChangedRow, rows) : rows;
}

bool CoverageTexture::BindOnDevice(bool wantsMipmaps, gl::Context& context)
{
    glBindTexture(GL_TEXTURE_2D, m_OnDevice.Get());
    // Rows are packed bytes. With the default alignment of 4, a row of width 5 would be taken to
    // fill 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!std::exchange(m_IsOnDevice, true)) {
        // White with the opacity of the one channel: as the shaders expect, multiplied by it.
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_Width, m_Height, 0, GL_RED, GL_UNSIGNED_BYTE, m_Coverage.data());
        m_FirstChangedRow = m_EndChangedRow = 0;
    } else if (m_FirstChangedRow < m_EndChangedRow) {
        // Whole rows are sent, so the bytes lie in one piece and need no row length.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, m_FirstChangedRow, m_Width, m_EndChangedRow - m_FirstChangedRow, GL_RED,
                        GL_UNSIGNED_BYTE, &m_Coverage[size_t(m_FirstChangedRow) * m_Width]);
        m_FirstChangedRow = m_EndChangedRow = 0;
        // The smaller levels still show the old pixels and must be made again.
        m_HasMipmaps = false;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The flag is touched only when mipmaps are wanted, so they are made at the first bind that
    // needs them.
    if (wantsMipmaps && !std::exchange(m_HasMipmaps, true))
        context.MakeMipmaps({m_Width, m_Height}, GL_R8);
    return wantsMipmaps;
}

}  // namespace engine
