#pragma once

#include "Prelude.h"

#include <map>

namespace grumm {

// For authors: a heat map of places on a layer, such as where players died. It draws a cube for each occupied cell.
class TrackLayerMetricVisualiser : public Component {
    TYPE(TrackLayerMetricVisualiser, Component);

public:
    using Cell = std::array<int, 3>;  // a position in cell sizes, rounded

    // In its own space. They replace the earlier ones.
    void SetPositions(std::span<const Vec3> points, float cellSize);
    std::vector<Vec3>& GetOrCreateDataPoint(Vec3 point);
    const std::vector<Vec3>& AllEntries() const { return m_AllEntries; }
    void DrawGizmos();

    Color voxelColorCold = Color::Yellow();
    Color voxelColorHot = Color::Red();
    float alpha = 0.5f;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    std::map<Cell, std::vector<Vec3>> m_Cells;
    std::vector<Vec3> m_AllEntries;
    float m_CellSize = 1;
};

}  // namespace grumm
