#pragma once

#include "Prelude.h"
#include "base/SingletonComponent.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

struct UISoundSettings {
    RECORD(UISoundSettings);

    std::string m_SoundName;
    AudioPoolRandomClip m_Audio;
};

// The interface's sounds, by name.
class UISoundManager : public SingletonComponent<UISoundManager> {
    TYPE(UISoundManager, SingletonComponent<UISoundManager>);

public:
    // Null, after an error line, for an unknown name.
    AudioPoolRandomClip* GetSound(std::string_view name);
    // The choices for an author: "No Audio", then the names.
    std::vector<std::string> SoundList() const;

private:
    std::vector<UISoundSettings> m_SoundList;
};

}  // namespace grumm
