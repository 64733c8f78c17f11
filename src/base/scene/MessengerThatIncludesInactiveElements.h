#pragma once

#include "Prelude.h"

#include <span>

// Calls by name that, unlike the engine's messages, also reach inactive objects. A component without the method is
// passed over in silence.
namespace grumm::MessengerThatIncludesInactiveElements {

using Any = Ref<ScenePart>;
using Parameters = std::span<const Value>;

void InvokeIfExists(Record& target, std::string_view methodName, Parameters parameters = {});
// Leaves the parameter out for a method that takes none, and passes over one that it does not suit.
void InvokeIfExistsSafe(Record& target, std::string_view methodName, const Value& parameter = {});

// To the object's enabled components.
void SendMessageSafe(const Any& object, std::string_view methodName, const Value& parameter = {});
// To all components: of the object, of it and all below, and of it and all above.
void SendMessageToAll(const Any& object, std::string_view methodName, Parameters parameters = {});
void BroadcastMessageToAll(const Any& object, std::string_view methodName, Parameters parameters = {});
void BroadcastMessageUpwardsToAll(const Any& object, std::string_view methodName, Parameters parameters = {});

}  // namespace grumm::MessengerThatIncludesInactiveElements
