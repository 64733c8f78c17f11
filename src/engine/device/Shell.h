#pragma once

#include "engine/device/DeviceInfo.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// What the game was started with.
struct LaunchSettings {
    std::string serverUrl;     // without a closing "/"; empty when the game is offline
    std::string settingsFile;  // path of the JSON file with the identifiers and keys of outside services
    bool isEditor = false;     // switches on the diagnostics meant for authoring
};

// The host's side of Application: the system that the game runs under.
class Shell {
public:
    // What the game has asked for. The host's loop reads it between frames.
    struct Wishes {
        bool quit = false;
        int targetFrameRate = 60;
        int sleepTimeout = -2;
    };

    virtual ~Shell() = default;

    virtual void Minimise() = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual void FillWithRandomBytes(std::span<uint8_t> bytes) = 0;
    virtual MemoryUse MeasureMemory() const = 0;

    LaunchSettings launch;
    Wishes wishes;
};

}  // namespace engine
