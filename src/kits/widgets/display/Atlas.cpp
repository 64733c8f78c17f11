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
    FIELD(m_Sprites);
    FIELD(m_PixelsPerUnit);
}

const AtlasSprite* Atlas::Find(std::string_view name) const
{
    const auto found = std::ranges::lower_bound(m_Sprites, name, std::less(), &AtlasSprite::name);
    return found != m_Sprites.end() && found->name == name ? &*found : nullptr;
}

const Ref<Texture>& Atlas::TextureOf(const AtlasSprite& sprite) const
{
    static const Ref<Texture> kNone;
    if (sprite.page == 0)
        return m_Texture;
    return sprite.page > 0 && size_t(sprite.page) <= m_MorePages.size() ? m_MorePages[size_t(sprite.page) - 1] : kNone;
}

Rect Atlas::UvOf(const AtlasSprite& sprite) const
{
    const Ref<Texture>& texture = TextureOf(sprite);
    const Vec2 whole = texture->Size();
    return {Vec2(sprite.x, texture->Height() - sprite.y - sprite.height) / whole,
            Vec2(sprite.width, sprite.height) / whole};
}

void Atlas::UploadMorePagesOverFrames() const
{
    // A band of a page of 2048 is a quarter of a megabyte, under a millisecond on a software renderer.
    constexpr int kRowsAFrame = 32;
    for (const Ref<Texture>& page : m_MorePages) {
        if (page && !page->IsOnDevice())
            Graphics::UploadOverFrames(page, kRowsAFrame);
    }
}

void Atlas::OnLoaded()
{
    std::ranges::sort(m_Sprites, {}, &AtlasSprite::name);
}

}  // namespace kits
