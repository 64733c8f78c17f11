#pragma once

#include "Prelude.h"

namespace engine {
class AudioSource;
}

namespace kits {
class Text3D;
}

namespace grumm {

class Context;
class DailyWord3DDisplay;

// The root of a theme's start line, which stands behind the main menu.
class StartLineModelController : public Component {
    TYPE(StartLineModelController, Component);

public:
    // In a loop.
    void PlayAmbience(const Context& lThemeContext);

private:
    std::string m_AmbienceAudio;     // a themed path
    Ref<AudioSource> m_AudioSource;  // its own, unless set
};

// The signpost there. It shows the daily word while that is being collected, and otherwise whether the boss is
// unlocked.
class StartLineTextController : public Component {
    TYPE(StartLineTextController, Component);

    void OnFrame() override;

    Ref<DailyWord3DDisplay> dailyWordDisplay;
    Ref<Text3D> wordTitle;
    Ref<Text3D> bossText;
};

}  // namespace grumm
