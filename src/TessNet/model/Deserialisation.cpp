/*
 * Turns parsed JSON into messages and typed values. ConvertObject makes an object from its class
 * tag and lets it read its own members. The ConvertElement overloads each fill one slot of a list,
 * and ConvertDictionary converts the entries of an object. Faults travel as runtime_error up to
 * ConvertListedObject, which uses the depth counted by RecordScope to tell whether to drop the
 * record or pass the fault on.
 */
#include "TessNet/model/Deserialisation.h"

#include "TessNet/model/EditorWarning.h"
#include "TessNet/model/TessNetFullSerialiserBridge.h"
#include "TessNet/model/TessNetObjectCreator.h"

#include <algorithm>
#include <limits>

namespace TessNetClient {

using engine::Json;

namespace {

WireValue ConvertEntry(const Json& value)
{
    if (!value.IsObject())
        return WireValue::FromJson(value);
    // An object with no tag, or with one that the factory does not know, goes on to be read as a
    // plain dictionary.
    if (Shared<TessNetSerialisable> message = TessNetClientTools::ConvertObject(value))
        return message;
    return TessNetClientTools::ConvertDictionary(value);
}

}  // namespace

Shared<TessNetObject> TessNetClientTools::ConvertObject(const Json& value)
{
    const Json* tag = value.Find(kClassTagKey);
    if (!tag || !tag->IsString())
        return nullptr;
    const Shared<TessNetObject> message = TessNetObjectCreator::CreateObject(tag->AsString());
    // A fault in the members passes through to the caller; nothing is caught here.
    if (message)
        message->Deserialise(value);
    else
        WarnInEditor("TessNet Server Error: {} is not a valid return type.", tag->AsString());
    return message;
}

std::string TessNetClientTools::RecordName(const Json& json)
{
    const Json* tag = json.Find(kClassTagKey);
    // Without a dot rfind gives npos, and npos + 1 is 0, so the whole tag is kept; "a.b.StoreItem"
    // gives "StoreItem".
    std::string name =
        tag && tag->IsString() ? tag->AsString().substr(tag->AsString().rfind('.') + 1) : "without a class";
    // Keys that are absent or of another kind are passed over, since the record being named may be
    // a damaged one.
    for (const std::string_view key : {"ItemId", "Name", "Identifier", "m_ChallengeID", "m_ChallengeName"}) {
        if (const Json* value = json.Find(key); value && (value->IsString() || value->IsInteger()))
            name += " " + (value->IsString() ? value->AsString() : std::to_string(value->AsInteger()));
    }
    return name;
}

// The depth is compared before it is raised, so only a scope that finds 0 is the outermost. The
// destructor lowers it again even when an exception leaves the scope.
TessNetClientTools::RecordScope::RecordScope() : isOutermost(Depth()++ == 0) {}

TessNetClientTools::RecordScope::~RecordScope()
{
    --Depth();
}

int& TessNetClientTools::RecordScope::Depth()
{
    // One counter for each thread, so that records read at the same time on two threads do not
    // seem nested.
    thread_local int depth = 0;
    return depth;
}

Shared<TessNetObject> TessNetClientTools::ConvertListedObject(const Json& value)
{
    const RecordScope scope;
    // Only runtime_error is taken for a fault in the data; others, such as bad_alloc, go on to the
    // caller.
    try {
        return ConvertObject(value);
    } catch (const std::runtime_error& fault) {
        if (!scope.isOutermost)
            throw;
        engine::Log::Error(fmt::format("[TessNet] Leaving out the record {}: {}", RecordName(value), fault.what()));
        return nullptr;
    }
}

Shared<WireMap> TessNetClientTools::ConvertDictionary(const Json& dictionary)
{
    if (dictionary.IsNull())
        return nullptr;
    auto map = std::make_shared<WireMap>();
    for (const auto& [key, value] : dictionary.AsObject())
        map->emplace(key, ConvertEntry(value));
    return map;
}

void TessNetClientTools::ConvertElement(const Json& value, int32_t& slot)
{
    // A number beyond 32 bits is held at the nearer end, so that it stays outside the ranges that records are held to
    // rather than wrapping into them: 2^32 coins would read as a free item.
    int64_t wide = 0;
    // A value that is no integer leaves wide at 0. 4294967296 arrives whole and is then held at
    // 2147483647.
    ConvertElement(value, wide);
    slot = static_cast<int32_t>(
        std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void TessNetClientTools::ConvertElement(const Json& value, int64_t& slot)
{
    RejectMessage(value);
    // Any other kind leaves the slot as it was, which for ConvertArray is the type's default.
    if (value.IsInteger())
        slot = value.AsInteger();
}

void TessNetClientTools::ConvertElement(const Json& value, Text& slot)
{
    RejectMessage(value);
    RejectInteger(value);
    if (value.IsString())
        slot = value.AsString();
}

void TessNetClientTools::ConvertElement(const Json& value, WireValue& slot)
{
    const Shared<TessNetSerialisable> message = ConvertObject(value);
    // A message of any class fits here, so its class is not checked.
    slot = message ? message : WireValue::FromJson(value);
}

void TessNetClientTools::RejectInteger(const Json& value)
{
    if (value.IsInteger())
        throw std::runtime_error(
            "[TessNet] Casting from long to anything other than int, float, double or long is not allowed.");
}

void TessNetClientTools::RejectMessage(const Json& value)
{
    // The message is built in full just to learn whether there is one; an object without a known
    // tag passes.
    if (const Shared<TessNetObject> message = ConvertObject(value))
        ThrowWrongClass(*message);
}

void TessNetClientTools::ThrowWrongClass(const TessNetObject& message)
{
    throw std::runtime_error(ClassTagOf(typeid(message)) + " stands where another type is expected.");
}

const Json& SafeDeserialisation::GetValue(const Json& json, std::string_view key)
{
    if (!json.Contains(key))
        WarnInEditor("[TessNet] Deserialisation warning, value not defined for '{}', using default value.", key);
    return json[key];
}

}  // namespace TessNetClient
