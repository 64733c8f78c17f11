#include "TessNet/wire/CloudDocument/Core.h"

namespace TessNetClient::CloudDocument::Core {

void CloudDocument::DeserialiseRecord(const engine::Json& json)
{
    Name = SafeDeserialisation::GetValueOrDefault<Text>(json, "Name");
    Timestamp = SafeDeserialisation::GetValueOrDefault<int64_t>(json, "Timestamp");
    Content = TessNetFullSerialiserBridge::DeserialiseTypedMap(json["Content"]);
}

}  // namespace TessNetClient::CloudDocument::Core
