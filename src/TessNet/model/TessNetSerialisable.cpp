#include "TessNet/model/TessNetSerialisable.h"

#include "TessNet/model/JsonText.h"
#include "TessNet/model/TessNetFullSerialiserBridge.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

namespace TessNetClient {

namespace {

std::string Write(const WireValue& value);

std::string WriteMessage(const TessNetSerialisable& message)
{
    const auto* record = dynamic_cast<const TessNetClientSerialisable*>(&message);
    return record ? TessNetFullSerialiserBridge::Serialise(*record) : message.Serialise();
}

std::string WriteMap(const WireMap& map, std::string_view colon, std::string_view comma)
{
    return JoinEnclosed("{", map, comma, "}", [colon](const auto& entry) {
        return Quoted(entry.first).append(colon).append(Write(entry.second));
    });
}

std::string Write(const WireValue& value)
{
    const std::string null = "null";
    return std::visit(
        Overloaded{
            [&](std::monostate) { return null; },
            [](const std::string& text) { return Quoted(text); },
            [](const std::vector<WireValue>& list) { return JoinEnclosed("[", list, ",", "]", Write); },
            [&](const Shared<WireMap>& map) { return map ? WriteMap(*map, " : ", ",") : null; },
            [&](const Shared<TessNetSerialisable>& nested) { return nested ? WriteMessage(*nested) : null; },
            [](float number) { return NumberText(number); },
            [](double number) { return NumberText(number); },
            [](auto flagOrInteger) { return fmt::to_string(flagOrInteger); },
        },
        value);
}

}  // namespace

std::string TessNetSerialisable::Serialise() const
{
    WireMap members;
    SerialiseMembers(members);
    return WriteMap(members, ": ", ",\r\n");
}

bool TessNetSerialisable::TryDeserialise(std::string_view text)
{
    const std::optional<engine::Json> json = engine::Json::Parse(text);
    if (!json || !json->IsObject())
        return false;
    try {
        Deserialise(*json);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string ClassTagOf(const std::type_info& type)
{
    return engine::Replace(engine::NameOf(type), "::", ".");
}

}  // namespace TessNetClient
