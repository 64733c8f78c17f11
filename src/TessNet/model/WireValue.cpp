#include "TessNet/model/WireValue.h"

#include "TessNet/model/TessNetSerialisable.h"

namespace TessNetClient {

using engine::Json;

WireValue WireValue::FromJson(const Json& json)
{
    if (json.IsObject()) {
        auto map = std::make_shared<WireMap>();
        for (const auto& [key, member] : json.AsObject())
            map->emplace(key, FromJson(member));
        return map;
    }
    if (json.IsArray()) {
        std::vector<WireValue> elements;
        for (const Json& element : json.AsArray())
            elements.push_back(FromJson(element));
        return elements;
    }
    if (json.IsString())
        return json.AsString();
    if (json.IsInteger())
        return json.AsInteger();
    if (json.IsNumber())
        return json.AsNumber();
    if (json.IsBool())
        return json.AsBool();
    return {};
}

namespace {

Json ListToJson(const std::vector<WireValue>& list)
{
    Json array = Json::Array();
    for (const WireValue& element : list)
        array.Append(element.ToJson());
    return array;
}

Json MapToJson(const WireMap& map)
{
    Json object = Json::Object();
    for (const auto& [key, value] : map)
        object.Set(key, value.ToJson());
    return object;
}

}  // namespace

Json WireValue::ToJson() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(); },
                          [](const std::vector<WireValue>& list) { return ListToJson(list); },
                          [](const Shared<WireMap>& map) { return map ? MapToJson(*map) : Json(); },
                          [](const Shared<TessNetSerialisable>& message) {
                              return message ? Json::Parse(message->Serialise()).value() : Json();
                          },
                          [](const auto& plain) { return Json(plain); },
                      },
                      *this);
}

}  // namespace TessNetClient
