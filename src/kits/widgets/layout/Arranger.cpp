/*
 * Gathers the children worth placing, sorts them if asked, and hands them to the derived class's
 * Arrange, which positions them through PivotShift and Place. A pass runs in the first frame, on a
 * direct call, and in the late frames counted by m_PassesDue.
 */
#include "kits/widgets/layout/Arranger.h"

#include "engine/core/Scratch.h"
#include "engine/core/Sorting.h"

namespace kits {

DESCRIBE(Arranger)
{
    FIELD(m_Sorting);
    FIELD(m_SkipsInactive);
    FIELD(m_Pivot);
    METHOD(Reposition);
    METHOD(RepositionLater);
    ORDER(-100);
}

void Arranger::Reposition()
{
    Scratch<Transform*> children;
    for (Transform& child : GetTransform().Children()) {
        if (!m_SkipsInactive || child.GetObject().IsActiveSelf())
            children.push_back(&child);
    }
    if (m_Sorting == Sorting::ByName)
        InsertionSort(children, [](const Transform* child) { return std::string_view(child->Name()); });
    // Grid and Table divide by a number taken from the count of children, so Arrange must not get
    // an empty list.
    if (!children.empty())
        Arrange(children);
}

Vec2 Arranger::PivotShift(Vec2 size) const
{
    // With the pivot in the centre, a block of 200 by 100 moves by (-100, 50).
    return (Vec2(0, 1) - PivotOffset(m_Pivot)) * size;
}

void Arranger::Place(Transform& child, Vec2 position)
{
    if (Vec2(child.LocalPosition()) != position)
        child.SetLocalPosition(Vec3(position, child.LocalPosition().z));
}

void Arranger::OnFirstFrame()
{
    Reposition();
}

void Arranger::OnLateFrame()
{
    if (m_PassesDue == 0)
        return;
    --m_PassesDue;
    Reposition();
}

}  // namespace kits
