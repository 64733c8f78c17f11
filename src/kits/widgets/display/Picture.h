#pragma once

#include "kits/widgets/display/Graphic.h"

namespace kits {

// Shows a texture, or nothing while it has none. A UV rectangle that reaches beyond 0..1 tiles it.
class Picture : public Graphic {
    TYPE(Picture, Graphic);

public:
    const Ref<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(const Ref<Texture>& texture) { Change(m_Texture, texture); }
    const Rect& UvRect() const { return m_UvRect; }
    void SetUvRect(const Rect& rect) { Change(m_UvRect, rect); }

private:
    std::optional<Source> GetSource() const override;
    bool IsOutOfDate() const override { return TextureSize() != m_SizeWhenBuilt; }
    void Build(WidgetGeometry& geometry) override;
    Vec2 TextureSize() const { return m_Texture ? m_Texture->Size() : Vec2(0); }

    Ref<Texture> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
    Vec2 m_SizeWhenBuilt{0};
};

// A plain rectangle in the widget's colour or gradient: a backdrop, a veil, a rule.
class Solid : public Graphic {
    TYPE(Solid, Graphic);

private:
    std::optional<Source> GetSource() const override { return Source(); }
};

}  // namespace kits
