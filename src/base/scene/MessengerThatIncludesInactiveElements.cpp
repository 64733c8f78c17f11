/*
 * Calls methods by name on components, looking each name up in the runtime type of its target. The
 * message functions gather the components of an object, with those below or above it where asked,
 * and pass them one by one to a caller. The plain caller hands the parameters on as they are and
 * lets exceptions out; the safe one fits a single parameter to the method.
 */
#include "base/scene/MessengerThatIncludesInactiveElements.h"

namespace grumm::MessengerThatIncludesInactiveElements {

namespace {

void InvokeOnEach(const std::vector<Ref<Component>>& components, std::string_view methodName, Parameters parameters)
{
    for (const Ref<Component>& component : components) {
        // Tested at its turn, so a reference that is empty by then is skipped.
        if (component)
            InvokeIfExists(*component, methodName, parameters);
    }
}

}  // namespace

void InvokeIfExists(Record& target, std::string_view methodName, Parameters parameters)
{
    if (const Type::Method* method = target.GetType().FindMethod(methodName))
        method->call(target, parameters);
}

void InvokeIfExistsSafe(Record& target, std::string_view methodName, const Value& parameter)
{
    const Type::Method* method = target.GetType().FindMethod(methodName);
    if (!method || method->parameterCount > 1)
        return;
    try {
        // A count of 0 makes an empty span and a count of 1 a span over the value, so both kinds
        // of method are served.
        method->call(target, Parameters(&parameter, method->parameterCount));
    } catch (const std::invalid_argument&) {
        // The method is another class's of the same name, which the message was not meant for.
    }
}

void SendMessageSafe(const Any& object, std::string_view methodName, const Value& parameter)
{
    for (const Ref<Component>& component : object->GetComponents<Component>()) {
        // Read just before the call, so a component that an earlier call has disabled gets no
        // message.
        if (component && component->IsEnabled())
            InvokeIfExistsSafe(*component, methodName, parameter);
    }
}

void SendMessageToAll(const Any& object, std::string_view methodName, Parameters parameters)
{
    InvokeOnEach(object->GetComponents<Component>(), methodName, parameters);
}

void BroadcastMessageToAll(const Any& object, std::string_view methodName, Parameters parameters)
{
    InvokeOnEach(object->GetComponentsInChildren<Component>(Inactive::Include), methodName, parameters);
}

void BroadcastMessageUpwardsToAll(const Any& object, std::string_view methodName, Parameters parameters)
{
    InvokeOnEach(object->GetComponentsInParents<Component>(), methodName, parameters);
}

}  // namespace grumm::MessengerThatIncludesInactiveElements
