#pragma once

#include "kits/widgets/layout/Arranger.h"

namespace kits {

// Puts the origins of its children on a lattice, to the right and downwards, whatever their sizes.
class Grid : public Arranger {
    TYPE(Grid, Arranger);

public:
    ENUM(Arrangement, Horizontal, Vertical);

    Arrangement GetArrangement() const { return m_Arrangement; }
    void SetArrangement(Arrangement arrangement) { m_Arrangement = arrangement; }
    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 size) { m_CellSize = size; }
    // 0 for all in one line.
    int MaxPerLine() const { return m_MaxPerLine; }
    void SetMaxPerLine(int count) { m_MaxPerLine = count; }

private:
    void Arrange(std::span<Transform* const> children) override;

    Arrangement m_Arrangement = Arrangement::Horizontal;
    Vec2 m_CellSize{100};
    int m_MaxPerLine = 0;
};

}  // namespace kits
