#pragma once

#include "engine/device/Shell.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The running program, as the game sees it.
class Application {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepTimeout = -2;

    // "major.minor.patch"
    static std::string_view Version();
    static const LaunchSettings& Launch();
    static bool IsEditor() { return Launch().isEditor; }

    // Ends the program after this frame, with its quit hooks and a save.
    static void Quit();
    static void Minimise();
    // Hands an http, https or mailto address to the system. Any other is refused with a warning.
    static bool OpenUrl(std::string_view url);
    static void CopyToClipboard(std::string_view text);

    // When the display may go dark: one of the two constants.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Frames a second; 0 or less leaves it to the host.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    // From the system's cryptographic source, whatever the seed.
    static std::vector<uint8_t> RandomBytes(size_t count);
    static MemoryUse MeasureMemory();
};

}  // namespace engine
