#pragma once

#include "kits/widgets/core/Space.h"

namespace kits {

// What grids and tables have in common: they place their object's children, in their first frame and when told to.
class Arranger : public Component {
    TYPE(Arranger, Component);

public:
    ENUM(Sorting, None, ByName);

    void Reposition();
    // Late in this frame, and again in the next, when what was destroyed meanwhile is gone. It waits while inactive.
    void RepositionLater() { m_PassesDue = 2; }

    void SetSorting(Sorting sorting) { m_Sorting = sorting; }
    // The point of the whole arrangement that lies at the origin.
    void SetPivot(Pivot pivot) { m_Pivot = pivot; }

protected:
    virtual void Arrange(std::span<Transform* const> children) = 0;
    // How far to move a block of this size that hangs from the origin by its top left corner.
    Vec2 PivotShift(Vec2 size) const;
    static void Place(Transform& child, Vec2 position);

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    Sorting m_Sorting = Sorting::None;
    bool m_SkipsInactive = true;
    Pivot m_Pivot = Pivot::TopLeft;
    int m_PassesDue = 0;
};

}  // namespace kits
