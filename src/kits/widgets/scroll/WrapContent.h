#pragma once

#include "Prelude.h"

namespace kits {

class ScrollCore;

// Makes an endless ring of its object's children, in a scroll view that moves along one axis: a child that is scrolled
// far out on one side comes back on the other.
class WrapContent : public Component {
    TYPE(WrapContent, Component);

public:
    int ItemSize() const { return m_ItemSize; }
    void SetItemSize(int size) { m_ItemSize = size; }

    // Moves the children that are out of range, and hides those out of sight when it culls.
    virtual void Wrap();

protected:
    // Lines the children up in the order in which they lie, wraps, and does so again whenever the view moves.
    void StartWrapping();
    void OnFirstFrame() override { StartWrapping(); }

    std::vector<Ref<Transform>> m_Children;

private:
    void LineUp(int axis);
    bool IsInIndexRange(float position) const;
    void OnClipMoved() { Wrap(); }

    int m_ItemSize = 100;
    bool m_CullsContent = false;
    // Places, in items from the origin, beyond which no child is moved. Equal for no limit.
    int m_MinIndex = 0;
    int m_MaxIndex = 0;
    Ref<ScrollCore> m_View;
};

}  // namespace kits
