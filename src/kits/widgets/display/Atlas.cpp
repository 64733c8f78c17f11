#include "kits/widgets/display/Atlas.h"

namespace kits {

DESCRIBE(AtlasSprite)
{
    FIELD(name);
    FIELD(x);
    FIELD(y);
    FIELD(width);
    FIELD(height);
    FIELD(border);
}

DESCRIBE(Atlas)
{
    FIELD(m_Texture);
    FIELD(m_Sprites);
    FIELD(m_PixelsPerUnit);
}

const AtlasSprite* Atlas::Find(std::string_view name) const
{
    const auto found = std::ranges::lower_bound(m_Sprites, name, std::less(), &AtlasSprite::name);
    return found != m_Sprites.end() && found->name == name ? &*found : nullptr;
}

Rect Atlas::UvOf(const AtlasSprite& sprite) const
{
    const Vec2 whole = m_Texture->Size();
    return {Vec2(sprite.x, m_Texture->Height() - sprite.y - sprite.height) / whole,
            Vec2(sprite.width, sprite.height) / whole};
}

void Atlas::OnLoaded()
{
    std::ranges::sort(m_Sprites, {}, &AtlasSprite::name);
}

}  // namespace kits
