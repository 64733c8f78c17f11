/*
 * Turns the player's sound and music switches into calls on the music player and the audio
 * listener. A setter stores the new value and, if it changed, applies it through the matching
 * On...Changed method. That method reads the switch back through ReadSwitch, so a partner's
 * setting still counts.
 */
#include "presentation/music/AudioController.h"

#include "engine/audio/AudioListener.h"
#include "game/GameController.h"
#include "presentation/music/MusicBehaviour.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "store/OrvixSDKHelper.h"

namespace grumm {
namespace {

using eAudioSetting = OrvixSDKHelper::eAudioSetting;

bool ReadSwitch(std::optional<bool>& cached, const Setting<bool>& setting)
{
    const eAudioSetting partner = OrvixSDKHelper::Instance()->AudioSetting();
    if (partner != eAudioSetting::GameSettings)
        return partner == eAudioSetting::On;
    if (!cached)
        cached = User::Instance()->Get(setting);
    return *cached;
}

// Answers whether it changed.
bool WriteSwitch(std::optional<bool>& cached, const Setting<bool>& setting, bool enabled)
{
    // An empty cache equals neither true nor false, so the first write goes through to the profile
    // whatever its value.
    if (cached == enabled)
        return false;
    cached = enabled;
    User::Instance()->Set(setting, enabled);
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
    return ReadSwitch(_sfxEnabled, keys::kSound);
}

bool AudioController::musicEnabled()
{
    return ReadSwitch(_musicEnabled, keys::kMusic);
}

void AudioController::SetSfxEnabled(bool enabled)
{
    if (WriteSwitch(_sfxEnabled, keys::kSound, enabled))
        OnSfxChanged();
}

void AudioController::SetMusicEnabled(bool enabled)
{
    // This comes before the switch is read back: otherwise musicEnabled could still answer with
    // the partner's value in OnMusicChanged.
    OrvixSDKHelper::Instance()->SetAudioSetting(eAudioSetting::GameSettings);
    if (!WriteSwitch(_musicEnabled, keys::kMusic, enabled))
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
    // The music source ignores the listener's volume, so MusicBehaviour has to be told of the
    // switch separately.
    AudioListener::SetVolume(enabled ? 1 : 0);
}

void AudioController::OnMusicChanged()
{
    MusicBehaviour::Instance()->SetOnOff(musicEnabled());
}

}  // namespace grumm
