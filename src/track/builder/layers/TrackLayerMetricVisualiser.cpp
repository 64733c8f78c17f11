/*
 * Sorts points into cubic cells and, while the component is active, draws a wire box for each
 * cell, coloured by how many points it holds.
 */
#include "track/builder/layers/TrackLayerMetricVisualiser.h"

#include "engine/render/DebugLines.h"

namespace grumm {

DESCRIBE(TrackLayerMetricVisualiser)
{
    FIELD(voxelColorCold);
    FIELD(voxelColorHot);
    FIELD(alpha);
}

void TrackLayerMetricVisualiser::SetPositions(std::span<const Vec3> points, float cellSize)
{
    m_Cells.clear();
    // Must be set before the loop below, which divides by it to choose each cell.
    m_CellSize = cellSize;
    m_AllEntries.assign(points.begin(), points.end());
    for (const Vec3 point : points)
        GetOrCreateDataPoint(point).push_back(point);
}

std::vector<Vec3>& TrackLayerMetricVisualiser::GetOrCreateDataPoint(Vec3 point)
{
    // With a cell size of 2, an x of 2.9 becomes 1.45 and lands in cell 1, drawn at 2.
    const Vec3 cells = point / m_CellSize;
    return m_Cells[{RoundToInt(cells.x), RoundToInt(cells.y), RoundToInt(cells.z)}];
}

void TrackLayerMetricVisualiser::OnActivated()
{
    DebugLines::Gizmos().Subscribe(this, &TrackLayerMetricVisualiser::DrawGizmos);
}

void TrackLayerMetricVisualiser::OnDeactivated()
{
    DebugLines::Gizmos().Unsubscribe(this, &TrackLayerMetricVisualiser::DrawGizmos);
}

void TrackLayerMetricVisualiser::DrawGizmos()
{
    for (const auto& [cell, points] : m_Cells) {
        // A single point gives 0, the cold colour; 3 points in one of 4 cells give 0.5.
        const float heat = (static_cast<float>(points.size()) - 1) / static_cast<float>(m_Cells.size());
        Color color = Lerp(voxelColorCold, voxelColorHot, heat);
        color.a = alpha;
        const Bounds cube(Vec3(cell[0], cell[1], cell[2]) * m_CellSize, Vec3(m_CellSize));
        DebugLines::WireBox(cube, GetTransform().LocalToWorld(), color);
    }
}

}  // namespace grumm
