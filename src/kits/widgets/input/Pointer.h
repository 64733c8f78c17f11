#pragma once

#include "kits/widgets/input/EventCamera.h"
#include "kits/widgets/input/PointerListener.h"

namespace kits {

// The mouse or the first finger, as the interface sees it. Before each frame's hooks it turns input into the events of
// PointerListener, on real time. Listeners may read it, and change what is public.
class Pointer {
public:
    enum class Scheme { Mouse, Touch, Controller };
    // Whether the release will count as a click. BasedOnDelta becomes Never once the pointer has strayed.
    enum class ClickRule { Never, Always, BasedOnDelta };

    static constexpr int kId = -1;
    // How far, in units, a press must stray before it drags.
    static constexpr float kDragThreshold = 6;

    static Pointer& Current();

    Scheme scheme = Scheme::Mouse;
    ClickRule clickRule = ClickRule::Always;
    // In pixels from the bottom left: where it is, its move in this frame, and its move since the press.
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 totalDelta{0};
    // The part of totalDelta that took the press past the drag threshold. A move that reached the threshold within
    // one frame ends there, wherever the rest of that frame's move went.
    Vec2 ThresholdDelta() const;
    // Where it last met an object, in the world.
    Vec3 lastHitPoint = kZero;

    bool IsDown() const { return m_IsDown; }
    bool IsDragging() const { return m_IsDragging; }
    const Ref<SceneObject>& Hovered() const { return m_Under.object; }
    // Until the release has been delivered.
    const Ref<SceneObject>& Pressed() const { return m_Pressed.object; }
    // The camera of what is pressed, or else of what is hovered.
    const Ref<Camera>& GetCamera() const { return m_Pressed.camera ? m_Pressed.camera : m_Under.camera; }
    // Where the pointer, moved by `shift` pixels, meets the x-y plane of `transform`, in the world.
    std::optional<Vec3> PointOn(const Transform& transform, Vec2 shift = Vec2(0)) const;

    // Releases what is pressed, without a click, and sends the rest of the touch to `object`.
    void HandOver(const Ref<SceneObject>& object);

    void Update();

private:
    void Look();
    void SetHovering(const Ref<SceneObject>& object);
    void Press();
    void Drag();
    void Release();
    void Click(const Ref<SceneObject>& object);

    PointerHit m_Under;
    PointerHit m_Pressed;
    Ref<SceneObject> m_Hovering;
    Ref<SceneObject> m_Selected;
    Ref<SceneObject> m_LastClicked;
    float m_LastClickTime = 0;
    bool m_IsDown = false;
    bool m_IsDragging = false;
};

}  // namespace kits
