#pragma once

#include "TessNet/client/BasicTessNetter.h"
#include "engine/core/Asset.h"

namespace grumm {

// The senders that the manager builds. The game needs one named "Default"; the first serves the cloud document.
class TessNetterDefinitions : public Asset {
    TYPE(TessNetterDefinitions, Asset);

public:
    static constexpr std::string_view ASSET_NAME = "TessNetterDefinitions";
    static constexpr std::string_view EDITOR_FULL_PATH = "Assets/TessNet/Resources/TessNetterDefinitions.asset";

    struct TessNetter {
        RECORD(TessNetter);

        std::string Name;
        float RequestTimeout = -1;  // seconds; 0 or less is no limit
        // A server that the game was started with takes the place of both.
        std::vector<std::string> DevSeedAddresses;
        std::vector<std::string> LiveSeedAddresses;
        // Hosts beside the seeds' own whose nodes a server list may name.
        std::vector<std::string> NodeHosts;
        BasicTessNetter::Options Options;
    };

    std::vector<TessNetter> TessNetters;
};

}  // namespace grumm
