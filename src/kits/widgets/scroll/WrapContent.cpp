/*
 * Reuses a fixed set of children as an endless list by shifting them whole ring lengths as the
 * view's window passes over them. StartWrapping finds the view, lines the children up and
 * subscribes to the panel's clip moves, each of which then runs Wrap. Wrap also tells the view
 * whether to hold its content within the panel, depending on whether an end of the index range is
 * near.
 */
#include "kits/widgets/scroll/WrapContent.h"

#include "engine/core/Sorting.h"
#include "kits/widgets/input/Pointer.h"
#include "kits/widgets/scroll/ScrollCore.h"

namespace kits {
namespace {

int AxisOf(const ScrollCore& view)
{
    return view.movement == ScrollCore::Movement::Horizontal ? 0 : 1;
}

bool IsPressed(const Transform& item)
{
    const Ref<SceneObject>& pressed = Pointer::Current().Pressed();
    return pressed && pressed->GetTransform().IsChildOf(item);
}

}  // namespace

DESCRIBE(WrapContent)
{
    FIELD(m_ItemSize);
    FIELD(m_CullsContent);
    FIELD(m_MinIndex);
    FIELD(m_MaxIndex);
}

void WrapContent::Wrap()
{
    // Children that are gone shorten the ring, which is measured from the count below.
    std::erase(m_Children, nullptr);
    if (!m_View || m_Children.empty() || m_ItemSize <= 0)
        return;
    const int axis = AxisOf(*m_View);
    // The window in this object's own space, where the children's positions can be compared with
    // it.
    const Rect window =
        MapRect(m_View->GetPanel().LocalRect(), RelativeMatrix(&m_View->GetTransform(), &GetTransform()));
    const auto itemSize = static_cast<float>(m_ItemSize);
    const float ring = itemSize * static_cast<float>(m_Children.size());

    bool hasReachedEnd = false;
    for (size_t i = 0; i < m_Children.size(); ++i) {
        Transform& child = *m_Children[i];
        Vec3 position = child.LocalPosition();
        // Brings the child within half a ring of the window's center. With five items of 100 and
        // the center at 0, a child at 300 is 0.6 rings away, which rounds to 1, and goes to -200.
        const float wrapped = position[axis] - ring * Round((position[axis] - window.Center()[axis]) / ring);
        // Counts a refused move too: the child stays where it is, but the view learns that the
        // list ends here.
        hasReachedEnd |= !IsInIndexRange(wrapped);
        if (wrapped != position[axis] && IsInIndexRange(wrapped)) {
            position[axis] = wrapped;
            child.SetLocalPosition(position);
        }
        // A pressed item is left as it is, since deactivating a DragScrollView releases its view
        // and would end the drag.
        if (m_CullsContent && !IsPressed(child))
            child.GetObject().SetActive(std::abs(position[axis] - window.Center()[axis]) <
                                        window.Size()[axis] / 2 + itemSize);
    }
    m_View->restrictWithinPanel = hasReachedEnd;
    m_View->InvalidateBounds();
}

void WrapContent::StartWrapping()
{
    m_View = GetComponentInParents<ScrollCore>();
    if (!m_View)
        return;
    if (m_MinIndex == m_MaxIndex && m_View->dragEffect == ScrollCore::DragEffect::MomentumAndSpring)
        m_View->dragEffect = ScrollCore::DragEffect::Momentum;
    LineUp(AxisOf(*m_View));
    Wrap();

    Event<>& moved = m_View->GetPanel().ClipMoved;
    // Removed first, so that calling StartWrapping again leaves one subscription.
    moved.Unsubscribe(this, &WrapContent::OnClipMoved);
    moved.Subscribe(this, &WrapContent::OnClipMoved);
}

void WrapContent::LineUp(int axis)
{
    // Columns run downward, toward negative y, so their indices are 0, -1, -2 and so on.
    const float direction = axis == 0 ? 1 : -1;
    m_Children = GetTransform().Children().Snapshot();
    InsertionSort(m_Children, [&](const Ref<Transform>& child) { return child->LocalPosition()[axis] * direction; });
    Vec3 position = kZero;
    for (const Ref<Transform>& child : m_Children) {
        child->SetLocalPosition(position);
        position[axis] += direction * static_cast<float>(m_ItemSize);
    }
}

bool WrapContent::IsInIndexRange(float position) const
{
    const int index = RoundToInt(position / static_cast<float>(m_ItemSize));
    return m_MinIndex == m_MaxIndex || (index >= m_MinIndex && index <= m_MaxIndex);
}

}  // namespace kits
