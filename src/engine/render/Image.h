#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"

#include <functional>

namespace engine {

// Pixels in memory, row by row from the bottom, with straight opacity.
struct Image {
    // No picture from outside may be wider or higher.
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Image() = default;
    Image(int columns, int rows, Color32 fill = {});

    // Reads PNG or JPEG. Nothing when the bytes are neither, or the picture is too large.
    static std::optional<Image> Decode(std::string_view bytes);
    // As Decode, but lends `use` the pixels where the decoder leaves them, without a copy: bottom row first, four bytes
    // each, laid out as Color32. False, and no call, when Decode would give nothing.
    static bool DecodeLent(std::string_view bytes,
                           const std::function<void(glm::ivec2 size, std::string_view pixels)>& use);
    // The width and height that Decode would give, from the file's head alone.
    static std::optional<glm::ivec2> Measure(std::string_view bytes);
    std::string EncodePng() const;

    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    Color32& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[size_t(y) * width + x]; }

    // Copies `source` in, with its lower left corner at (x, y). What falls outside is left out.
    void Paste(const Image& source, int x, int y);
};

// Authored as a Gradient, which gives one column with the gradient's start at the top.
template <>
struct FieldTraits<Image> {
    static void Load(Image& image, const Json& source, Loader& loader);
    static Json Inspect(const Image& image);
};

}  // namespace engine
