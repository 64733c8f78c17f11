/*
 * Lays out children in two passes. The first measures what each child covers and widens its column
 * and row to fit; the second walks the cells from the top left and aligns each child in its own.
 * Both passes use the same index arithmetic, so footprints, widths and heights stay matched to the
 * children.
 */
#include "kits/widgets/layout/Table.h"

#include "engine/core/Scratch.h"
#include "kits/widgets/core/Widget.h"

namespace kits {
namespace {

// What a child's widgets cover, from its own origin and at its own scale.
Rect FootprintOf(const Transform& child)
{
    const Bounds bounds = WidgetBounds(child);
    return MapRect({Vec2(bounds.Min()), Vec2(bounds.Size())}, ComposeMatrix(kZero, kNoRotation, child.LocalScale()));
}

float Sum(std::span<const float> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0f);
}

}  // namespace

DESCRIBE(Table)
{
    FIELD(m_Columns);
    FIELD(m_Padding);
    FIELD(m_CellAlignment);
}

void Table::Arrange(std::span<Transform* const> children)
{
    const size_t columns = m_Columns > 0 ? std::min<size_t>(m_Columns, children.size()) : children.size();
    Scratch<Rect> footprints;
    Scratch<float> widths, heights;
    widths.resize(columns);
    // Rounds up: 7 children in 3 columns need 3 rows. An empty list would wrap around here, but
    // Reposition never passes one.
    heights.resize((children.size() - 1) / columns + 1);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 padded = footprints.emplace_back(FootprintOf(*children[i])).Size() + m_Padding * 2.0f;
        widths[i % columns] = std::max(widths[i % columns], padded.x);
        heights[i / columns] = std::max(heights[i / columns], padded.y);
    }

    const Vec2 topLeft = PivotShift({Sum(widths), Sum(heights)});
    Vec2 corner = topLeft;  // the bottom left of the cell
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 cell(widths[i % columns], heights[i / columns]);
        // Each new row starts at the left again and drops by its own height, because the corner is
        // the bottom of the cell while rows run downwards.
        if (i % columns == 0)
            corner = {topLeft.x, corner.y - cell.y};
        const Vec2 slack = cell - m_Padding * 2.0f - footprints[i].Size();
        // Subtracting the minimum allows for origins that are not at the bottom left. In a cell
        // 100 wide with padding 10, a centred footprint from -30 to 30 puts its origin at 10 + 10
        // + 30 = 50.
        Place(*children[i], corner + m_Padding + slack * PivotOffset(m_CellAlignment) - footprints[i].Min());
        corner.x += cell.x;
    }
}

}  // namespace kits
