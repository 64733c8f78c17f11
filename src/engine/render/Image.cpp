/*
 * Decodes, encodes and pastes pictures whose rows run from the bottom up. Decode goes through
 * DecodeLent, which has Measure turn down unfit bytes before any pixels are unpacked, then flips
 * the rows in the decoder's own buffer and lends it out. EncodePng flips the other way on a copy,
 * and a Gradient can be loaded as a picture one pixel wide.
 */
#include "engine/render/Image.h"

#include "engine/math/MathFields.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

constexpr int kChannels = 4;
constexpr int kGradientRows = 32;

const stbi_uc* BytesOf(std::string_view bytes)
{
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

// The decoder knows more formats than a download should be able to reach.
bool IsPngOrJpeg(std::string_view bytes)
{
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xff\xd8\xff");
}

// Files hold the top row first.
void FlipRows(Image& image)
{
    // Stops at half the height: of five rows, 0 and 4 change places, then 1 and 3, and row 2
    // stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + image.width, &image.At(0, image.height - 1 - y));
}

}  // namespace

// Negative sizes become 0. The pixel count uses the clamped members, which are set first because
// they are declared before pixels, and is worked out in size_t so that it does not overflow an
// int.
Image::Image(int columns, int rows, Color32 fill)
    : width(std::max(columns, 0)), height(std::max(rows, 0)), pixels(size_t(width) * height, fill)
{
}

std::optional<glm::ivec2> Image::Measure(std::string_view bytes)
{
    glm::ivec2 size(0);
    // The decoder takes the length as an int, so longer input is refused before the casts.
    if (!IsPngOrJpeg(bytes) || !std::in_range<int>(bytes.size()) ||
        !stbi_info_from_memory(BytesOf(bytes), int(bytes.size()), &size.x, &size.y, nullptr))
        return std::nullopt;
    // The limit holds for each side, so the largest picture let through takes 8192 x 8192 x 4
    // bytes, or 256 MiB, once decoded.
    return size.x <= kMaxSide && size.y <= kMaxSide ? std::optional(size) : std::nullopt;
}

std::optional<Image> Image::Decode(std::string_view bytes)
{
    std::optional<Image> image;
    DecodeLent(bytes, [&](glm::ivec2 size, std::string_view pixels) {
        image.emplace(size.x, size.y);
        std::memcpy(static_cast<void*>(image->pixels.data()), pixels.data(), pixels.size());
    });
    return image;
}

bool Image::DecodeLent(std::string_view bytes, const std::function<void(glm::ivec2 size, std::string_view pixels)>& use)
{
    if (!Measure(bytes))
        return false;
    glm::ivec2 size(0);
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(BytesOf(bytes), int(bytes.size()), &size.x, &size.y, nullptr, kChannels),
        &stbi_image_free);
    if (!decoded)
        return false;
    const size_t rowBytes = size_t(size.x) * kChannels;
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(decoded.get() + y * rowBytes, decoded.get() + (y + 1) * rowBytes,
                         decoded.get() + (size.y - 1 - y) * rowBytes);
    // The pixels are freed when this function ends, even if `use` throws, so `use` must copy what
    // it wants to keep.
    use(size, std::string_view(reinterpret_cast<const char*>(decoded.get()), rowBytes * size.y));
    return true;
}

std::string Image::EncodePng() const
{
    std::string file;
    if (pixels.empty())
        return file;
    Image flipped = *this;
    FlipRows(flipped);
    const auto append = [](void* to, void* bytes, int count) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), count);
    };
    stbi_write_png_to_func(append, &file, width, height, kChannels, flipped.pixels.data(), width * kChannels);
    return file;
}

void Image::Paste(const Image& source, int x, int y)
{
    const int left = std::max(x, 0);
    // Pasting a source 5 wide at x = -2 gives left 0 and 3 columns, read from source column 2 on.
    // With no overlap, columns is 0 or less and the loop does not run.
    const int columns = std::min(x + source.width, width) - left;
    for (int row = std::max(y, 0); columns > 0 && row < std::min(y + source.height, height); ++row)
        std::copy_n(&source.At(left - x, row - y), columns, &At(left, row));
}

void FieldTraits<Image>::Load(Image& image, const Json& source, Loader& loader)
{
    const auto gradient = LoadValue<Gradient>(source, loader);
    image = Image(1, kGradientRows);
    // Row 0 is the bottom and takes the gradient at 1; row 31, the top, takes it at 0.
    for (int row = 0; row < kGradientRows; ++row)
        image.At(0, row) = gradient.Evaluate(1 - float(row) / (kGradientRows - 1));
}

Json FieldTraits<Image>::Inspect(const Image& image)
{
    return fmt::format("{} x {}", image.width, image.height);
}

}  // namespace engine
