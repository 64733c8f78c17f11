#pragma once

#include "TessNet/wire/StaticDataAPI/Core.h"

// For preparing the data that ships with the game. These wait for a development server, named by host and port, and
// throw when it does not answer as it should.
namespace grumm {

class EditorTools {
public:
    static TessNetClient::StaticDataAPI::Core::GetStaticDataResponse
    DownloadEditorGetStaticDataResponse(const std::string& server, std::string_view sector, std::string_view variation);
};

// Hands out the ids of new store fronts and store items.
class TessNetUniqueIdProvider {
public:
    static int GetUniqueId(const std::string& server = "localhost:5000");
};

}  // namespace grumm
