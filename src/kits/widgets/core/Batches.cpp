/*
 * Collects a panel's widgets each frame and merges them into few draws. End sorts the items and
 * compares them with those last built; only a difference leads to new batches, and Draw then
 * submits whatever was built last.
 */
#include "kits/widgets/core/Batches.h"

#include "engine/core/Sorting.h"

namespace kits {
namespace {

bool DrawAlike(const WidgetGeometry& a, const WidgetGeometry& b)
{
    return a.texture == b.texture && a.shader == b.shader && a.repeatsTexture == b.repeatsTexture;
}

}  // namespace

void Batches::End()
{
    // The sort must keep equal depths in the order they were added, which is that of the
    // hierarchy.
    InsertionSort(m_Items, &Item::depth);
    if (m_Items == m_Built)
        return;
    m_Built.swap(m_Items);
    ++m_BuildCount;
    m_Count = 0;
    for (const Item& item : m_Built)
        Append(item);
    // Spare batches keep their vertex memory for later but let go of their textures.
    for (WidgetGeometry& unused : std::span(m_Batches).subspan(m_Count))
        unused.texture = nullptr;
}

void Batches::Draw(Painter& painter, Batch2D pose) const
{
    for (const WidgetGeometry& batch : std::span(m_Batches).first(m_Count)) {
        pose.vertices = batch.vertices;
        pose.texture = batch.texture.Get();
        pose.shader = batch.shader;
        pose.repeatsTexture = batch.repeatsTexture;
        painter.Draw(pose);
    }
}

void Batches::Append(const Item& item)
{
    WidgetGeometry& batch = BatchFor(*item.geometry, MapRect(item.geometry->bounds, item.toPanel));
    for (const Vertex2D& vertex : item.geometry->vertices)
        batch.vertices.push_back({MultiplyPoint(item.toPanel, vertex.position), vertex.uv, item.tint * vertex.color});
}

// A widget may join an earlier batch as long as it overlaps nothing that is drawn after that one.
WidgetGeometry& Batches::BatchFor(const WidgetGeometry& geometry, const Rect& bounds)
{
    // The search goes from the last batch back. With batches A and B, a widget that draws like A
    // joins it only if it lies clear of B's bounds; otherwise B would cover it.
    for (WidgetGeometry& batch : std::span(m_Batches).first(m_Count) | std::views::reverse) {
        if (DrawAlike(batch, geometry)) {
            batch.bounds = UnionOf(batch.bounds, bounds);
            return batch;
        }
        if (batch.bounds.Overlaps(bounds))
            break;
    }

    if (m_Count == m_Batches.size())
        m_Batches.emplace_back();
    WidgetGeometry& batch = m_Batches[m_Count++];
    batch.vertices.clear();
    batch.texture = geometry.texture;
    batch.shader = geometry.shader;
    batch.repeatsTexture = geometry.repeatsTexture;
    batch.bounds = bounds;
    return batch;
}

}  // namespace kits
