/*
 * Finds components around a scene object and calls their methods by name. Both rest on one walk,
 * Search, which shows components to a callback: FindFirst stops it at a match, while FindAll and
 * Deliver answer false to go through the whole scope. The walk starts from m_PartOf and
 * m_PartTransform, so both must be set before a search begins.
 */
#include "engine/scene/ScenePart.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/core/Scratch.h"
#include "engine/scene/SceneObject.h"

namespace engine {

DESCRIBE(ScenePart) {}

const std::string& ScenePart::Name() const
{
    return m_PartOf->Name();
}

// Shows `stopsAt` the components in scope until it answers true.
template <class Action>
bool ScenePart::Search(Scope scope, Inactive inactive, Action&& stopsAt) const
{
    Transform& transform = GetTransform();
    if (stopsAt(transform))
        return true;
    for (const std::unique_ptr<Component>& component : m_PartOf->Components()) {
        if (stopsAt(*component))
            return true;
    }
    // Upwards, each parent shows its own components in turn, whatever `inactive` says. A null
    // parent ends the search with false.
    if (scope == Scope::Parents)
        return transform.m_Parent && transform.m_Parent->Search(scope, inactive, stopsAt);
    if (scope == Scope::Own)
        return false;
    for (const Transform& child : transform.Children()) {
        // A child that is switched off takes its whole branch out, even objects below it that are
        // on themselves. Its own switch is enough to test, as the walk comes down from above.
        if ((inactive == Inactive::Include || child.GetObject().IsActiveSelf()) &&
            child.Search(scope, inactive, stopsAt))
            return true;
    }
    return false;
}

Object* ScenePart::FindFirst(ObjectFilter wanted, Scope scope, Inactive inactive) const
{
    Object* found = nullptr;
    Search(scope, inactive, [&](Component& component) { return wanted(component) && (found = &component); });
    return found;
}

std::vector<Object*> ScenePart::FindAll(ObjectFilter wanted, Scope scope, Inactive inactive) const
{
    std::vector<Object*> found;
    Search(scope, inactive, [&](Component& component) {
        if (wanted(component))
            found.push_back(&component);
        return false;
    });
    return found;
}

Object* ScenePart::FindFacet(ObjectFilter wanted)
{
    // This part comes first, then its object, then the object's components, so a part that fits is
    // its own answer.
    if (wanted(*this))
        return this;
    return wanted(*m_PartOf) ? m_PartOf : FindFirst(wanted, Scope::Own, Inactive::Include);
}

void ScenePart::SendMessage(std::string_view method, const Value& argument, Receiver receiver) const
{
    Deliver(Scope::Own, method, argument, receiver);
}

void ScenePart::BroadcastMessage(std::string_view method, const Value& argument, Receiver receiver) const
{
    Deliver(Scope::Children, method, argument, receiver);
}

void ScenePart::Deliver(Scope scope, std::string_view method, const Value& argument, Receiver receiver) const
{
    if (!m_PartOf->IsActiveInHierarchy())
        return;

    // The receivers are listed first, since they may change the hierarchy.
    Scratch<std::pair<Component*, const Type::Method*>> receivers;
    Search(scope, Inactive::Skip, [&](Component& component) {
        if (const Type::Method* found = component.GetType().FindMethod(method))
            receivers.emplace_back(&component, found);
        return false;
    });
    if (receivers.empty() && receiver == Receiver::Required)
        Log::Error(Format("The message {0} has no receiver", method), m_PartOf);

    for (const auto& [component, found] : receivers) {
        // A method without parameters gets an empty span, any other exactly one argument: min(0,
        // 1) = 0, min(2, 1) = 1.
        const std::span arguments(&argument, std::min<size_t>(found->parameterCount, 1));
        // An earlier receiver may have destroyed this one since the list was made.
        if (component->IsAlive())
            Guarded(component, [&, target = component, call = found->call] { call(*target, arguments); });
    }
}

}  // namespace engine
