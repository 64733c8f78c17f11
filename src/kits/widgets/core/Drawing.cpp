/*
 * Draws panels for one camera by walking the hierarchy afresh each time. The outermost panels are
 * found first, and a Gatherer goes down from each, handing transform, tint, depth and the current
 * panel to the children. Each seen panel becomes a sheet and collects its widgets in its own
 * batches. Once all are gathered, the sheets are sorted by depth and drawn. A frame task sets up
 * the subscription to camera painting when there is a panel.
 */
#include "kits/widgets/core/Drawing.h"

#include "engine/core/FrameTask.h"
#include "engine/core/Scratch.h"
#include "engine/core/Sorting.h"
#include "kits/widgets/core/Accent.h"
#include "kits/widgets/core/Panel.h"

namespace kits {
namespace {

// A panel as it is to be drawn.
struct Sheet {
    Panel* panel;
    int depth;
    // A panel that the camera does not see is still walked, because panels below it may be on a
    // layer that it does see.
    bool isSeen;
    Batch2D pose;
};

// What an object hands down to its children.
struct Inherited {
    // Null until the walk enters its first panel; VisitPanel sets it before any widget is added.
    const Sheet* sheet = nullptr;
    // From the object's space to that of the nearest panel, not to the world.
    Mat4 toPanel{1};
    Color tint = Color::White();
    int depth = 0;
};

// The components of one object that bear on drawing.
struct Parts {
    Panel* panel = nullptr;
    Widget* widget = nullptr;
    Accent* accent = nullptr;

    // Every object under a panel is looked at in every frame: each component's type is read once.
    explicit Parts(const SceneObject& object)
    {
        static const Type& kPanel = Panel::StaticType();
        static const Type& kWidget = Widget::StaticType();
        static const Type& kAccent = Accent::StaticType();
        for (const std::unique_ptr<Component>& component : object.Components()) {
            // The first component of each kind counts; later ones are passed over.
            const Type& type = component->GetType();
            if (!panel && type.IsA(kPanel))
                panel = static_cast<Panel*>(component.get());
            else if (!widget && type.IsA(kWidget))
                widget = static_cast<Widget*>(component.get());
            else if (!accent && type.IsA(kAccent))
                accent = static_cast<Accent*>(component.get());
        }
    }
};

void ApplyAccent(const Accent& accent, const Widget* widget, Inherited& state)
{
    state.tint *= accent.Tint();
    if (accent.Stretch() == Vec2(1))
        return;
    const Vec2 middle = widget ? widget->LocalRect().Center() : Vec2(0);
    // The shift keeps the middle in place. With the middle at 10 and a stretch of 1.5 it is 10 -
    // 15 = -5, and 10 * 1.5 - 5 is 10 again.
    state.toPanel *= ComposeMatrix(Vec3(middle - middle * accent.Stretch(), 0), kNoRotation, Vec3(accent.Stretch(), 1));
}

Batch2D PoseOf(const Panel& panel, const Inherited& state)
{
    Batch2D pose;
    // A nested panel builds on the pose of the panel above rather than on its own world matrix, so
    // that the stretch of accents on the way down reaches it.
    pose.transform = state.sheet ? state.sheet->pose.transform * state.toPanel : panel.GetTransform().LocalToWorld();
    if (state.sheet && state.sheet->pose.clip) {
        // The clip from above is in that panel's space and has to be brought into this one's. This
        // inverts `toPanel`, so Visit turns away panels for which that is impossible.
        pose.clip = MapRect(*state.sheet->pose.clip, glm::inverse(state.toPanel));
        pose.softness = state.sheet->pose.softness;
    }
    if (panel.Clips()) {
        // A nested clip can only narrow the one above, but its softness replaces the inherited
        // one.
        pose.clip = pose.clip ? IntersectionOf(*pose.clip, panel.LocalRect()) : panel.LocalRect();
        pose.softness = panel.ClipSoftness();
    }
    return pose;
}

void AddWidget(Widget& widget, const Inherited& state)
{
    if (!state.sheet->isSeen || !widget.IsEnabled())
        return;
    const std::optional<Rect>& clip = state.sheet->pose.clip;
    if (clip && !clip->Overlaps(MapRect(widget.LocalRect(), state.toPanel)))
        return;
    // The batches hold on to this address until End reads it, so the geometry must stay where it
    // is for the rest of the panel's walk.
    if (const WidgetGeometry& geometry = widget.Geometry(); !geometry.vertices.empty())
        state.sheet->panel->GetBatches().Add({&geometry, geometry.version, state.depth, state.toPanel, state.tint});
}

// Walks the active objects under a panel. Nothing is remembered of who belongs where, so nothing can be out of date.
class Gatherer {
public:
    Gatherer(const Camera& camera, std::vector<Sheet>& sheets) : m_Camera(camera), m_Sheets(sheets) {}

    void Visit(const Transform& at, Inherited state)
    {
        const Parts parts(at.GetObject());
        state.tint.a *= (parts.panel ? parts.panel->Alpha() : 1) * (parts.widget ? parts.widget->Alpha() : 1);
        // Alpha is inherited, so the whole branch ends here, nested panels included.
        if (state.tint.a < Element::kLeastAlpha)
            return;
        if (parts.accent && parts.accent->IsEnabled())
            ApplyAccent(*parts.accent, parts.widget, state);

        // A disabled panel, or one squashed flat with a determinant of 0, drops out with
        // everything below it.
        if (!parts.panel)
            VisitContent(at, parts.widget, state);
        else if (parts.panel->IsEnabled() && std::isnormal(glm::determinant(glm::mat2(state.toPanel))))
            VisitPanel(*parts.panel, parts.widget, state);
    }

private:
    void VisitPanel(Panel& panel, Widget* widget, const Inherited& state)
    {
        // Children point to this local sheet and not to the copy in the list, which may move in
        // memory when a nested panel is added.
        const Sheet sheet{&panel, panel.Depth(), m_Camera.SeesLayer(panel.DrawLayer()), PoseOf(panel, state)};
        if (sheet.isSeen) {
            m_Sheets.push_back(sheet);
            panel.GetBatches().Begin();
        }
        // Positions and depths start anew inside a panel, while the tint carries on from above.
        VisitContent(panel.GetTransform(), widget, {&sheet, Mat4(1), state.tint, 0});
        if (sheet.isSeen)
            panel.GetBatches().End();
    }

    void VisitContent(const Transform& at, Widget* widget, Inherited state)
    {
        if (widget) {
            state.depth = widget->OwnDepth().value_or(state.depth);
            AddWidget(*widget, state);
        }
        for (const Transform& child : at.Children()) {
            if (child.GetObject().IsActiveSelf())
                Visit(child, {state.sheet, state.toPanel * LocalMatrix(child), state.tint, state.depth});
        }
    }

    const Camera& m_Camera;
    std::vector<Sheet>& m_Sheets;
};

// The outermost panels that hold anything for this camera, in the order of the hierarchy.
void FindTopPanels(const Camera& camera, std::vector<const Transform*>& tops)
{
    for (const Panel* panel : Panel::All()) {
        if (!camera.SeesLayer(panel->DrawLayer()))
            continue;
        // The climb goes past panels that this camera does not see, since alpha, clip and pose
        // come down from the very top. Several panels may lead to the same top, which is listed
        // once.
        while (const Panel* above = NearestAbove<Panel>(*panel))
            panel = above;
        if (std::ranges::find(tops, &panel->GetTransform()) == tops.end())
            tops.push_back(&panel->GetTransform());
    }
    std::ranges::sort(tops, [](const Transform* a, const Transform* b) { return PrecedesInHierarchy(*a, *b); });
}

struct PaintingSubscriber : Tracked {
    PaintingSubscriber() { Camera::Painting().Subscribe(this, &DrawPanels); }
};

Static<PaintingSubscriber> s_Subscriber;

void SubscribeOnceNeeded()
{
    // The dereference is there for its effect: the subscriber's constructor does the subscribing.
    if (!Panel::All().empty())
        *s_Subscriber;
}

const FrameTask kSubscribe("Panels", FrameTask::Phase::Layout, &SubscribeOnceNeeded);

}  // namespace

void DrawPanels(const Camera& camera, Painter& painter)
{
    Scratch<const Transform*> tops;
    FindTopPanels(camera, tops);
    Scratch<Sheet> sheets;
    for (const Transform* top : tops)
        Gatherer(camera, sheets).Visit(*top, {});

    // Nested panels are sorted as equals of the outer ones. At the same depth they stay in the
    // order of the walk, an outer panel before those inside it.
    InsertionSort(sheets, &Sheet::depth);
    for (const Sheet& sheet : sheets)
        sheet.panel->GetBatches().Draw(painter, sheet.pose);
}

}  // namespace kits
