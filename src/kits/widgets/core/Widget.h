#pragma once

#include "engine/render/Painter.h"
#include "kits/widgets/core/Element.h"

namespace kits {

// What a widget draws: quads in its own space, in its colours but without its alpha.
struct WidgetGeometry {
    std::vector<Vertex2D> vertices;
    Ref<Texture> texture;
    Shader shader = Shader::UI;
    bool repeatsTexture = false;
    Rect bounds;
    uint32_t version = 0;  // no two builds have the same

    void AddQuad(const Rect& rect, const Rect& uv, Color bottom, Color top);
};

// A rectangle of whole units, drawn by the nearest panel at or above it. As it stands it shows nothing, and serves to
// group, fade, anchor or catch touches. A width or height that is left at 0 follows the content: the sprite, the text.
class Widget : public Element {
    TYPE(Widget, Element);

public:
    Vec2 Size() const;
    int Width() const { return static_cast<int>(Size().x); }
    int Height() const { return static_cast<int>(Size().y); }
    // These give it a size of its own, of at least 1.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetExtent(0, width); }
    void SetHeight(int height) { SetExtent(1, height); }

    Pivot GetPivot() const { return m_Pivot; }
    // The object stays where it is, and the rectangle shifts.
    void SetPivot(Pivot pivot) { Change(m_Pivot, pivot); }

    // The colour's alpha is the widget's. Only that is inherited.
    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    float Alpha() const final { return m_Color.a; }
    void SetAlpha(float alpha) final { m_Color.a = Clamp01(alpha); }

    // A blend from top to bottom, which the colour multiplies.
    bool HasGradient() const { return m_HasGradient; }
    void SetHasGradient(bool has) { Change(m_HasGradient, has); }
    Color GradientTop() const { return m_GradientTop; }
    void SetGradientTop(Color color) { Change(m_GradientTop, color); }
    Color GradientBottom() const { return m_GradientBottom; }
    void SetGradientBottom(Color color) { Change(m_GradientBottom, color); }

    // The part of the rectangle that a sprite or picture is drawn in, as fractions of it.
    const Rect& DrawRegion() const { return m_DrawRegion; }
    void SetDrawRegion(const Rect& region) { Change(m_DrawRegion, region); }

    Rect LocalRect() const final;
    int Depth() const final;
    // Whether it is active and not faded out. It may still be clipped.
    bool IsVisible() const { return IsActiveAndEnabled() && FinalAlpha() >= kLeastAlpha; }

    // Built when it is first asked for after a change.
    const WidgetGeometry& Geometry();
    virtual void MarkChanged() { m_HasChanged = true; }

protected:
    // The size for those axes on which `given` is 0.
    virtual Vec2 ContentSize(Vec2 /*given*/) const { return Vec2(0); }
    virtual void Build(WidgetGeometry& /*geometry*/) {}
    // Whether something that no setter hears of calls for a new build.
    virtual bool IsOutOfDate() const { return false; }

    Vec2 GivenSize() const { return glm::round(m_Size); }
    Rect DrawnRect() const;
    // The gradient at a height between 0 and 1; white without one.
    Color GradientAt(float height) const;
    Color OpaqueColor() const { return m_Color.WithAlpha(1); }

    template <class T, class U>
    void Change(T& member, const U& value)
    {
        if (member == value)
            return;
        member = value;
        MarkChanged();
    }

    void OnLoaded() override { MarkChanged(); }

private:
    void Place(int axis, const Span& span) final;
    void SetExtent(int axis, int extent);

    Vec2 m_Size{0};
    Pivot m_Pivot = Pivot::Center;
    Color m_Color = Color::White();
    bool m_HasGradient = false;
    Color m_GradientTop = Color::White();
    Color m_GradientBottom{0.7f, 0.7f, 0.7f};
    Rect m_DrawRegion{0, 0, 1, 1};

    WidgetGeometry m_Geometry;
    bool m_HasChanged = true;
};

// The box around the enabled widgets at and below `content`, in the space of `relativeTo`. A clipping panel below
// `content` counts with its window in the place of what it holds. Without widgets it is the point where `content` lies.
Bounds WidgetBounds(const Transform& relativeTo, const Transform& content, Inactive inactive = Inactive::Skip);
inline Bounds WidgetBounds(const Transform& content, Inactive inactive = Inactive::Skip)
{
    return WidgetBounds(content, content, inactive);
}

}  // namespace kits
