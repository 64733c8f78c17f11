#pragma once

#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// Browses the live scene: shows an object's pose and switches it on and off.
class HierarchyPage : public ConsolePage {
public:
    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override;
    void Draw(Gui& gui) override;

    // Collects the active objects at the top of the scene, and drops the selection at the top. What was unfolded below
    // it unfolds again once the same object is chosen at the top.
    void HierarchyRefresh();

private:
    void DrawDetails(Gui& gui, Transform& node);
    void DrawTexture(Gui& gui, const Transform& node);
    void DrawLevel(Gui& gui, const std::vector<Ref<Transform>>& nodes, std::size_t depth);
    bool DrawNode(Gui& gui, const Ref<Transform>& node, std::size_t depth);

    std::vector<Ref<Transform>> m_RootTransformList;
    std::vector<Ref<Transform>> m_HierarchySelection;  // the node that is unfolded at each depth
    Ref<Transform> m_SelectedTransfrom;
    bool m_HierarchyTransformLocal = true;
};

}  // namespace grumm
