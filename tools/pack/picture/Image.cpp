/*
 * Holds the pixel work behind sprites and atlases. Sprites are bled when drawn, so the margin that
 * Paste repeats around them carries the bled colours too.
 */
#include "pack/picture/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace pack {

void Image::BleedEdges()
{
    std::vector<bool> colored(m_Pixels.size());
    std::vector<int> queue;
    for (int i = 0; i < std::ssize(m_Pixels); ++i) {
        colored[i] = m_Pixels[i].a > 0;
        if (colored[i])
            queue.push_back(i);
    }
    // The queue grows while it is read and starts with all visible pixels, so the fill spreads
    // from them in rings and the nearest colour arrives first. With nothing visible it stays empty
    // and the image is unchanged.
    for (size_t next = 0; next < queue.size(); ++next) {
        const int from = queue[next];
        for (const glm::ivec2 step : {glm::ivec2(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
            const int x = from % m_Width + step.x, y = from / m_Width + step.y, to = y * m_Width + x;
            if (x < 0 || x >= m_Width || y < 0 || y >= m_Height || colored[to])
                continue;
            m_Pixels[to] = m_Pixels[from] * Pixel(1, 1, 1, 0);
            colored[to] = true;
            queue.push_back(to);
        }
    }
}

void Image::Paste(const Image& image, int left, int top, int margin)
{
    // Clamping repeats edges and corners outward. At checks no bounds, so the target needs room
    // for the margin too.
    for (int y = -margin; y < image.m_Height + margin; ++y) {
        for (int x = -margin; x < image.m_Width + margin; ++x)
            At(left + x, top + y) = image.At(std::clamp(x, 0, image.m_Width - 1), std::clamp(y, 0, image.m_Height - 1));
    }
}

std::string Image::EncodePng() const
{
    std::string png;
    const auto append = [](void* text, void* bytes, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
    };
    if (!stbi_write_png_to_func(append, &png, m_Width, m_Height, 4, m_Pixels.data(), 0))
        throw std::runtime_error("cannot encode the picture");
    return png;
}

}  // namespace pack
