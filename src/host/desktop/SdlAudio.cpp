/*
 * Opens the default device for stereo floats and lets SDL's audio thread pull samples from the
 * current feed through Fill. Without a device the object stays, but is not provided to the engine.
 */
#include "host/desktop/SdlAudio.h"

#include "engine/core/Log.h"
#include "host/shared/ForeignCode.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;

}  // namespace

SdlAudio::SdlAudio()
{
    const SDL_AudioSpec wanted{.freq = m_SampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = kBufferFrames,
                               .callback = &Fill,
                               .userdata = this};
    SDL_AudioSpec given{};
    if (const ForeignCode quiet; SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        m_Device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, &given, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_Device == 0) {
        Log::Warning(std::string("There is no sound: ") + SDL_GetError());
        return;
    }
    // The device may run at another rate than was asked for, so the real one is stored before the
    // engine can read it.
    m_SampleRate = given.freq;
    m_Provision.emplace(*this);
    // SDL opens a device paused.
    SetPaused(false);
}

SdlAudio::~SdlAudio()
{
    SDL_CloseAudioDevice(m_Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::SetFeed(AudioFeed* feed)
{
    // The lock keeps Fill from running, so the old feed is out of use once this returns.
    SDL_LockAudioDevice(m_Device);
    m_Feed = feed;
    SDL_UnlockAudioDevice(m_Device);
}

void SdlAudio::SetPaused(bool paused)
{
    if (m_Device != 0)
        SDL_PauseAudioDevice(m_Device, paused);
}

void SdlAudio::Fill(void* self, uint8_t* bytes, int byteCount)
{
    // 1024 stereo frames arrive as 8192 bytes, which are 2048 samples.
    const std::span samples(reinterpret_cast<float*>(bytes), size_t(byteCount) / sizeof(float));
    if (AudioFeed* feed = static_cast<SdlAudio*>(self)->m_Feed)
        feed->Fill(samples);
    else
        std::ranges::fill(samples, 0.0f);
}

}  // namespace engine
