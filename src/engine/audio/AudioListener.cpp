/*
 * Keeps the active listeners in order of activation: the last is the current one, and when it is
 * deactivated the one activated before it takes over again.
 */
#include "engine/audio/AudioListener.h"

namespace engine {
namespace {

Static<std::vector<AudioListener*>> s_Active;
Static<float> s_Volume{1.0f};

}  // namespace

DESCRIBE(AudioListener) {}

Ref<AudioListener> AudioListener::Current()
{
    return s_Active->empty() ? nullptr : s_Active->back();
}

float AudioListener::Volume()
{
    return *s_Volume;
}

void AudioListener::SetVolume(float volume)
{
    *s_Volume = Clamp01(volume);
}

void AudioListener::OnActivated()
{
    s_Active->push_back(this);
}

void AudioListener::OnDeactivated()
{
    std::erase(*s_Active, this);
}

}  // namespace engine
