#include "engine/render/CoverageTexture.h"

#include "engine/Engine.h"
#include "engine/render/gl/Context.h"

#include <GLES3/gl3.h>

namespace engine {

DESCRIBE(CoverageTexture) {}

CoverageTexture::CoverageTexture(int width, int height) : m_Width(std::max(width, 1)), m_Height(std::max(height, 1))
{
    SetSizeOnly(m_Width, m_Height);
}

uint8_t CoverageTexture::CoverageAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || m_Coverage.empty())
        return 0;
    return m_Coverage[size_t(y) * m_Width + x];
}

void CoverageTexture::KeepInProcess()
{
    if (m_Coverage.empty())
        m_Coverage.resize(size_t(m_Width) * m_Height);
}

void CoverageTexture::Add(Paste paste)
{
    if (IsWaiting()) {
        m_Pastes.push_back(std::move(paste));
        return;
    }
    KeepInProcess();
    for (int row = 0; row < paste.height; ++row)
        std::copy_n(paste.coverage.begin() + ptrdiff_t(row) * paste.width, paste.width,
                    m_Coverage.begin() + ptrdiff_t(paste.y + row) * m_Width + paste.x);
}

void CoverageTexture::PasteCoverage(const Image& source, int x, int y)
{
    const int left = std::max(x, 0), right = std::min(x + source.width, m_Width);
    const int bottom = std::max(y, 0), top = std::min(y + source.height, m_Height);
    if (left >= right || bottom >= top)
        return;
    Paste paste{left, bottom, right - left, top - bottom, {}, nullptr};
    paste.coverage.reserve(size_t(paste.width) * paste.height);
    for (int row = bottom; row < top; ++row) {
        for (int column = left; column < right; ++column)
            paste.coverage.push_back(source.At(column - x, row - y).a);
    }
    Add(std::move(paste));
}

void CoverageTexture::PasteCoverage(const Ref<CoverageTexture>& source)
{
    const int width = std::min(m_Width, source->m_Width);
    const int rows = std::min(m_Height, source->m_Height);
    if (source->m_IsOnDevice) {
        m_Pastes.push_back({0, 0, width, rows, {}, source});
    } else if (!source->m_Coverage.empty() || source->m_Pastes.empty()) {
        Paste paste{0, 0, width, rows, std::vector<uint8_t>(size_t(width) * rows), nullptr};
        if (!source->m_Coverage.empty()) {
            for (int row = 0; row < rows; ++row)
                std::copy_n(source->m_Coverage.begin() + ptrdiff_t(row) * source->m_Width, width,
                            paste.coverage.begin() + ptrdiff_t(row) * width);
        }
        Add(std::move(paste));
    }
    // What still waits to go up to the source follows, as far as the copy reaches.
    for (const Paste& waiting : source->m_Pastes) {
        const int right = std::min(waiting.x + waiting.width, width);
        const int top = std::min(waiting.y + waiting.height, rows);
        if (waiting.x >= right || waiting.y >= top)
            continue;
        if (waiting.copyFrom) {
            m_Pastes.push_back({0, 0, right, top, {}, waiting.copyFrom});
            continue;
        }
        Paste paste{waiting.x, waiting.y, right - waiting.x, top - waiting.y, {}, nullptr};
        paste.coverage.reserve(size_t(paste.width) * paste.height);
        for (int row = 0; row < paste.height; ++row) {
            const auto from = waiting.coverage.begin() + ptrdiff_t(row) * waiting.width;
            paste.coverage.insert(paste.coverage.end(), from, from + paste.width);
        }
        Add(std::move(paste));
    }
}

void CoverageTexture::Upload(gl::Context& context)
{
    size_t next = 0;
    if (!std::exchange(m_IsOnDevice, true)) {
        // White with the opacity of the one channel: as the shaders expect, multiplied by it.
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        if (m_Coverage.empty() && !m_Pastes.empty() && m_Pastes[0].copyFrom) {
            // A taller texture begins as the copy of the one it replaces, with nothing in the process.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_Width, m_Height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
            const Paste& copy = m_Pastes[next++];
            context.CopyTexture(copy.copyFrom->m_OnDevice.Get(), {copy.width, copy.height}, m_OnDevice.Get(), true);
        } else {
            KeepInProcess();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_Width, m_Height, 0, GL_RED, GL_UNSIGNED_BYTE, m_Coverage.data());
        }
        std::vector<uint8_t>().swap(m_Coverage);
        m_HasMipmaps = false;
    }
    for (; next < m_Pastes.size(); ++next) {
        const Paste& paste = m_Pastes[next];
        if (paste.copyFrom)
            context.CopyTexture(paste.copyFrom->m_OnDevice.Get(), {paste.width, paste.height}, m_OnDevice.Get(), false);
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, paste.x, paste.y, paste.width, paste.height, GL_RED, GL_UNSIGNED_BYTE,
                            paste.coverage.data());
        m_HasMipmaps = false;
    }
    std::vector<Paste>().swap(m_Pastes);
}

bool CoverageTexture::BindOnDevice(bool wantsMipmaps, gl::Context& context)
{
    glBindTexture(GL_TEXTURE_2D, m_OnDevice.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Upload(context);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (wantsMipmaps && !std::exchange(m_HasMipmaps, true))
        context.MakeMipmaps({m_Width, m_Height}, GL_R8);
    return wantsMipmaps;
}

std::vector<uint8_t> CoverageTexture::ReadOnDevice() const
{
    if (!m_IsOnDevice)
        return {};
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    gl::Name<gl::Kind::Framebuffer> from;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_OnDevice.Get(), 0);
    std::vector<uint8_t> rgba(size_t(m_Width) * m_Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
    std::vector<uint8_t> coverage(size_t(m_Width) * m_Height);
    for (size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = rgba[i * 4];
    return coverage;
}

}  // namespace engine
