/*
 * Works out the absolute folders for the game's files from the program's place, the environment or
 * one given folder. Nothing is created here.
 */
#include "host/shared/Folders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string DataBesideProgram()
{
    // For /opt/game/bin/run this gives /opt/game/data.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

std::string UserFolder(const char* variable, const char* belowHome)
{
    // A relative path in the variable is ignored, as the XDG rules ask, and so is an empty one.
    if (const char* chosen = std::getenv(variable); chosen && fs::path(chosen).is_absolute())
        return fs::path(chosen) / "grumm";
    const char* home = std::getenv("HOME");
    return fs::absolute(home && *home ? home : ".") / belowHome / "grumm";
}

}  // namespace

Folders Folders::OfUser()
{
    return {.data = DataBesideProgram(),
            .save = UserFolder("XDG_DATA_HOME", ".local/share"),
            .cache = UserFolder("XDG_CACHE_HOME", ".cache"),
            .log = UserFolder("XDG_STATE_HOME", ".local/state"),
            .config = UserFolder("XDG_CONFIG_HOME", ".config")};
}

Folders Folders::Under(const std::string& home)
{
    // The added "" ends the path in "/", which parent_path() then takes off: "/tmp/x", "/tmp/x/"
    // and "/tmp/x/." all become "/tmp/x".
    const fs::path root = (fs::absolute(home) / "").lexically_normal().parent_path();
    return {.data = DataBesideProgram(), .save = root / "save", .cache = root / "cache", .log = root, .config = root};
}

}  // namespace engine
