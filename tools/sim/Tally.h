#pragma once

#include "Prelude.h"
#include "sim/Counters.h"

namespace grumm::sim {

// Watches one start of the game from outside, and counts what happens in it.
class Tally {
public:
    // After each frame.
    void Update(Counters& counters);

private:
    bool m_WasOnResults = false;
    bool m_WasCrashed = false;
    bool m_WasAtBoss = false;
    std::optional<std::pair<int, int>> m_SubTheme;  // the last that this run has been in
    const void* m_HuntWeek = nullptr;
    int m_HuntProgress = 0;
    std::optional<float> m_TutorialPosition;  // of the hero along the track, while a run's tutorial lasts
};

}  // namespace grumm::sim
