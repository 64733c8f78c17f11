#include "presentation/music/AudioController.h"

#include "engine/audio/AudioListener.h"
#include "game/GameController.h"
#include "presentation/music/MusicBehaviour.h"
#include "profile/user/User.h"
#include "store/OrvixSDKHelper.h"

namespace grumm {
namespace {

using eAudioSetting = OrvixSDKHelper::eAudioSetting;

constexpr std::string_view kSoundKey = "Sound";
constexpr std::string_view kMusicKey = "Music";

bool ReadSwitch(std::optional<bool>& cached, std::string_view key)
{
    const eAudioSetting partner = OrvixSDKHelper::Instance()->AudioSetting();
    if (partner != eAudioSetting::GameSettings)
        return partner == eAudioSetting::On;
    if (!cached)
        cached = User::Instance()->GetBool(key, true);
    return *cached;
}

// Answers whether it changed.
bool WriteSwitch(std::optional<bool>& cached, std::string_view key, bool enabled)
{
    if (cached == enabled)
        return false;
    cached = enabled;
    User::Instance()->SetSetting(key, enabled);
    return true;
}

}  // namespace

DESCRIBE(AudioController)
{
    METHOD(sfxEnabled);
    METHOD(SetSfxEnabled);
    METHOD(musicEnabled);
    METHOD(SetMusicEnabled);
}

void AudioController::OnFirstFrame()
{
    OnMusicChanged();
    OnSfxChanged();
}

bool AudioController::sfxEnabled()
{
    return ReadSwitch(_sfxEnabled, kSoundKey);
}

bool AudioController::musicEnabled()
{
    return ReadSwitch(_musicEnabled, kMusicKey);
}

void AudioController::SetSfxEnabled(bool enabled)
{
    if (WriteSwitch(_sfxEnabled, kSoundKey, enabled))
        OnSfxChanged();
}

void AudioController::SetMusicEnabled(bool enabled)
{
    OrvixSDKHelper::Instance()->SetAudioSetting(eAudioSetting::GameSettings);
    if (!WriteSwitch(_musicEnabled, kMusicKey, enabled))
        return;
    if (GameController::Instance()->state() == GameController::State::Endless)
        return;
    OnMusicChanged();
    MusicBehaviour::Instance()->PauseMusic(true);
}

void AudioController::OnSfxChanged()
{
    const bool enabled = sfxEnabled();
    MusicBehaviour::Instance()->SetSoundOnOff(enabled);
    AudioListener::SetVolume(enabled ? 1 : 0);
}

void AudioController::OnMusicChanged()
{
    MusicBehaviour::Instance()->SetOnOff(musicEnabled());
}

}  // namespace grumm
