#pragma once

#include "Prelude.h"
#include "presentation/audio/AudioPoolClip.h"
#include "services/config/RewardTables.h"

namespace kits {
class Sprite;
}

namespace grumm {

class ClippedProgressBar;

// The score page's bar, which the scores of all runs fill towards a mystery box.
class ScoreProgressChest : public Component {
    TYPE(ScoreProgressChest, Component);

public:
    // Adds the score, unless a full chest still waits to be collected, and fills the bars.
    void SetupScoreProgress(int runScore);
    void Hide();
    // Empties the bar, moves on to the next chest, and says which box was won. Nothing when the chest is not full.
    std::optional<EMysteryBoxType> Collect();

private:
    int LevelIndex() const;
    Routine Fill(bool completes);
    void StopFilling();

    std::vector<ScoreProgressLevel> m_ScoreProgressLevels;  // unless the configuration has some
    float m_ScoreProgressTime = 1;
    Ref<ClippedProgressBar> m_OldBar;
    Ref<ClippedProgressBar> m_NewBar;
    std::vector<Ref<Sprite>> m_ChestSprites;
    Ref<SceneObject> m_FillEffect;
    AudioPoolClip m_FillSound;
    AudioPoolClip m_EndSound;
    AudioPoolClip m_FullSound;
};

}  // namespace grumm
