/*
 * Supplies Graphic with a part of a texture and its size, and remembers the texture's size to
 * notice when it changes.
 */
#include "kits/widgets/display/Picture.h"

namespace kits {

DESCRIBE(Picture)
{
    FIELD(m_Texture);
    FIELD(m_UvRect);
}

DESCRIBE(Solid) {}

std::optional<Graphic::Source> Picture::GetSource() const
{
    if (!m_Texture)
        return std::nullopt;
    const Rect whole(0, 0, 1, 1);
    // A UV width of 2 on a 64-wide texture gives a size of 128 and repeats.
    return Source{.texture = m_Texture,
                  .uv = m_UvRect,
                  .size = TextureSize() * glm::abs(m_UvRect.Size()),
                  .repeats = UnionOf(m_UvRect, whole) != whole};
}

void Picture::Build(WidgetGeometry& geometry)
{
    m_SizeWhenBuilt = TextureSize();
    Graphic::Build(geometry);
}

}  // namespace kits
