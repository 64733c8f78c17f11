/*
 * Keeps a list of timed points where the object has been and draws a ribbon of quads through them.
 * OnLateFrame drops old points and moves or adds the head; Submit then widens each point sideways
 * to the line of sight. Deactivating clears the list, so a later start does not join up with the
 * old place.
 */
#include "engine/render/effects/TrailRenderer.h"

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

DESCRIBE(TrailRenderer)
{
    ORDER(1000);  // after whatever moves its object late in the frame
    FIELD(m_Time);
    FIELD(m_Width);
    FIELD(m_WidthOverLength);
    FIELD(m_Color);
    FIELD(m_MinVertexDistance);
    METHOD(Clear);
}

void TrailRenderer::OnDeactivated()
{
    Clear();
    Renderer::OnDeactivated();
}

void TrailRenderer::OnLateFrame()
{
    if (m_Time <= 0)
        return Clear();
    const Point head{GetTransform().Position(), Time::PreciseNow()};
    std::erase_if(m_Points, [&](const Point& point) { return head.time - point.time > m_Time; });
    // The last point is a moving head until it is far enough from the one before. At a distance of
    // 0.2, a head 0.15 away is replaced, while one 0.25 away stays and a new head follows it.
    if (m_Points.size() >= 2 && Distance(m_Points.back().position, m_Points.end()[-2].position) < m_MinVertexDistance)
        m_Points.pop_back();
    m_Points.push_back(head);
}

Ref<Material> TrailRenderer::PlainMaterial() const
{
    return Material::Plain(Shader::Transparent);
}

Bounds TrailRenderer::WorldBounds() const
{
    Bounds bounds(GetTransform().Position(), kZero);
    for (const Point& point : m_Points)
        bounds.Encapsulate(point.position);
    bounds.Expand(2 * m_Width);
    return bounds;
}

void TrailRenderer::Submit(DrawList& list)
{
    if (m_Points.size() < 2)
        return;
    const size_t last = m_Points.size() - 1;
    const Vec3 origin = m_Points.back().position;
    const auto corner = [&](size_t index, float side) {
        const Vec3 position = m_Points[index].position;
        // The direction runs between both neighbours, so the quads on either side of a point share
        // its corners and leave no gap. At the ends the point stands in for the missing neighbour;
        // the max also keeps index 0 from wrapping round.
        const Vec3 along =
            m_Points[std::min(index + 1, last)].position - m_Points[std::max<size_t>(index, 1) - 1].position;
        const Vec3 across = Normalized(Cross(along, list.SightTo(position)));
        // Points are stored oldest first, so this turns the order round: of five, index 4 gives 0
        // and index 1 gives 0.75.
        const float u = 1 - float(index) / float(last);
        return DrawList::Corner{position - origin + across * ((side - 0.5f) * m_Width * m_WidthOverLength.Evaluate(u)),
                                {u, side},
                                m_Color.Evaluate(u)};
    };
    list.BeginQuads(MaterialToDraw(0), origin);
    for (size_t i = 0; i < last; ++i)
        list.AddQuad({corner(i, 0), corner(i, 1), corner(i + 1, 1), corner(i + 1, 0)});
}

}  // namespace engine
