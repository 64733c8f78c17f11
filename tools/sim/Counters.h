#pragma once

#include "sim/Words.h"

namespace grumm::sim {

// What has happened in the game since the script began, over any restarts.
struct Counters {
    using Entry = Named<double Counters::*>;

    double frames = 0;
    double distance = 0;  // of this run, in metres
    double runs = 0;      // that reached their results
    double deaths = 0;
    double themeChanges = 0;
    double bossBattles = 0;  // won
    double huntTokens = 0;   // counted for a week of the hunt
    double putbacks = 0;     // times the tutorial set the hero back to try a step again

    // By their names in scripts and in the report.
    static constexpr Entry kAll[] = {
        {"total_frames", &Counters::frames},
        {"distance", &Counters::distance},
        {"runs", &Counters::runs},
        {"deaths", &Counters::deaths},
        {"theme_changes", &Counters::themeChanges},
        {"boss_battles", &Counters::bossBattles},
        {"hunt_tokens", &Counters::huntTokens},
        {"putbacks", &Counters::putbacks},
    };
};

}  // namespace grumm::sim
