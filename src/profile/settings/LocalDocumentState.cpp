/*
 * Turns the local state of a cloud document into JSON text and back. The keys and the content go
 * through the typed serialiser, so that values keep their exact types, while the name and the
 * numbers are plain JSON.
 */
#include "profile/settings/LocalDocumentState.h"

#include "TessNet/model/JsonText.h"
#include "TessNet/model/TessNetFullSerialiserBridge.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace grumm {

using engine::Json;
using Bridge = TessNetClient::TessNetFullSerialiserBridge;

namespace {

// The list is stored in typed form, so it is first turned back into plain JSON and then read as
// strings.
std::vector<std::string> ReadKeys(const Json& json)
{
    const Json list = Bridge::DeserialiseTyped(json).ToJson();
    std::vector<std::string> keys;
    for (const Json& key : list.AsArray())
        keys.push_back(key.AsString());
    return keys;
}

}  // namespace

std::string LocalDocumentState::Serialise() const
{
    // The bridge and Quoted already return JSON text, so their results are inserted without
    // further quotes. The field names must match those that Deserialise looks up.
    return fmt::format(R"({{"changedKeys":{},"name":{},"content":{},"lastSyncTime":{},"lastSaveTime":{},)"
                       R"("dataStructureVersion":{},"$classname":"CloudDocumentManager+LocalDocumentState"}})",
                       Bridge::SerialiseTyped(std::vector<SettingValue>(changedKeys.begin(), changedKeys.end())),
                       TessNetClient::Quoted(name, TessNetClient::NonAscii::Escape), Bridge::SerialiseTyped(content),
                       lastSyncTime, lastSaveTime, dataStructureVersion);
}

std::optional<LocalDocumentState> LocalDocumentState::Deserialise(std::string_view text)
{
    // Text that doesn't parse becomes an empty Json, which has no content object and so ends at
    // the check below.
    const Json json = Json::Parse(text).value_or(Json());
    if (!json["content"].IsObject())
        return std::nullopt;
    // A single unreadable value in the content is logged and left out, but a std::runtime_error
    // from any of these reads gives up the whole state.
    try {
        LocalDocumentState state;
        state.changedKeys = ReadKeys(json["changedKeys"]);
        state.name = json["name"].AsString();
        state.content = Bridge::DeserialiseTypedMap(json["content"], [](auto key, auto reason) {
            engine::Log::Error(fmt::format(
                "[CloudDocument] The saved value of {} cannot be read ({}), so it is left out.", key, reason));
        });
        state.lastSyncTime = json["lastSyncTime"].AsInteger();
        state.lastSaveTime = json["lastSaveTime"].AsInteger();
        state.dataStructureVersion = static_cast<int>(json["dataStructureVersion"].AsInteger());
        return state;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace grumm
