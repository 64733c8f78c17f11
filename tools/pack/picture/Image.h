#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace pack {

// Pixels of red, green, blue and straight alpha, in rows from the top.
class Image {
public:
    using Pixel = glm::u8vec4;

    Image(int width, int height) : m_Width(width), m_Height(height), m_Pixels(size_t(width) * height, Pixel(0)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Pixel& At(int x, int y) { return m_Pixels[size_t(y) * m_Width + x]; }
    Pixel At(int x, int y) const { return m_Pixels[size_t(y) * m_Width + x]; }

    // Gives each clear pixel the colour of the nearest visible one, so that filtering draws no dark fringe.
    void BleedEdges();
    // Copies another image in, and repeats its outermost pixels over a margin around it.
    void Paste(const Image& image, int left, int top, int margin);

    std::string EncodePng() const;

    bool operator==(const Image&) const = default;

private:
    int m_Width;
    int m_Height;
    std::vector<Pixel> m_Pixels;
};

}  // namespace pack
