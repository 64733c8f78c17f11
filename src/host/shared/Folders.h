#pragma once

#include <string>

namespace engine {

// Where the game's files lie. All are absolute paths without a closing "/".
struct Folders {
    // The player's own, by the XDG conventions.
    static Folders OfUser();
    // All but the data under one folder.
    static Folders Under(const std::string& home);

    std::string LogFilePath() const { return log + "/grumm.log"; }
    std::string SettingsFile() const { return config + "/settings.json"; }

    std::string data;  // "data", beside the folder of the running program
    std::string save;
    std::string cache;
    std::string log;
    std::string config;
};

}  // namespace engine
