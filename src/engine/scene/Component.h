#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/ScenePart.h"

#include <array>

namespace engine {

enum class Hook { PhysicsStep, Frame, LateFrame, FirstFrame, Moved, ParentChanged, LayerChanged };

// A piece of a scene object's behaviour or looks. It gets hooks only while its object is active and it is enabled, but
// its methods work at any time. What a hook throws costs an error line. A class pays only for the hooks it overrides.
// The constructor runs before there is an object or any authored value: set up in OnCreated.
class Component : public ScenePart {
    TYPE(Component, ScenePart);

public:
    // Authored as `enabled: false`.
    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool enabled);
    // Between OnActivated and OnDeactivated.
    bool IsActiveAndEnabled() const { return m_IsHooked; }

    // Runs the routine's first step now and the others as its waits end. It ends early when this component is destroyed
    // or its object deactivated; disabling the component does not end it. On an inactive object it logs an error.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    // These stop only routines that run on this component, and work from inside the routine too.
    void StopRoutine(RoutineHandle routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Calls a described method after `delay` scaled seconds, never from inside this call. It comes also when the object
    // has been deactivated meanwhile.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float interval);
    void CancelInvoke(std::string_view method);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view method) const;

    std::string DebugName() const override;

    // The bits of Type::Hooks. An override is either out of reach from here or a member of another class.
    template <class T>
    static constexpr uint32_t OverriddenHooks()
    {
#define ENGINE_HOOK_BIT(hook)                                                                                          \
    (requires { requires std::is_same_v<decltype(&T::On##hook), void (Component::*)()>; } ? 0u : 1u << int(Hook::hook))
        return ENGINE_HOOK_BIT(PhysicsStep) | ENGINE_HOOK_BIT(Frame) | ENGINE_HOOK_BIT(LateFrame) |
               ENGINE_HOOK_BIT(FirstFrame) | ENGINE_HOOK_BIT(Moved) | ENGINE_HOOK_BIT(ParentChanged) |
               ENGINE_HOOK_BIT(LayerChanged);
#undef ENGINE_HOOK_BIT
    }

protected:
    // Once, when the object is first active, enabled or not: inside the call that makes, adds or activates it.
    virtual void OnCreated() {}
    // Each time the component becomes active and enabled, inside the call that makes it so.
    virtual void OnActivated() {}
    // Once, after the creation hooks of all that came with it, and before its first of the next three hooks.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    // After routines and animation.
    virtual void OnLateFrame() {}
    virtual void OnDeactivated() {}
    // Only after OnCreated. Whatever is destroyed together with it is still alive.
    virtual void OnDestroyed() {}

    // These three reach every component of an active object, enabled or not.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    // The world pose changed, for the first time since it was last read. Only take a note here: change and read
    // nothing.
    virtual void OnMoved() {}
    // The object or one above it has a new parent.
    virtual void OnParentChanged() {}
    virtual void OnLayerChanged() {}

    void EndLife() override;

private:
    friend class HookLists;
    friend class SceneObject;
    friend class Scheduler;
    friend class Transform;
    friend class World;

    bool Overrides(Hook hook) const
    {
        return m_HookBits >> int(hook) & 1;
    }
    void CallHook(void (Component::*hook)());
    // Calls the creation and activation hooks that the present state calls for.
    void SyncWithObject();
    void AnnounceDestruction();

    std::array<int32_t, 3> m_HookSlots{-1, -1, -1};
    uint32_t m_HookBits = 0;
    uint32_t m_RoutineCount = 0;
    bool m_IsEnabled = true;
    bool m_IsHooked = false;
    bool m_WasCreated = false;
    bool m_HadFirstFrame = false;
    bool m_IsEnding = false;
    bool m_WasToldOfEnd = false;
};

}  // namespace engine
