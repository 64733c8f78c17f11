/*
 * Starts the desktop game: reads the command line, opens the host, runs the world until the host
 * returns, and turns exceptions into a message and exit status 1.
 */
#include "app/Game.h"
#include "app/Options.h"
#include "host/desktop/DesktopHost.h"

#include <CLI/CLI.hpp>

using namespace grumm;

namespace {

constexpr const char* kHowToPlayWithoutWindow =
    "The driver plays without a window, and writes screenshots:\n"
    "    printf 'wait 5\\nshot grumm.png\\n' | build/release/bin/grumm-sim --render 540x960 -";

void Play(const LaunchOptions& options, const std::optional<Display>& size)
{
    Folders folders = options.home.empty() ? Folders::OfUser() : Folders::Under(options.home);
    // Applied last, so an explicit data folder wins over either choice of home.
    if (!options.data.empty())
        folders.data = options.data;

    // The host must be declared before the game: locals are destroyed in reverse, so the game's
    // last save runs while the host still exists.
    DesktopHost host("Grumm", folders, options.settings, size);
    Game game;
    host.Run(game.GetWorld());
}

}  // namespace

int main(int argc, char** argv)
try {
    LaunchOptions options;
    std::optional<Display> size;
    CLI::App program("Grumm, an endless runner. Swipe with the mouse, or use the arrow keys.", "grumm");
    AddLaunchOptions(program, options);
    AddSizeOption(program, "--size", size, "The size of the window");
    // Any status ends the program here, 0 included; an empty one means play on.
    if (const std::optional<int> status = ParseOptions(program, argc, argv))
        return *status;

    Play(options, size);
    // Reached after Play has destroyed the game, so its saving is already done.
    return 0;
} catch (const NoWindowError& error) {
    // This handler precedes the general one because handlers are tried in order, and it adds the
    // hint about playing without a window.
    TellPlayer(error.what());
    TellPlayer(kHowToPlayWithoutWindow);
    return 1;
} catch (const std::exception& error) {
    TellPlayer(error.what());
    return 1;
}
