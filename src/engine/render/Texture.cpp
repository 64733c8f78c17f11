#include "engine/render/Texture.h"

#include "engine/Engine.h"
#include "engine/assets/Importer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Host.h"
#include "engine/core/Scratch.h"
#include "engine/device/Files.h"
#include "engine/render/gl/Context.h"

#include <GLES3/gl3.h>
#include <cstring>

namespace engine {

DESCRIBE(Texture)
{
    FIELD(m_Image);
    FIELD(m_Encoded);
    FIELD(m_ResourceFile);
    FIELD(m_Filter);
    FIELD(m_Wrap);
}

namespace {

Static<Ref<Texture>> s_White;
Static<Ref<Texture>> s_SoftDot;

Ref<Texture> Shared(Ref<Texture>& texture, const char* name, Image (*paint)())
{
    if (!texture) {
        texture = CreateAsset<Texture>(paint());
        texture->SetName(name);
        texture->SetWrap(Texture::Wrap::Clamp);
    }
    return texture;
}

Image PaintSoftDot()
{
    constexpr int kSide = 32;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float radius = Magnitude(Vec2(x, y) * (2.0f / (kSide - 1)) - 1.0f);
            image.At(x, y) = Color::White().WithAlpha(SmoothStep(1, 0, InverseLerp(0.25f, 1, radius)));
        }
    }
    return image;
}

// On the device colours are multiplied by their opacity, so that filtering draws no dark fringe from clear pixels.
Color32 Premultiplied(Color32 pixel)
{
    const auto scaled = [&](uint8_t channel) { return uint8_t((channel * pixel.a + 127) / 255); };
    return {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

constexpr std::string_view kPictureExtension = ".png";
// Enough for a PNG's signature and its first chunk, which tells its size.
constexpr size_t kPictureHeadRead = 64;

Ref<Object> ImportPicture(Import& import)
{
    // One of the game's own keeps no copy of its file, which is read again when its pixels are needed (the atlas's
    // pages alone are a megabyte of them). A bundle's may be gone by then, and is kept.
    Ref<Texture> texture;
    if (&import.Store() == &Resources::Store() && !import.IsWhole())
        texture = Texture::DecodeFromFile(import.Start(), std::string(import.Path()).append(kPictureExtension));
    if (!texture)
        texture = Texture::DecodeLater(std::move(import.Bytes()));
    if (!texture)
        throw ContentError("it is no picture, or too large");
    return texture;
}

const Importer kPng(kPictureExtension, &ImportPicture, kPictureHeadRead);

// A large picture is slow to decode, so its pixels are also kept in the cache as they lie in memory, for the next
// start. A file is named for the picture and its bytes, and replaces those of the picture's earlier versions.
constexpr int64_t kCachedFromPixels = 512 * 512;
constexpr std::string_view kCachedPixelsFolder = "pictures";

std::string CachedPixelsName(std::string_view pictureName)
{
    std::string name(pictureName.empty() ? "picture" : pictureName);
    std::ranges::replace(name, '/', '_');
    return name + "-";
}

bool IsCached(glm::ivec2 size)
{
    return int64_t{size.x} * size.y >= kCachedFromPixels;
}

std::string CachedPixelsPath(std::string_view encoded, std::string_view pictureName, glm::ivec2 size)
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char byte : encoded)
        hash = (hash ^ uint8_t(byte)) * 1099511628211ull;
    return Format("{0}/{1}/{2}{3}-{4}x{5}.rgba", Host::Get<Files>().CacheFolder(), kCachedPixelsFolder,
                  CachedPixelsName(pictureName), hash, size.x, size.y);
}

// Whether a cached file is "NAME-HASH-WxH.rgba": one of this picture's, and not another's whose name begins with
// this one's, as "Atlas-2-..." begins with "Atlas-".
bool IsEarlierVersion(std::string_view file, std::string_view name)
{
    constexpr std::string_view kEnd = ".rgba";
    if (!file.starts_with(name) || !file.ends_with(kEnd) || file.size() < name.size() + kEnd.size())
        return false;
    std::string_view rest = file.substr(name.size(), file.size() - name.size() - kEnd.size());
    const auto number = [&](char after) {
        size_t digits = 0;
        while (digits < rest.size() && std::isdigit(uint8_t(rest[digits])))
            ++digits;
        const bool isNumber =
            digits > 0 && (after ? digits < rest.size() && rest[digits] == after : digits == rest.size());
        rest.remove_prefix(std::min(digits + 1, rest.size()));
        return isNumber;
    };
    return number('-') && number('x') && number('\0');
}

// Replaces the picture's earlier versions in the cache with these pixels, as they lie in memory.
bool StoreInCache(std::string_view pictureName, const std::string& path, std::string_view pixels)
{
    Files& files = Host::Get<Files>();
    const std::string folder = Format("{0}/{1}", files.CacheFolder(), kCachedPixelsFolder);
    const std::string name = CachedPixelsName(pictureName);
    for (const std::string& earlier : files.List(folder)) {
        if (IsEarlierVersion(earlier, name))
            files.Remove(Format("{0}/{1}", folder, earlier));
    }
    return files.Write(path, pixels);
}

std::optional<Image> DecodeThroughCache(std::string_view encoded, std::string_view pictureName, glm::ivec2 size)
{
    if (!IsCached(size))
        return Image::Decode(encoded);
    const std::string path = CachedPixelsPath(encoded, pictureName, size);
    const size_t bytes = size_t(size.x) * size.y * sizeof(Color32);
    if (const std::optional<std::string> cached = Host::Get<Files>().Read(path); cached && cached->size() == bytes) {
        Image image;
        image.width = size.x;
        image.height = size.y;
        image.pixels.resize(size_t(size.x) * size.y);
        std::memcpy(image.pixels.data(), cached->data(), bytes);
        return image;
    }
    std::optional<Image> image = Image::Decode(encoded);
    if (image && image->width == size.x && image->height == size.y)
        StoreInCache(pictureName, path, std::string_view(reinterpret_cast<const char*>(image->pixels.data()), bytes));
    return image;
}

}  // namespace

Ref<Texture> Texture::Decode(std::string_view bytes)
{
    std::optional<Image> image = Image::Decode(bytes);
    return image ? CreateAsset<Texture>(std::move(*image)) : nullptr;
}

Ref<Texture> Texture::Measured(std::string_view encoded)
{
    const std::optional<glm::ivec2> size = Image::Measure(encoded);
    if (!size)
        return nullptr;
    const Ref<Texture> texture = CreateAsset<Texture>();
    texture->SetSizeOnly(size->x, size->y);
    return texture;
}

Ref<Texture> Texture::DecodeLater(std::string bytes)
{
    const Ref<Texture> texture = Measured(bytes);
    if (texture)
        texture->m_Encoded = std::move(bytes);
    return texture;
}

Ref<Texture> Texture::DecodeFromFile(std::string_view start, std::string file)
{
    const Ref<Texture> texture = Measured(start);
    if (texture)
        texture->m_ResourceFile = std::move(file);
    return texture;
}

const std::string& Texture::Encoded(std::string& read) const
{
    if (!m_Encoded.empty() || m_ResourceFile.empty())
        return m_Encoded;
    if (std::optional<std::string> bytes = Resources::Store().Read(m_ResourceFile))
        read = std::move(*bytes);
    else
        Log::Error("The picture's file has gone", this);
    return read;
}

void Texture::ForgetFile() const
{
    m_Encoded.clear();
    m_ResourceFile.clear();
}

Ref<Texture> Texture::White()
{
    return Shared(*s_White, "White", [] { return Image(1, 1, Color::White()); });
}

Ref<Texture> Texture::SoftDot()
{
    return Shared(*s_SoftDot, "Soft Dot", &PaintSoftDot);
}

void Texture::SetSizeOnly(int width, int height)
{
    m_Image = {};
    m_Image.width = width;
    m_Image.height = height;
}

const Image& Texture::Pixels() const
{
    if (m_Image.pixels.empty() && HasFile()) {
        std::string read;
        if (std::optional<Image> image = DecodeThroughCache(Encoded(read), Name(), {Width(), Height()});
            image && image->width == Width() && image->height == Height()) {
            m_Image = std::move(*image);
        } else {
            Log::Error("The picture is damaged", this);
            ForgetFile();
        }
    }
    m_Image.pixels.resize(size_t(Width()) * Height());
    return m_Image;
}

Image& Texture::PixelsToChange()
{
    Pixels();
    ForgetFile();
    return m_Image;
}

void Texture::SetPixels(Image image)
{
    ForgetFile();
    m_Image = std::move(image);
    MarkRowsChanged(0, Height());
}

Color Texture::GetPixel(int x, int y) const
{
    if (Pixels().pixels.empty())
        return Color::Clear();
    return m_Image.At(Clamp(x, 0, Width() - 1), Clamp(y, 0, Height() - 1));
}

void Texture::SetPixel(int x, int y, Color color)
{
    if (!Pixels().Contains(x, y))
        return;
    PixelsToChange().At(x, y) = color;
    MarkRowsChanged(y, y + 1);
}

void Texture::Paste(const Image& source, int x, int y)
{
    PixelsToChange().Paste(source, x, y);
    MarkRowsChanged(y, y + source.height);
}

void Texture::Resize(int width, int height)
{
    if (width != Width() || height != Height())
        SetPixels(Image(width, height));
}

void Texture::MarkRowsChanged(int first, int end)
{
    const bool hadChanges = m_FirstChangedRow < m_EndChangedRow;
    m_FirstChangedRow = std::max(hadChanges ? std::min(first, m_FirstChangedRow) : first, 0);
    m_EndChangedRow = std::min(hadChanges ? std::max(end, m_EndChangedRow) : end, Height());
}

void Texture::BindWithStorage()
{
    glBindTexture(GL_TEXTURE_2D, m_OnDevice.Get());
    if (m_SizeOnDevice == glm::ivec2(Width(), Height()))
        return;
    DecodeIntoCache();
    m_SizeOnDevice = {Width(), Height()};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    MarkRowsChanged(0, Height());
}

bool Texture::BindOnDevice(bool wantsMipmaps, gl::Context& context)
{
    BindWithStorage();
    if (Width() == 0 || Height() == 0)
        return false;
    if (m_FirstChangedRow < m_EndChangedRow)
        UploadChangedRows();
    if (wantsMipmaps && !std::exchange(m_HasMipmaps, true))
        context.MakeMipmaps(Size(), GL_RGBA8);
    return wantsMipmaps;
}

void Texture::ReleaseFromDevice()
{
    m_OnDevice.Reset();
    m_SizeOnDevice = glm::ivec2(0);
    m_HasMipmaps = false;
    if (HasFile())
        std::vector<Color32>().swap(m_Image.pixels);
}

bool Texture::UploadAhead(int rows)
{
    if (Width() == 0 || Height() == 0)
        return true;
    BindWithStorage();
    if (m_FirstChangedRow >= m_EndChangedRow)
        return true;
    const int end = std::min(m_EndChangedRow, m_FirstChangedRow + std::max(rows, 1));
    if (end < m_EndChangedRow) {
        UploadRows(m_FirstChangedRow, end);
        m_FirstChangedRow = end;
        return false;
    }
    UploadChangedRows();
    return true;
}

// Before the device's copy is made: decoded then, a large picture would lie there, in the decoder and in memory at
// once. Where the cache cannot take the pixels, they stay in memory.
void Texture::DecodeIntoCache()
{
    if (!m_Image.pixels.empty() || !HasFile() || !IsCached(Size()))
        return;
    std::string read;
    const std::string* encoded = nullptr;
    if (m_CachedPixelsPath.empty())
        m_CachedPixelsPath = CachedPixelsPath(*(encoded = &Encoded(read)), Name(), {Width(), Height()});
    if (Host::Get<Files>().Exists(m_CachedPixelsPath))
        return;
    Image::DecodeLent(encoded ? *encoded : Encoded(read), [&](glm::ivec2 size, std::string_view pixels) {
        if (size != glm::ivec2(Width(), Height()) || StoreInCache(Name(), m_CachedPixelsPath, pixels))
            return;
        m_Image.pixels.resize(size_t(Width()) * Height());
        std::memcpy(static_cast<void*>(m_Image.pixels.data()), pixels.data(), pixels.size());
    });
}

bool Texture::ReadCachedRows(int first, int end, std::span<Color32> into)
{
    if (!m_Image.pixels.empty() || !HasFile() || !IsCached(Size()))
        return false;
    if (std::string read; m_CachedPixelsPath.empty())
        m_CachedPixelsPath = CachedPixelsPath(Encoded(read), Name(), {Width(), Height()});
    const size_t rowBytes = size_t(Width()) * sizeof(Color32);
    const std::optional<std::string> bytes =
        Host::Get<Files>().ReadPart(m_CachedPixelsPath, size_t(first) * rowBytes, size_t(end - first) * rowBytes);
    if (!bytes || bytes->size() != into.size_bytes())
        return false;
    std::memcpy(into.data(), bytes->data(), bytes->size());
    return true;
}

// In bands, so that a large picture needs no second copy of itself. A picture that lies in the cache is read from
// there a band at a time, where it need not be in memory at all.
void Texture::UploadRows(int first, int end)
{
    constexpr int kRowsAtATime = 32;
    Scratch<Color32> pixels;
    for (; first < end; first += kRowsAtATime) {
        const int rows = std::min(kRowsAtATime, end - first);
        pixels.resize(size_t(rows) * Width());
        if (!ReadCachedRows(first, first + rows, pixels))
            std::ranges::copy(std::span(&Pixels().At(0, first), pixels.size()), pixels.begin());
        std::ranges::transform(pixels, pixels.begin(), &Premultiplied);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
}

void Texture::UploadChangedRows()
{
    UploadRows(m_FirstChangedRow, m_EndChangedRow);
    m_FirstChangedRow = m_EndChangedRow = 0;
    m_HasMipmaps = false;
    // A picture as its file has it can be decoded again, should anyone ask for its pixels.
    if (HasFile())
        std::vector<Color32>().swap(m_Image.pixels);
}

}  // namespace engine
