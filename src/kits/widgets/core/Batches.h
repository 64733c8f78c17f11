#pragma once

#include "kits/widgets/core/Widget.h"

namespace kits {

// The quads of one panel, in as few draws as their order allows. They are kept until a widget changes.
class Batches {
public:
    // One widget as it is to be drawn.
    struct Item {
        const WidgetGeometry* geometry;
        uint32_t version;
        int depth;
        Mat4 toPanel;
        Color tint;

        bool operator==(const Item&) const = default;
    };

    // A frame's items come in the order of the hierarchy.
    void Begin() { m_Items.clear(); }
    void Add(const Item& item) { m_Items.push_back(item); }
    void End();

    // `pose` gives the transform and the clip.
    void Draw(Painter& painter, Batch2D pose) const;

    int BuildCount() const { return m_BuildCount; }

private:
    void Append(const Item& item);
    WidgetGeometry& BatchFor(const WidgetGeometry& geometry, const Rect& bounds);

    std::vector<Item> m_Items;
    std::vector<Item> m_Built;
    std::vector<WidgetGeometry> m_Batches;  // those beyond the count only keep their memory
    size_t m_Count = 0;
    int m_BuildCount = 0;
};

}  // namespace kits
