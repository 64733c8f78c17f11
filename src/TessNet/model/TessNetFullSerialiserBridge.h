#pragma once

#include "TessNet/model/TessNetSerialisable.h"

#include <functional>

namespace TessNetClient {

// The record form: compact JSON with the class tag after the fields. Each value of a map carries its exact type, as
// {"$content":250,"$classname":"Int32"}, so that a saved int does not come back as a 64-bit one.
class TessNetFullSerialiserBridge {
public:
    static std::string Serialise(const TessNetSerialisable& record);

    // The record's tag picks its class; one without a tag is a T. Whatever cannot be read gives null.
    template <class T>
    static Shared<T> Deserialise(const engine::Json& json)
    {
        return std::static_pointer_cast<T>(Read(json, std::make_shared<T>(), [](const TessNetSerialisable& record) {
            return dynamic_cast<const T*>(&record) != nullptr;
        }));
    }

    template <class T>
    static Shared<T> DeserialiseText(std::string_view text)
    {
        return Deserialise<T>(engine::Json::Parse(text).value_or(engine::Json()));
    }

    // One value with its type, as it stands in a map. A map carries its own tag after its entries.
    static std::string SerialiseTyped(const WireValue& value);
    // Throws when a type is unknown or its content does not fit it. What it reads writes back as the same text: no map
    // in it, however deep, holds a key that the form keeps for itself ("$classname", "$content", "$id", "$ref",
    // "$version"), since such an entry would not read back.
    static WireValue DeserialiseTyped(const engine::Json& json);
    // Null for null; throws for anything else but a map. Given `skip`, an entry that cannot be read is left out and
    // handed to it, with the reason, in place of throwing.
    using SkipEntry = std::function<void(std::string_view key, std::string_view reason)>;
    static Shared<WireMap> DeserialiseTypedMap(const engine::Json& json, const SkipEntry& skip = {});

private:
    static Shared<TessNetClientSerialisable> Read(const engine::Json& json, Shared<TessNetClientSerialisable> untagged,
                                                  bool (*isWanted)(const TessNetSerialisable&));
};

}  // namespace TessNetClient
