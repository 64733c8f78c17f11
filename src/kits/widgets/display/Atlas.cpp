/*
 * Looks up sprites by name and finds the texture page and the part of it that each one covers.
 * Loading sorts the sprites, which the search in Find() relies on. Page 0 is the atlas's own
 * texture and page n the entry n - 1 of the further pages, while the page names count from the
 * first page on. Pages can be sent to the graphics device or freed by name.
 */
#include "kits/widgets/display/Atlas.h"

#include "engine/render/Graphics.h"

namespace kits {

DESCRIBE(AtlasSprite)
{
    FIELD(name);
    FIELD(page);
    FIELD(x);
    FIELD(y);
    FIELD(width);
    FIELD(height);
    FIELD(border);
}

DESCRIBE(Atlas)
{
    FIELD(m_Texture);
    FIELD(m_MorePages);
    FIELD(m_PageNames);
    FIELD(m_Sprites);
    FIELD(m_PixelsPerUnit);
}

const AtlasSprite* Atlas::Find(std::string_view name) const
{
    const auto found = std::ranges::lower_bound(m_Sprites, name, std::less(), &AtlasSprite::name);
    // lower_bound gives the first name that is not less than the one sought, which may be another
    // name or the end.
    return found != m_Sprites.end() && found->name == name ? &*found : nullptr;
}

const Ref<Texture>& Atlas::TextureOf(const AtlasSprite& sprite) const
{
    // The result is a reference, so a missing page needs a null that outlives the call.
    static const Ref<Texture> kNone;
    if (sprite.page == 0)
        return m_Texture;
    return sprite.page > 0 && size_t(sprite.page) <= m_MorePages.size() ? m_MorePages[size_t(sprite.page) - 1] : kNone;
}

Rect Atlas::UvOf(const AtlasSprite& sprite) const
{
    const Ref<Texture>& texture = TextureOf(sprite);
    const Vec2 whole = texture->Size();
    // Sprites are measured from the top and texture coordinates from the bottom: in a texture 256
    // high, a sprite at y 16 with a height of 48 starts at 192, or 0.75. The sprite's page must be
    // there.
    return {Vec2(sprite.x, texture->Height() - sprite.y - sprite.height) / whole,
            Vec2(sprite.width, sprite.height) / whole};
}

const Ref<Texture>& Atlas::PageNamed(std::string_view page) const
{
    static const Ref<Texture> kNone;
    const auto found = std::ranges::find(m_PageNames, page);
    if (found == m_PageNames.end())
        return kNone;
    const size_t index = size_t(found - m_PageNames.begin());
    if (index == 0)
        return m_Texture;
    return index <= m_MorePages.size() ? m_MorePages[index - 1] : kNone;
}

std::string_view Atlas::PageOf(const AtlasSprite& sprite) const
{
    return sprite.page >= 0 && size_t(sprite.page) < m_PageNames.size() ? m_PageNames[size_t(sprite.page)]
                                                                        : std::string_view();
}

void Atlas::UploadPageOverFrames(std::string_view page) const
{
    if (const Ref<Texture>& texture = PageNamed(page); texture && !texture->IsOnDevice())
        Graphics::UploadOverFrames(texture, kUploadRowsAFrame);
}

void Atlas::ReleasePage(std::string_view page) const
{
    if (const Ref<Texture>& texture = PageNamed(page)) {
        // The upload is stopped before the copy is freed, so that its remaining rows don't follow.
        Graphics::CancelUpload(texture);
        texture->ReleaseFromDevice();
    }
}

void Atlas::OnLoaded()
{
    std::ranges::sort(m_Sprites, {}, &AtlasSprite::name);
}

}  // namespace kits
