/*
 * Shows developers what the track controller is doing, in a large and a small window, and marks
 * the cull distance behind the hero with a gizmo. The windows are drawn late in the frame while
 * they are switched on, and read their values afresh from the controller, its nodes and the hero.
 * The gizmo hangs on its own subscription, so it does not depend on either window being shown.
 */
#include "endless/EndlessOverview.h"

#include "bundles/resman/ResMan.h"
#include "endless/states/EndlessState.h"
#include "engine/gui/Gui.h"
#include "engine/render/DebugLines.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"

namespace grumm {

namespace {

using LayerId = TrackNode::LayerMgrId;

// The order is also a preference: GetBriefTrackInfo describes the first of these layers that a
// node has.
constexpr std::array kListedLayers{LayerId::LaneItem, LayerId::Decoration, LayerId::BaseMesh};
// Limits the queued items only. The nodes ahead that are already built are listed in full.
constexpr int kListedQueueItems = 6;

std::string PrettyLayerAndConfig(const TrackNode& node, LayerId id)
{
    const TrackNodeLayerMgr& slot = node.GetLayerMgr(id);
    // HasLayer is tested before the metadata is followed, and the template before its
    // configuration is read below.
    if (!slot.HasLayer() || !slot.LayerMeta()->LayerTemplate())
        return "None";
    return Format("{0} - {1}", ResMan::PrettyAssetName(slot.LayerPath()),
                  slot.LayerMeta()->LayerTemplate()->GetConfiguration(slot.LayerConfigIdx()).name);
}

// Accepts a null node and gives "None" for it, so callers can pass a parent without a test.
std::string GetBriefTrackInfo(const Ref<TrackNode>& node)
{
    for (const LayerId id : kListedLayers) {
        if (node && node->GetLayerMgr(id).HasLayer())
            return PrettyLayerAndConfig(*node, id);
    }
    return "None";
}

void DrawNode(Gui& gui, const TrackNode& node, bool expanded)
{
    gui.Label(Format("Track Speed: {0} ", node.Speed()));
    if (const TrackLayerMetaPtr& meta = node.GetLayerMgr(LayerId::LaneItem).LayerMeta(); meta && meta->LayerTemplate())
        gui.Label("Categories: " + EnumName(meta->LayerTemplate()->categoryFlags));
    // The short form ends with the speed and the categories.
    if (!expanded)
        return;
    gui.Label("Track:      " + ResMan::PrettyAssetName(node.TrackTemplatePath()));
    gui.Label("Theme:      " + node.ThemeContext().ToString());
    for (const LayerId id : kListedLayers)
        gui.Label(PrettyLayerAndConfig(node, id));
}

}  // namespace

DESCRIBE(EndlessOverview)
{
    METHOD(ToggleDebugWindow);
}

void EndlessOverview::OnCreated()
{
    m_Track = GetComponent<EndlessTrackController>();
    // The indexes follow the Window enum, Overview then Mini, and OnLateFrame unpacks the array in
    // the same order.
    m_Windows[0].rect = {0, 120, 360, 640};
    m_Windows[1].rect = {0, 0, 300, 120};
    DebugLines::Gizmos().Subscribe(this, &EndlessOverview::DrawCullLine);
}

void EndlessOverview::ToggleDebugWindow(Window window)
{
    // at() throws for a value outside the enum's two windows.
    bool& show = m_Windows.at(size_t(window)).show;
    show = !show;
}

void EndlessOverview::OnLateFrame()
{
    auto& [overview, mini] = m_Windows;
    if (overview.show)
        overview.gui.Draw(overview.rect, {}, [this](Gui& gui) { DrawOverview(gui); });
    if (mini.show)
        mini.gui.Draw(mini.rect, {}, [this](Gui& gui) { DrawMiniOverview(gui); });
}

void EndlessOverview::DrawOverview(Gui& gui)
{
    gui.Row(3, [&] {
        m_ShowQueue ^= gui.Button("Toggle Queue");
        m_Expanded ^= gui.Button("Toggle Expanded");
        // This is drawn only while the window is shown, so the toggle hides it. The rest of the
        // window is still drawn in this pass.
        if (gui.Button("Close"))
            ToggleDebugWindow(Window::Overview);
    });
    // DrawDistances dereferences the endless state, so it is called only when there is one.
    if (m_Track->GetEndlessState())
        DrawDistances(gui);
    DrawNodes(gui);
    if (m_ShowQueue)
        DrawQueue(gui);
}

void EndlessOverview::DrawDistances(Gui& gui) const
{
    const GrummController& grumm = *GrummController::Instance();
    gui.Label(Format("Zone: {0}", m_Track->GetEndlessState()->ZoneDimIdx()));
    gui.Label(Format("Distance: {0}", grumm.Distance()));
    gui.Label(Format("DistanceUnscaled: {0}", grumm.DistanceUnscaled()));
    gui.Label(Format("DifficultyDistance: {0}", m_Track->GrummDifficultyDistance()));
    gui.Label(Format("Base Speed: {0}", grumm.TargetVelocity()));
    gui.Label(Format("Modified Speed: {0}", grumm.CurrentVelocity()));
    // The error is the hero's target speed minus the node's: 12 against 10 shows 2.
    if (const Ref<TrackNode> node = m_Track->CurrentNode())
        gui.Label(Format("Current Node Speed: {0} Error:{1}", node->Speed(), grumm.TargetVelocity() - node->Speed()));
    gui.Label(Format("Distance In Theme: {0}", GameController::Instance()->stats.distanceInTheme));
    if (gui.Button("Reset Distance to VegasNight"))
        m_Track->GetEndlessState()->ResetDistanceInTheme();
}

void EndlessOverview::DrawNodes(Gui& gui) const
{
    Ref<TrackNode> node = m_Track->CurrentNode();
    // Walks back from the current node through its parents. Once the chain ends the node stays
    // null, and the remaining boxes say "(None)".
    for (const char* title : {"Current Node:", "Previous Node:", "PrevPrev Node:"}) {
        gui.Boxed([&] {
            gui.Label(title);
            if (node)
                DrawNode(gui, *node, m_Expanded);
            else
                gui.Label("(None)");
        });
        node = node ? node->ParentNode() : nullptr;
    }
}

void EndlessOverview::DrawQueue(Gui& gui) const
{
    gui.Label("Ahead:");
    // Both loops share the number: with three nodes ahead they are 0 to 2, and the first queued
    // item is 3.
    int number = 0;
    // Follows one child per node, so where the track branches only one way is listed.
    for (Ref<TrackNode> node = m_Track->GetNextTrackNode(); node; node = node->GetAnyChildNode())
        gui.Label(Format("{0} {1}", number++, PrettyLayerAndConfig(*node, LayerId::LaneItem)));
    for (int i = 0; i < std::min(m_Track->TrackQueueCount(), kListedQueueItems); ++i)
        gui.Label(Format("{0} {1}", number++, ResMan::PrettyAssetName(m_Track->GetTrackQueueItem(i).laneitem)));
}

void EndlessOverview::DrawMiniOverview(Gui& gui)
{
    const Ref<TrackNode> node = m_Track->CurrentNode();
    gui.Label("Now: " + GetBriefTrackInfo(node));
    gui.Label("Prev: " + GetBriefTrackInfo(node ? node->ParentNode() : nullptr));
    // The current state adds its own lines below.
    if (const Ref<EndlessStateBase> state = m_Track->CurrentState())
        state->DrawMiniOverview(gui);
}

void EndlessOverview::DrawCullLine() const
{
    const Ref<TrackNode> node = m_Track->CurrentNode();
    // The gizmo can be asked for when there is no track or no hero yet.
    if (!node || !GrummController::Instance())
        return;
    TrackBase& piece = *node->TrackInstance();
    // Starts from the front of the hero's collision, projected onto the piece the hero is on.
    const ClosestSplineResult nearest =
        piece.FindClosestPointOnAlignment(GrummController::Instance()->GetGrummCollisionFront());
    if (!nearest.HasResult())
        return;
    const BakedSplinePtr line = piece.GetCachedSpline(nearest.spline->Name());
    // The range behind is a length and the spline is read by its own parameter, so the position is
    // turned into a distance, moved back, and turned into a parameter again: at distance 50 with a
    // range of 30 the box stands at 20.
    const float tf = line->DistanceToTF(line->TFToDistance(nearest.tf) - m_Track->Data().assetRangeBehind);
    Mat4 pose = glm::mat4_cast(line->GetOrientationFast(tf));
    // The fourth column holds the position, beside the rotation in the first three.
    pose[3] = Vec4(line->InterpolateFast(tf), 1);
    // Thin along the local z axis, so that it stands as a plane across the line.
    DebugLines::WireBox(Bounds(kZero, {10, 5, 0.1f}), pose, Color(1, 0, 0, 0.25f));
}

}  // namespace grumm
