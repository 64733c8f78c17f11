#pragma once

#include "TessNet/model/WireValue.h"

#include <typeinfo>

namespace TessNetClient {

// The key under which an object of the protocol names its class.
inline constexpr std::string_view kClassTagKey = "$classname";

// The root of whatever travels to or from the back end. A subclass gets both virtual operations from WIRE.
class TessNetSerialisable {
public:
    virtual ~TessNetSerialisable() = default;

    // Adds the class tag, then the members from the root class down.
    virtual void SerialiseMembers(WireMap& json) const = 0;
    // Overwrites every member. A missing key gives the default; a value of the wrong kind throws.
    virtual void Deserialise(const engine::Json& json) = 0;

    // The object's JSON text. The caches store the same text.
    std::string Serialise() const;
    // Deserialise from text. False when the text is no JSON object or a member is of the wrong kind.
    bool TryDeserialise(std::string_view text);
};

class TessNetObject : public TessNetSerialisable {
public:
    void SerialiseMembers(WireMap&) const override {}
    void Deserialise(const engine::Json&) override {}
};

// A record that, inside another message, travels in the form of TessNetFullSerialiserBridge.
class TessNetClientSerialisable : public TessNetObject {
public:
    // Reads that form, which differs from the member form only where a record holds a map.
    virtual void DeserialiseRecord(const engine::Json& json) { Deserialise(json); }
};

// A class's namespaces and name, joined by points.
std::string ClassTagOf(const std::type_info& type);

template <class T>
const std::string& ClassTag()
{
    static const std::string tag = ClassTagOf(typeid(T));
    return tag;
}

// The message seen as a T; null when it is none.
template <class T, class From>
Shared<T> As(const Shared<From>& message)
{
    return std::dynamic_pointer_cast<T>(message);
}

}  // namespace TessNetClient
