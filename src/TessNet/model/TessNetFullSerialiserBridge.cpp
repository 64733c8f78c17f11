/*
 * Writes records and values as JSON in which map entries keep their exact types, and reads it
 * back. Inside a map a scalar or list is wrapped in an object with its content and type name; in
 * lists and record members it stands plain. The writers call one another as values nest, and
 * DeserialiseTyped, ReadList and DeserialiseTypedMap do the same for reading. Both directions
 * share kWrappedTypes, so the names written are the names understood. Read handles whole records
 * and turns a fault into a logged null.
 */
#include "TessNet/model/TessNetFullSerialiserBridge.h"

#include "TessNet/model/Deserialisation.h"
#include "TessNet/model/EditorWarning.h"
#include "TessNet/model/JsonText.h"
#include "TessNet/model/TessNetObjectCreator.h"

#include <algorithm>
#include <array>
#include <limits>

namespace TessNetClient {

using engine::Json;

namespace {

constexpr std::string_view kContentKey = "$content";
// These belong to the typed form itself, so DeserialiseTypedMap never takes them for entries.
constexpr std::array<std::string_view, 5> kReservedKeys{kClassTagKey, kContentKey, "$id", "$ref", "$version"};
constexpr std::string_view kMapTypeName = "Map";

double ReadNumber(const Json& json)
{
    // NumberText writes NaN and the infinities as null, so a real number that was not finite comes
    // back as 0.
    return json.IsNull() ? 0 : json.AsNumber();
}

int32_t ReadInt32(const Json& json)
{
    const int64_t number = json.AsInteger();
    // Out of range is refused here, not held at the nearer end: 2147483648 throws.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        throw std::runtime_error(fmt::format("{} does not fit an Int32", number));
    return static_cast<int32_t>(number);
}

// A list's elements are written as they stand, but a map among them carries its types as any map does.
WireValue ReadList(const Json& json)
{
    std::vector<WireValue> elements;
    for (const Json& element : json.AsArray())
        elements.push_back(TessNetFullSerialiserBridge::DeserialiseTyped(element));
    return elements;
}

// The sample serves only for its variant index, by which SerialiseTyped finds the row; its value
// is never written.
struct WrappedType {
    std::string_view name;
    WireValue sample;
    WireValue (*read)(const Json&);
};

// Each sample must hold a different alternative of WireValue, because a search by index stops at
// the first match. That is why 0.0f and 0.0 are distinct rows.
const std::array<WrappedType, 7> kWrappedTypes{{
    {"Boolean", false, [](const Json& json) -> WireValue { return json.AsBool(); }},
    {"Int32", int32_t{}, [](const Json& json) -> WireValue { return ReadInt32(json); }},
    {"Int64", int64_t{}, [](const Json& json) -> WireValue { return json.AsInteger(); }},
    {"Single", 0.0f, [](const Json& json) -> WireValue { return static_cast<float>(ReadNumber(json)); }},
    {"Double", 0.0, [](const Json& json) -> WireValue { return ReadNumber(json); }},
    {"String", std::string(), [](const Json& json) -> WireValue { return json.AsString(); }},
    {"List", std::vector<WireValue>(), ReadList},
}};

std::string Entry(std::string_view key, std::string_view json)
{
    return Quoted(key, NonAscii::Escape).append(":").append(json);
}

std::string WriteReal(double number)
{
    const std::string text = NumberText(number);
    // A whole number gets a fraction so that it still reads as a real: 3 becomes 3.0, while 0.5,
    // 1E+20 and null hold other characters and stay. A float arrives widened, so 0.1f is written
    // as 0.100000001490116, which is precise enough to give the same float back.
    return text.find_first_not_of("-0123456789") == std::string::npos ? text + ".0" : text;
}

std::string WriteMap(const WireMap& map)
{
    std::string text = "{";
    for (const auto& [key, value] : map)
        text += Entry(key, TessNetFullSerialiserBridge::SerialiseTyped(value)) + ",";
    // Each entry has left a comma behind it and the tag closes the row, so even an empty map gives
    // valid JSON.
    return text + Entry(kClassTagKey, Quoted(kMapTypeName)) + "}";
}

std::string Write(const WireValue& value)
{
    const std::string null = "null";
    // The generic last case takes the boolean and the integers. As an exact match it wins over a
    // conversion to float or double, so 3 is written as 3 and not as 3.0.
    return std::visit(Overloaded{
                          [&](std::monostate) { return null; },
                          [](const std::string& text) { return Quoted(text, NonAscii::Escape); },
                          [](const std::vector<WireValue>& list) { return JoinEnclosed("[", list, ",", "]", Write); },
                          [&](const Shared<WireMap>& map) { return map ? WriteMap(*map) : null; },
                          [&](const Shared<TessNetSerialisable>& nested) {
                              return nested ? TessNetFullSerialiserBridge::Serialise(*nested) : null;
                          },
                          [](float number) { return WriteReal(number); },
                          [](double number) { return WriteReal(number); },
                          [](auto flagOrInteger) { return fmt::to_string(flagOrInteger); },
                      },
                      value);
}

WireValue Unwrap(const Json& wrapper)
{
    // Other writers of stored documents put a namespace before the name.
    const std::string& tag = wrapper[kClassTagKey].AsString();
    // Without a dot npos + 1 is 0 and the whole tag is the name; "System.Int32" gives "Int32".
    const std::string_view name = std::string_view(tag).substr(tag.rfind('.') + 1);
    const auto type = std::ranges::find(kWrappedTypes, name, &WrappedType::name);
    if (type == kWrappedTypes.end())
        throw std::runtime_error("Unknown value type " + tag);
    return type->read(wrapper[kContentKey]);
}

}  // namespace

std::string TessNetFullSerialiserBridge::Serialise(const TessNetSerialisable& record)
{
    WireMap members;
    record.SerialiseMembers(members);
    // The map settles its own order, so the members are copied to a vector to bring the tag to the
    // end; the stable partition keeps the others in the order the map gave.
    std::vector<WireMap::value_type> tagLast(members.begin(), members.end());
    std::ranges::stable_partition(tagLast, [](const auto& member) { return member.first != kClassTagKey; });
    // Members go through Write and not SerialiseTyped: an integer member 3 is written as 3, but as
    // an entry of a map it would be wrapped.
    return JoinEnclosed("{", tagLast, ",", "}",
                        [](const auto& member) { return Entry(member.first, Write(member.second)); });
}

std::string TessNetFullSerialiserBridge::SerialiseTyped(const WireValue& value)
{
    // Alternatives are compared, not values: an int32_t 7 finds the Int32 row although its sample
    // is 0.
    const auto type = std::ranges::find_if(
        kWrappedTypes, [&](const WrappedType& candidate) { return candidate.sample.index() == value.index(); });
    // Null, maps and messages have no row and are written without a wrapper.
    if (type == kWrappedTypes.end())
        return Write(value);
    return "{" + Entry(kContentKey, Write(value)) + "," + Entry(kClassTagKey, Quoted(type->name)) + "}";
}

WireValue TessNetFullSerialiserBridge::DeserialiseTyped(const Json& json)
{
    // This test must come first: a wrapper is an object too, and read as a map it would lose its
    // content and tag as reserved keys and end up empty.
    if (json.Contains(kContentKey))
        return Unwrap(json);
    // A list is read as a wrapped one is, wherever it stands, so that no map inside it keeps a key that the typed
    // form takes for its own and writes again.
    if (json.IsArray())
        return ReadList(json);
    // Any other object becomes a map here, even one with a record's tag; only Read makes records.
    return json.IsObject() ? DeserialiseTypedMap(json) : WireValue::FromJson(json);
}

Shared<WireMap> TessNetFullSerialiserBridge::DeserialiseTypedMap(const Json& json, const SkipEntry& skip)
{
    if (json.IsNull())
        return nullptr;
    auto map = std::make_shared<WireMap>();
    for (const auto& [key, value] : json.AsObject()) {
        if (std::ranges::find(kReservedKeys, key) != kReservedKeys.end())
            continue;
        try {
            map->emplace(key, DeserialiseTyped(value));
        } catch (const std::runtime_error& fault) {
            // Without a handler one bad entry fails the whole map. With one, the entry is reported
            // and the rest kept. The handler is not passed down, so a fault in a nested map costs
            // the whole entry that holds it.
            if (!skip)
                throw;
            skip(key, fault.what());
        }
    }
    return map;
}

Shared<TessNetClientSerialisable> TessNetFullSerialiserBridge::Read(const Json& json,
                                                                    Shared<TessNetClientSerialisable> untagged,
                                                                    bool (*isWanted)(const TessNetSerialisable&))
{
    if (!json.IsObject())
        return nullptr;
    // A store item is left out alone, wherever it stands: the rest of its front is kept.
    const TessNetClientTools::RecordScope scope;
    // While the scope is open, a faulty record in a list inside this one is not the outermost, so
    // its fault rises to the catch below and this record is dropped as a whole.
    try {
        const Json* tag = json.Find(kClassTagKey);
        // A tag decides the class by itself; the caller's instance is filled and returned only
        // when there is none.
        const auto record =
            tag ? As<TessNetClientSerialisable>(TessNetObjectCreator::CreateObject(tag->AsString())) : untagged;
        if (!record || !isWanted(*record))
            throw std::runtime_error(tag->AsString() + " is not the expected kind of record.");
        record->DeserialiseRecord(json);
        return record;
    } catch (const std::runtime_error& fault) {
        engine::Log::Error(
            fmt::format("[TessNet] Leaving out the record {}: {}", TessNetClientTools::RecordName(json), fault.what()));
        return nullptr;
    }
}

}  // namespace TessNetClient
