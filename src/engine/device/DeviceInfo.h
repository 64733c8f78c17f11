#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <string>

namespace engine {

ENUM(Platform, Linux, Windows, Mac, Android, iOS);

ENUM(SystemLanguage, Unknown, Chinese, Danish, Dutch, English, Finnish, French, German, Italian, Japanese, Korean,
     Norwegian, Polish, Portuguese, Russian, Spanish, Swedish, Thai, Turkish, Vietnamese);

// What the machine is. The host fills it in; the values written here are the headless host's, which a test may change.
struct DeviceInfo {
    static const DeviceInfo& Current();

    bool IsMobile() const { return platform == Platform::Android || platform == Platform::iOS; }
    // The language of the locale.
    SystemLanguage Language() const;

    Platform platform = Platform::Linux;
    std::string operatingSystem = "Linux";
    std::string locale = "en_GB";  // language and country; empty when the system names none
    std::string name = "headless";
    std::string model = "Headless";
    std::string board = "headless";
    std::string uniqueIdentifier = "00000000000000000000000000000000";

    std::string processorType = "Virtual processor";
    int processorCount = 8;
    int memoryMegabytes = 8192;
    bool isLowOnMemory = false;  // a machine with little memory, not a passing state
    int apiLevel = 0;            // of a mobile system

    std::string graphicsName = "None";
    std::string graphicsVendor = "None";
    std::string graphicsVersion = "None";
    int graphicsMemoryMegabytes = 1024;
    int maxTextureSize = 4096;
};

// What the process holds just now, in bytes.
struct MemoryUse {
    int64_t heapUsed = 0;
    int64_t heapSize = 0;
    int64_t resident = 0;
    int64_t peakResident = 0;
    int64_t mapped = 0;  // the address space taken, which holds all that is resident
};

}  // namespace engine
