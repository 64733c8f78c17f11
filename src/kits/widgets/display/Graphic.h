#pragma once

#include "kits/widgets/core/Widget.h"

namespace kits {

// What sprites and pictures have in common: a part of a texture, stretched over the widget. Its borders keep their
// size, and a fill below 1 shows only that much of it. With only a width or a height given, the other keeps the
// proportions.
class Graphic : public Widget {
    TYPE(Graphic, Widget);

public:
    // From the left, from the bottom, or clockwise from the top; the other way round when inverted.
    ENUM(Fill, None, Horizontal, Vertical, Radial);
    ENUM(Flip, None, Horizontal, Vertical, Both);

    Fill GetFill() const { return m_Fill; }
    void SetFill(Fill fill) { Change(m_Fill, fill); }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { Change(m_FillAmount, Clamp01(amount)); }
    void SetFillInverted(bool inverted) { Change(m_IsFillInverted, inverted); }

    Flip GetFlip() const { return m_Flip; }
    void SetFlip(Flip flip) { Change(m_Flip, flip); }
    // UI, UIGrey or UIAdditive.
    Shader GetShader() const { return m_Shader; }
    void SetShader(Shader shader) { Change(m_Shader, shader); }

protected:
    struct Source {
        Ref<Texture> texture;  // empty is white
        Rect uv{0, 0, 1, 1};
        Vec2 size{0};  // in units, as are the borders
        Vec2 lowBorder{0};
        Vec2 highBorder{0};
        bool repeats = false;
    };

    // Nothing when there is nothing to draw.
    virtual std::optional<Source> GetSource() const = 0;
    void Build(WidgetGeometry& geometry) override;

private:
    Vec2 ContentSize(Vec2 given) const final;

    Source Flipped(Source source) const;
    Rect FittedRect(Vec2 size) const;
    Rect FilledPart(const Rect& rect) const;
    void AddSlices(WidgetGeometry& geometry, const Source& source, const Rect& rect) const;
    void AddFan(WidgetGeometry& geometry, const Source& source, const Rect& rect) const;

    Fill m_Fill = Fill::None;
    float m_FillAmount = 1;
    bool m_IsFillInverted = false;
    Flip m_Flip = Flip::None;
    Shader m_Shader = Shader::UI;
    bool m_IsSliced = true;
    bool m_KeepsAspect = false;  // drawn as large as fits without being distorted
};

}  // namespace kits
