/*
 * Sizes widgets, caches their geometry and measures the box around a tree of them. Setters only
 * mark a widget as changed; Geometry() rebuilds the vertices when next asked and gives them a
 * fresh version. An axis without a size of its own takes it from ContentSize(), and LocalRect()
 * lays the result around the pivot for drawing, anchoring and measuring alike.
 */
#include "kits/widgets/core/Widget.h"

#include "kits/widgets/core/Panel.h"

namespace kits {
namespace {

Static<uint32_t> s_LastVersion;

Rect BoundsOf(std::span<const Vertex2D> vertices)
{
    Vec2 min(kInfinity), max(-kInfinity);
    for (const Vertex2D& vertex : vertices) {
        min = glm::min(min, Vec2(vertex.position));
        max = glm::max(max, Vec2(vertex.position));
    }
    // Without vertices the limits are still infinite, so an empty rectangle stands in.
    return vertices.empty() ? Rect() : Rect::FromMinMax(min, max);
}

class BoundsSearch {
public:
    explicit BoundsSearch(Inactive inactive) : m_Inactive(inactive) {}

    // `matrix` leads from the space of `at` to the space of the result. The start is entered here
    // and not by AddChild(), so its own active state and clipping don't count.
    void AddContent(const Transform& at, const Mat4& matrix)
    {
        if (const Ref<Widget> widget = at.GetComponent<Widget>(); widget && widget->IsEnabled())
            Add(widget->LocalRect(), matrix);
        for (const Transform& child : at.Children()) {
            if (m_Inactive == Inactive::Include || child.GetObject().IsActiveSelf())
                AddChild(child, matrix * LocalMatrix(child));
        }
    }

    const std::optional<Rect>& Found() const { return m_Found; }

private:
    void AddChild(const Transform& child, const Mat4& matrix)
    {
        if (const Ref<Panel> panel = child.GetComponent<Panel>(); panel && panel->Clips())
            Add(panel->LocalRect(), matrix);
        else
            AddContent(child, matrix);
    }

    void Add(const Rect& rect, const Mat4& matrix)
    {
        // A widget without any size would stretch the box to its origin. One that has a size on a
        // single axis still counts.
        if (rect.Size() == Vec2(0))
            return;
        const Rect mapped = MapRect(rect, matrix);
        m_Found = m_Found ? UnionOf(*m_Found, mapped) : mapped;
    }

    Inactive m_Inactive;
    std::optional<Rect> m_Found;
};

}  // namespace

void WidgetGeometry::AddQuad(const Rect& rect, const Rect& uv, Color bottom, Color top)
{
    vertices.push_back({{rect.x, rect.y, 0}, {uv.x, uv.y}, bottom});
    vertices.push_back({{rect.x, rect.YMax(), 0}, {uv.x, uv.YMax()}, top});
    vertices.push_back({{rect.XMax(), rect.YMax(), 0}, {uv.XMax(), uv.YMax()}, top});
    vertices.push_back({{rect.XMax(), rect.y, 0}, {uv.XMax(), uv.y}, bottom});
}

DESCRIBE(Widget)
{
    FIELD(m_Size);
    FIELD(m_Pivot);
    FIELD(m_Color);
    FIELD(m_HasGradient);
    FIELD(m_GradientTop);
    FIELD(m_GradientBottom);
    FIELD(m_DrawRegion);
}

Vec2 Widget::Size() const
{
    const Vec2 given = GivenSize();
    if (given.x > 0 && given.y > 0)
        return given;
    // The content is asked only when an axis is open: a given (100, 0) with a content of (100,
    // 39.6) becomes (100, 40).
    const Vec2 content = glm::round(ContentSize(given));
    return {given.x > 0 ? given.x : content.x, given.y > 0 ? given.y : content.y};
}

void Widget::SetSize(int width, int height)
{
    SetWidth(width);
    SetHeight(height);
}

void Widget::SetColor(Color color)
{
    // The alpha is set first, so that Change() sees a difference only in the colour itself. A fade
    // thus costs no new build, as the geometry holds no alpha.
    m_Color.a = color.a;
    Change(m_Color, color);
}

Rect Widget::LocalRect() const
{
    const Vec2 size = Size();
    return {-PivotOffset(m_Pivot) * size, size};
}

int Widget::Depth() const
{
    // A widget on a panel's own object starts at 0, for its depth counts within that panel.
    if (OwnDepth() || GetComponent<Panel>())
        return OwnDepth().value_or(0);
    const Widget* above = NearestAbove<Widget>(*this);
    // Depth is inherited only from a widget in the same panel, since depths in different panels
    // don't compare.
    return above && above->GetComponentInParents<Panel>() == GetComponentInParents<Panel>() ? above->Depth() : 0;
}

const WidgetGeometry& Widget::Geometry()
{
    // The mark is cleared before the build, so that a change made while building leads to another
    // one.
    if (std::exchange(m_HasChanged, false) || IsOutOfDate()) {
        m_Geometry.vertices.clear();
        Build(m_Geometry);
        m_Geometry.bounds = BoundsOf(m_Geometry.vertices);
        m_Geometry.version = ++*s_LastVersion;
    }
    return m_Geometry;
}

Rect Widget::DrawnRect() const
{
    const Rect rect = LocalRect();
    return {rect.Min() + rect.Size() * m_DrawRegion.Min(), rect.Size() * m_DrawRegion.Size()};
}

Color Widget::GradientAt(float height) const
{
    return m_HasGradient ? Lerp(m_GradientBottom, m_GradientTop, height) : Color::White();
}

void Widget::Place(int axis, const Span& span)
{
    // The slack keeps a span of exactly half a unit from flickering between two sizes.
    if (span.min && span.max)
        SetExtent(axis, RoundToInt(*span.max - *span.min + 0.01f));
    // Done after the resize, because LocalRect() must already have the new size.
    MoveTo(axis, span, LocalRect());
}

void Widget::SetExtent(int axis, int extent)
{
    // A stored 0 would mean that the axis follows its content, so a size that is set stops at 1.
    const auto wanted = static_cast<float>(std::max(extent, 1));
    if (std::exchange(m_Size[axis], wanted) == wanted)
        return;
    MarkChanged();
    FitTouchBox();
}

Bounds WidgetBounds(const Transform& relativeTo, const Transform& content, Inactive inactive)
{
    const Mat4 matrix = RelativeMatrix(&content, &relativeTo);
    BoundsSearch search(inactive);
    search.AddContent(content, matrix);
    // With nothing found, an empty rectangle is mapped, which leaves the point where the content's
    // origin lies.
    const Rect rect = search.Found().value_or(MapRect({}, matrix));
    return {Vec3(rect.Center(), 0), Vec3(rect.Size(), 0)};
}

}  // namespace kits
