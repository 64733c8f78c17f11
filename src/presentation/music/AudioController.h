#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// The player's two switches, kept in the profile as "Sound" and "Music". A partner's edition may override both.
class AudioController : public SingletonComponent<AudioController> {
    TYPE(AudioController, SingletonComponent<AudioController>);

public:
    bool sfxEnabled();
    void SetSfxEnabled(bool enabled);
    bool musicEnabled();
    // Ends the override. During a run the change is heard only when the run resumes.
    void SetMusicEnabled(bool enabled);

    // These apply a switch.
    void OnSfxChanged();
    void OnMusicChanged();

private:
    void OnFirstFrame() override;

    std::optional<bool> _sfxEnabled;
    std::optional<bool> _musicEnabled;
};

}  // namespace grumm
