#pragma once

#include "kits/widgets/layout/Arranger.h"

namespace kits {

// Puts its children in rows and columns that are as large as the widgets in them, with padding on every side of each.
class Table : public Arranger {
    TYPE(Table, Arranger);

public:
    // 0 for all in one row.
    int Columns() const { return m_Columns; }
    void SetColumns(int columns) { m_Columns = columns; }
    Vec2 Padding() const { return m_Padding; }
    void SetPadding(Vec2 padding) { m_Padding = padding; }

private:
    void Arrange(std::span<Transform* const> children) override;

    int m_Columns = 0;
    Vec2 m_Padding{0};
    Pivot m_CellAlignment = Pivot::Center;
};

}  // namespace kits
