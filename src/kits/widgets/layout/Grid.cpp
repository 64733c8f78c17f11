/*
 * Turns each child's index into a step along a line and a line number, and places the child at
 * those multiples of the cell size.
 */
#include "kits/widgets/layout/Grid.h"

namespace kits {

DESCRIBE(Grid)
{
    FIELD(m_Arrangement);
    FIELD(m_CellSize);
    FIELD(m_MaxPerLine);
}

void Grid::Arrange(std::span<Transform* const> children)
{
    const int count = static_cast<int>(children.size());
    const int perLine = m_MaxPerLine > 0 ? std::min(m_MaxPerLine, count) : count;
    const auto offsetOf = [this](int along, int line) {
        return m_CellSize * (m_Arrangement == Arrangement::Horizontal ? Vec2(along, line) : Vec2(line, along));
    };
    // The block is measured between origins: 5 children with 3 per line span 2 by 1 cells, not 3
    // by 2.
    const Vec2 shift = PivotShift(offsetOf(perLine - 1, (count - 1) / perLine));
    for (int i = 0; i < count; ++i)
        Place(*children[i], shift + offsetOf(i % perLine, i / perLine) * Vec2(1, -1));
}

}  // namespace kits
