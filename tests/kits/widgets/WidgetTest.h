/*
 * Gives widget tests a small world to work in: the constructor builds the root, panel and camera,
 * Show puts a template under that root, and the mouse helpers act on it in the same units that
 * PlaceOf reports. Each helper runs frames before returning, so a test can check the outcome
 * straight away. Draw collects what the panels hand to a painter.
 */
#pragma once

#include "kits/widgets/core/Drawing.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "support/WorldTest.h"

namespace kits {

// A root with a camera, on a screen where a unit is a pixel. Points are in units from the middle.
class WidgetTest : public WorldTest {
protected:
    // What a camera was given to draw.
    struct Drawn {
        Batch2D batch;
        std::vector<Vertex2D> vertices;
    };

    WidgetTest()
    {
        host.display.width = 400;
        host.display.height = 800;
        root = Spawn(R"(
layer: 5
components: {WidgetRoot: {}, Panel: {}}
children:
  Camera:
    components:
      Camera: {m_IsOrthographic: true, m_OrthographicSize: 1, m_NearClip: -10, m_FarClip: 10}
      EventCamera: {})",
                     "Root");
        camera = root->GetComponentInChildren<Camera>();
    }

    Ref<SceneObject> Show(std::string_view yaml, std::string_view name = "Top")
    {
        const Ref<SceneObject> object = Instantiate(MakeTemplate(yaml), root->GetTransform());
        object->SetName(std::string(name));
        RunFrames();
        return object;
    }

    template <class T>
    Ref<T> Get(std::string_view name) const
    {
        // The name has to belong to a descendant of root, since the result of the search is used
        // directly.
        return root->GetTransform().FindDescendant(name)->template GetComponent<T>();
    }
    Vec2 PlaceOf(std::string_view name) const
    {
        return Vec2(Get<Widget>(name)->GetTransform().Position()) / WidgetRoot::kWorldUnitsPerUnit;
    }

    void MoveTo(Vec2 point)
    {
        // The mouse position counts from a corner of the 400 by 800 screen, so half the size is
        // added: (-50, 30) becomes (150, 430).
        host.input.MoveMouse(point + Vec2(200, 400));
        RunFrames();
    }
    void Press(Vec2 point)
    {
        // The pointer gets its own frames at the new place before the button goes down there.
        MoveTo(point);
        host.input.Press(MouseButton::Left);
        RunFrames();
    }
    void Release()
    {
        host.input.Release(MouseButton::Left);
        RunFrames();
    }
    void Tap(Vec2 point)
    {
        Press(point);
        Release();
    }
    // Ten units a frame, and without letting go.
    void Pull(Vec2 from, Vec2 to)
    {
        Press(from);
        // Rounded up, so a step is never longer than ten units: 25 units take 3 steps of about
        // 8.3, and the last lands exactly on the end. Equal points give no steps, just the press.
        // Call Release to end the drag.
        const float steps = std::ceil(Distance(from, to) / 10);
        for (float step = 1; step <= steps; ++step)
            MoveTo(Lerp(from, to, step / steps));
    }

    std::vector<Drawn> Draw() const
    {
        struct Recorder : Painter {
            std::vector<Drawn> drawn;
            void Draw(const Batch2D& batch) override
            {
                // The vertices are copied into a vector of their own, so tests can read them after
                // DrawPanels has returned.
                drawn.push_back({batch, {batch.vertices.begin(), batch.vertices.end()}});
            }
        } recorder;
        DrawPanels(*camera, recorder);
        return recorder.drawn;
    }

    Ref<SceneObject> root;
    Ref<Camera> camera;
};

MATCHER_P2(IsAt, x, y, "")
{
    // The limit is exclusive and applies to the distance, not to each axis: 0.1 off on both axes
    // is about 0.14 and passes.
    return Distance(Vec2(arg), Vec2(x, y)) < 0.2f;
}

}  // namespace kits
