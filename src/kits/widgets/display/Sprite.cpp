/*
 * Looks up a named picture in an atlas, loading the default atlas on first need, and converts its
 * size and borders to units for Graphic to draw.
 */
#include "kits/widgets/display/Sprite.h"

#include "engine/assets/Resources.h"

namespace kits {

DESCRIBE(Sprite)
{
    FIELD(m_Atlas);
    NAMED_FIELD(m_Sprite, "sprite");
    METHOD(SetSpriteName);
}

const Ref<Atlas>& Sprite::GetAtlas() const
{
    if (!m_Atlas)
        m_Atlas = Resources::Load<Atlas>(Atlas::kDefaultPath);
    return m_Atlas;
}

std::optional<Graphic::Source> Sprite::GetSource() const
{
    // GetAtlas() fills m_Atlas, which the code after it then uses directly.
    const AtlasSprite* sprite = GetAtlas() ? m_Atlas->Find(m_Sprite) : nullptr;
    if (!sprite || !m_Atlas->TextureOf(*sprite))
        return std::nullopt;
    // x and w are the low borders, z and y the high ones.
    const Vec4 border = sprite->border / m_Atlas->PixelsPerUnit();
    return Source{.texture = m_Atlas->TextureOf(*sprite),
                  .uv = m_Atlas->UvOf(*sprite),
                  .size = Vec2(sprite->width, sprite->height) / m_Atlas->PixelsPerUnit(),
                  .lowBorder = {border.x, border.w},
                  .highBorder = {border.z, border.y}};
}

}  // namespace kits
