#include "TessNet/wire/CloudDocument/Core.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace TessNetClient::CloudDocument::Core {

void CloudDocument::DeserialiseRecord(const engine::Json& json)
{
    Name = SafeDeserialisation::GetValueOrDefault<Text>(json, "Name");
    Timestamp = SafeDeserialisation::GetValueOrDefault<int64_t>(json, "Timestamp");
    // One value that does not fit its type costs that value, not the player's whole document.
    Content = TessNetFullSerialiserBridge::DeserialiseTypedMap(json["Content"], [](auto key, auto reason) {
        engine::Log::Error(
            fmt::format("[CloudDocument] The value of {} cannot be read ({}), so it is left out.", key, reason));
    });
}

}  // namespace TessNetClient::CloudDocument::Core
