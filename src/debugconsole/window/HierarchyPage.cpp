/*
 * Draws the scene as a folding tree, with the details of the last chosen object above it. The top
 * level is a snapshot taken on opening or refreshing, while children are read anew in each pass.
 * One vector, indexed by depth, holds the single unfolded node of each level, and DrawLevel goes
 * deeper only through those nodes.
 */
#include "debugconsole/window/HierarchyPage.h"

#include "debugconsole/window/ConsoleWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

Rect HierarchyPage::Open(const Rect& present, Vec2 screen)
{
    // Cleared before the refresh, so a newly opened page has nothing unfolded, whereas the Refresh
    // button drops only the top entry.
    m_HierarchySelection.clear();
    HierarchyRefresh();
    return {present.Min(), screen * 0.75f};
}

void HierarchyPage::HierarchyRefresh()
{
    m_ScrollPos = 0;
    if (!m_HierarchySelection.empty())
        m_HierarchySelection.front() = nullptr;
    m_SelectedTransfrom = nullptr;
    m_RootTransformList = World::TopObjects().Snapshot();
    // Objects switched off later stay in the list, drawn in red, until the next refresh.
    std::erase_if(m_RootTransformList, [](const Ref<Transform>& root) { return !root->GetObject().IsActiveSelf(); });
}

void HierarchyPage::Draw(Gui& gui)
{
    gui.Row(2, [&] {
        if (gui.Button("Refresh", {0, kLargeButtonHeight}))
            HierarchyRefresh();
        gui.Toggle("Local Transform", m_HierarchyTransformLocal, {0, kButtonHeight});
    });
    if (m_SelectedTransfrom)
        DrawDetails(gui, *m_SelectedTransfrom);
    Separator(gui);
    gui.ScrollView(m_ScrollPos, 0, [&] { DrawLevel(gui, m_RootTransformList, 0); });
}

void HierarchyPage::DrawDetails(Gui& gui, Transform& node)
{
    bool active = node.GetObject().IsActiveSelf();
    const bool flipped = gui.Toggle(node.Name(), active);
    if (m_HierarchyTransformLocal) {
        gui.Label(Format("  localPos {0:f3}", node.LocalPosition()));
        gui.Label(Format("  localRot {0:f3}", node.LocalEulerAngles()));
    } else {
        gui.Label(Format("  WorldPos {0:f3}", node.Position()));
        gui.Label(Format("  WorldRot {0:f3}", node.EulerAngles()));
    }
    gui.Label(Format("  localScale    {0:f3}", node.LocalScale()));
    DrawTexture(gui, node);
    // Applied last, once all that reads the node has been drawn.
    if (flipped)
        node.GetObject().SetActive(active);
}

void HierarchyPage::DrawTexture(Gui& gui, const Transform& node)
{
    constexpr float kSize = 100;
    const Ref<MeshRenderer> renderer = node.GetComponent<MeshRenderer>();
    if (renderer && renderer->SharedMaterial())
        gui.ImageAt({m_Window.WindowRect().width - kSize, 80, kSize, kSize}, renderer->SharedMaterial()->MainTexture());
}

void HierarchyPage::DrawLevel(Gui& gui, const std::vector<Ref<Transform>>& nodes, std::size_t depth)
{
    // Makes the index valid for DrawNode. It never shrinks, so deeper choices outlast the folding
    // of a node above them.
    m_HierarchySelection.resize(std::max(m_HierarchySelection.size(), depth + 1));
    for (const Ref<Transform>& node : nodes) {
        if (node && DrawNode(gui, node, depth))
            gui.Indented(20, [&] { DrawLevel(gui, node->Children().Snapshot(), depth + 1); });
    }
    gui.SetTextColor(Color::White());
}

// True when the node is unfolded.
bool HierarchyPage::DrawNode(Gui& gui, const Ref<Transform>& node, std::size_t depth)
{
    bool selected = m_HierarchySelection[depth] == node;
    gui.SetTextColor(node->GetObject().IsActiveSelf() ? Color::White() : Color::Red());
    if (gui.Toggle(node->Name(), selected, {0, kButtonHeight})) {
        // Choosing a sibling overwrites the entry and so folds the other node. Folding a node
        // leaves its details on show.
        m_HierarchySelection[depth] = selected ? node : nullptr;
        if (selected)
            m_SelectedTransfrom = node;
    }
    return selected;
}

}  // namespace grumm
