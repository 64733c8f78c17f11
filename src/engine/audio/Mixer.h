#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Wave.h"
#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <mutex>

namespace engine {

// Sums the sounds that are playing. The game steers it from its thread while the device draws on it from another, where
// nothing is allocated or freed. Changes of loudness are eased so that none clicks, and peaks are rounded, not cut.
class Mixer final : public AudioFeed {
public:
    // Names one playing of a sound. Once that is over the id is ignored, as 0 always is.
    using VoiceId = uint64_t;

    struct Controls {
        Vec2 gain{1};  // left, right
        float pitch = 1;
        bool loops = false;
        bool isPaused = false;
    };

    static constexpr size_t kVoiceCount = 64;

    explicit Mixer(int sampleRate) : m_SampleRate(sampleRate) {}

    // Begins after `delay` seconds. With every voice taken, the sound is dropped.
    VoiceId Start(std::shared_ptr<const Sound> sound, const Controls& controls, double delay = 0);
    void Steer(VoiceId id, const Controls& controls);
    void Stop(VoiceId id);

    void Fill(std::span<float> samples) override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const Sound> sound;
        Controls controls;
        Vec2 gain{0};
        double position = 0;  // in the sound's frames
        size_t framesToWait = 0;
        bool isStopping = false;

        Vec2 Frame(size_t index) const;
        Vec2 Interpolated() const;
        void Move(double frames);
    };

    Voice* Find(VoiceId id);
    void Mix(Voice& voice, std::span<float> samples) const;

    const int m_SampleRate;
    std::mutex m_Mutex;
    std::array<Voice, kVoiceCount> m_Voices;
    VoiceId m_LastId = 0;
};

}  // namespace engine
