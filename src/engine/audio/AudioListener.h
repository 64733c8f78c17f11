#pragma once

#include "engine/Engine.h"

namespace engine {

// The ears that 3D sources are heard by: those activated last. Without any, every source is heard as 2D.
class AudioListener : public Component {
    TYPE(AudioListener, Component);

public:
    static Ref<AudioListener> Current();

    // The master volume, 0..1. It holds with or without a listener.
    static float Volume();
    static void SetVolume(float volume);

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

}  // namespace engine
