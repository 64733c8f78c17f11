/*
 * Turns the state of a component and its object into hook calls, and passes routines and timed
 * calls on to the Scheduler. Changes of state lead to SyncWithObject, which compares the state
 * that should hold with flags for what has been announced, so a repeated call without a change
 * runs no hook. Destruction takes the same path: AnnounceDestruction sets m_IsEnding, after which
 * the component counts as inactive.
 */
#include "engine/scene/Component.h"

#include "engine/core/Describe.h"
#include "engine/scene/HookLists.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"

namespace engine {

DESCRIBE(Component)
{
    description.AddField<&Component::m_IsEnabled>("enabled");
    METHOD(SetEnabled);
}

void Component::SetEnabled(bool enabled)
{
    if (std::exchange(m_IsEnabled, enabled) != enabled)
        SyncWithObject();
}

void Component::CallHook(void (Component::*hook)())
{
    Guarded(this, [&] { (this->*hook)(); });
}

// Any hook may switch the object again, which re-enters here. So each step looks at the state afresh.
void Component::SyncWithObject()
{
    const auto isActive = [this] { return !m_IsEnding && GetObject().IsActiveInHierarchy(); };
    if (!isActive())
        StopAllRoutines();
    else if (!std::exchange(m_WasCreated, true))
        CallHook(&Component::OnCreated);

    // OnCreated may have disabled the component or deactivated its object. Then `wanted` is false,
    // as m_IsHooked still is, and neither activation hook runs.
    const bool wanted = isActive() && m_IsEnabled;
    if (std::exchange(m_IsHooked, wanted) == wanted)
        return;
    // The lists change before the hook runs. If Add came after OnActivated, a component that
    // disables itself there would end up listed although disabled.
    if (wanted)
        HookLists::Add(*this);
    else
        HookLists::Remove(*this);
    CallHook(wanted ? &Component::OnActivated : &Component::OnDeactivated);
}

void Component::AnnounceDestruction()
{
    m_IsEnding = true;
    SyncWithObject();
    // A component whose object was never active has had no OnCreated, and so gets no OnDestroyed.
    if (m_WasCreated && !std::exchange(m_WasToldOfEnd, true))
        CallHook(&Component::OnDestroyed);
}

void Component::EndLife()
{
    AnnounceDestruction();
    // A hook may have destroyed the component already, and Remove relies on finding it in
    // m_Components.
    if (IsAlive())
        GetObject().Remove(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name)
{
    return Scheduler::Start(*this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle routine)
{
    Scheduler::Stop(*this, &routine, nullptr);
}

void Component::StopRoutine(std::string_view name)
{
    Scheduler::Stop(*this, nullptr, &name);
}

void Component::StopAllRoutines()
{
    Scheduler::Stop(*this, nullptr, nullptr);
}

void Component::Invoke(std::string_view method, float delay)
{
    Scheduler::Invoke(*this, method, delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float delay, float interval)
{
    Scheduler::Invoke(*this, method, delay, interval);
}

void Component::CancelInvoke(std::string_view method)
{
    Scheduler::CancelInvoke(*this, method);
}

void Component::CancelAllInvokes()
{
    Scheduler::CancelInvoke(*this, {});
}

bool Component::IsInvoking(std::string_view method) const
{
    return Scheduler::IsInvoking(*this, method);
}

std::string Component::DebugName() const
{
    return GetObject().Path() + " (" + std::string(GetType().Name()) + ")";
}

}  // namespace engine
