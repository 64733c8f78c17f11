#pragma once

#include "engine/render/Image.h"
#include "engine/render/gl/Name.h"

namespace engine::gl {
class Context;
}

namespace engine {

// A picture to draw with: a .png file, or one made in code. UV (0, 0) is its lower left corner. The graphics device
// gets the pixels, or the rows of them that changed, when the texture is next drawn. A picture from a file keeps only
// the file in memory once the device has it, and one of the game's own files not even that: it is read again when the
// pixels are next needed.
class Texture : public Asset {
    TYPE(Texture, Asset);

public:
    ENUM(Filter, Point, Bilinear);
    ENUM(Wrap, Repeat, Clamp);

    Texture() = default;
    explicit Texture(Image image) : m_Image(std::move(image)) {}
    Texture(int width, int height, Color32 fill = {}) : m_Image(width, height, fill) {}

    // From the bytes of a PNG or JPEG file; empty when they are no picture.
    static Ref<Texture> Decode(std::string_view bytes);
    // As Decode, but looks only at the file's head now, and at the rest when the pixels are first needed.
    static Ref<Texture> DecodeLater(std::string bytes);
    // As DecodeLater, from the start of one of the game's own files (Resources::Store), read whole when needed.
    static Ref<Texture> DecodeFromFile(std::string_view start, std::string file);

    // Shared by all, so not to be changed.
    static Ref<Texture> White();
    static Ref<Texture> SoftDot();

    int Width() const { return m_Image.width; }
    int Height() const { return m_Image.height; }
    Vec2 Size() const { return {Width(), Height()}; }

    const Image& Pixels() const;
    void SetPixels(Image image);
    // Beyond an edge, GetPixel gives the nearest pixel and SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // See Image::Paste.
    void Paste(const Image& source, int x, int y);
    // Clears the picture, unless it has that size already.
    void Resize(int width, int height);

    Filter GetFilter() const { return m_Filter; }
    void SetFilter(Filter filter) { m_Filter = filter; }
    Wrap GetWrap() const { return m_Wrap; }
    void SetWrap(Wrap wrap) { m_Wrap = wrap; }

    // For the renderer: binds it, brought up to date. Answers whether it has the mip maps that were asked for.
    virtual bool BindOnDevice(bool wantsMipmaps, gl::Context& context);
    // Brings up to so many more rows of its pixels to the graphics device ahead of its first drawing, so that no one
    // frame pays for the whole of a large picture; true once the device has them all. The renderer's, once a frame.
    bool UploadAhead(int rows);
    // Frees the graphics device's copy, and a file's decoded pixels; the next draw brings them back.
    void ReleaseFromDevice();
    bool IsOnDevice() const { return m_OnDevice.Exists(); }

protected:
    // A size without pixels in memory.
    void SetSizeOnly(int width, int height);
    // A texture of the size that an encoded picture's header gives, with no pixels yet; none if it gives none.
    static Ref<Texture> Measured(std::string_view encoded);

private:
    // Pixels that will no longer be as the file has them.
    Image& PixelsToChange();
    void MarkRowsChanged(int first, int end);
    // Binds the texture, and gives it storage of its present size on the device where it has none of that size yet;
    // then every row is still to be sent.
    void BindWithStorage();
    void UploadChangedRows();
    void UploadRows(int first, int end);
    // Puts a large picture's pixels in the cache, where they are not yet, without keeping them in memory.
    void DecodeIntoCache();
    // The rows of a cached picture's pixels, read from the cache without the rest; false when it has no such file.
    bool ReadCachedRows(int first, int end, std::span<Color32> into);
    // Whether the pixels can be had again as the file has them.
    bool HasFile() const { return !m_Encoded.empty() || !m_ResourceFile.empty(); }
    // The file's bytes: those kept, or else read into `read`. Empty when it has none, or its file has gone.
    const std::string& Encoded(std::string& read) const;
    void ForgetFile() const;

    mutable Image m_Image;
    mutable std::string m_Encoded;
    mutable std::string m_ResourceFile;  // where the bytes are read from, in place of m_Encoded
    std::string m_CachedPixelsPath;      // found when first read in parts
    Filter m_Filter = Filter::Bilinear;
    Wrap m_Wrap = Wrap::Repeat;

    gl::Name<gl::Kind::Texture> m_OnDevice;
    glm::ivec2 m_SizeOnDevice{0};
    int m_FirstChangedRow = 0;
    int m_EndChangedRow = 0;
    bool m_HasMipmaps = false;
};

}  // namespace engine
