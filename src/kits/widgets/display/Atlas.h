#pragma once

#include "engine/render/Texture.h"

#include "Prelude.h"

namespace kits {

// One picture of an atlas, in pixels from the texture's top left.
struct AtlasSprite {
    RECORD(AtlasSprite);

    std::string name;
    int page = 0;  // of the atlas's pictures
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Vec4 border{0};  // left, top, right, bottom: what does not stretch
};

// Named pictures in one texture, or in pages of them: a page goes to the graphics device when one of its sprites is
// first drawn, so that a screen that draws from one page alone holds only that one.
class Atlas : public Asset {
    TYPE(Atlas, Asset);

public:
    // The atlas of sprites that name none.
    static constexpr std::string_view kDefaultPath = "UI/Atlas";

    // Null when there is none.
    const AtlasSprite* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::span<const AtlasSprite> Sprites() const { return m_Sprites; }

    // The first page's.
    const Ref<Texture>& GetTexture() const { return m_Texture; }
    // Null when the sprite's page is missing.
    const Ref<Texture>& TextureOf(const AtlasSprite& sprite) const;
    // How many of a page's rows go up in each frame of an upload over frames. A band of a page of 2048 is a quarter
    // of a megabyte, under a millisecond on a software renderer.
    static constexpr int kUploadRowsAFrame = 32;

    // Brings the page of that name to the graphics device over the frames to come, ahead of the screens that draw
    // from it; nothing when the atlas has no such page.
    void UploadPageOverFrames(std::string_view page) const;
    // Frees the graphics device's copy of the page of that name, and stops its upload; its next drawing or upload
    // brings it back.
    void ReleasePage(std::string_view page) const;
    // The name of the sprite's page; empty for an atlas of one page.
    std::string_view PageOf(const AtlasSprite& sprite) const;
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    Rect UvOf(const AtlasSprite& sprite) const;

private:
    void OnLoaded() override;
    const Ref<Texture>& PageNamed(std::string_view page) const;

    Ref<Texture> m_Texture;
    std::vector<Ref<Texture>> m_MorePages;  // after the first
    std::vector<std::string> m_PageNames;   // of all, the first's among them
    std::vector<AtlasSprite> m_Sprites;     // by name
    float m_PixelsPerUnit = 1;
};

}  // namespace kits
