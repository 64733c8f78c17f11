#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/core/Host.h"

#include <cstdint>
#include <optional>

namespace engine {

// The default audio device, provided to the engine if there is one. Otherwise the game runs silent.
class SdlAudio final : public AudioOutput {
public:
    SdlAudio();
    ~SdlAudio() override;

    int SampleRate() const override { return m_SampleRate; }
    void SetFeed(AudioFeed* feed) override;
    void SetPaused(bool paused);

private:
    static void Fill(void* self, uint8_t* bytes, int byteCount);

    uint32_t m_Device = 0;
    int m_SampleRate = 48'000;
    AudioFeed* m_Feed = nullptr;
    std::optional<Host::Provision<AudioOutput>> m_Provision;
};

}  // namespace engine
