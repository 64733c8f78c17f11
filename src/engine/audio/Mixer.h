#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Wave.h"
#include "engine/math/Math.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Sums the sounds that are playing. The game steers it from its thread while the device draws on it from another, where
// nothing is allocated or freed. Changes of loudness are eased so that none clicks, and peaks are rounded, not cut.
// A streamed sound is decoded from its file a few seconds ahead of its voice by Pump, on the game's thread; should the
// game fall that far behind, the voice goes on in silence until the frames catch up.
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
    // Reads ahead for the streamed voices. Once a frame, from the game's thread.
    void Pump();

    void Fill(std::span<float> samples) override;

    // Frames of a streamed sound kept ahead of its voice.
    static constexpr size_t kStreamFrames = size_t{1} << 17;

private:
    // The next frames of one playing of a streamed sound, in a ring. Frames count on past the sound's end, round it
    // again from its start.
    struct Stream {
        explicit Stream(std::shared_ptr<const Sound> sound);
        void Fill();
        Vec2 Frame(size_t index) const;

        std::shared_ptr<const Sound> sound;
        std::vector<int16_t> ring;
        std::atomic<size_t> written{0};
        std::atomic<size_t> heard{0};  // the first frame that the voice may still need
        std::atomic<bool> isOver{false};
        bool hasFailed = false;
    };

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const Sound> sound;
        std::shared_ptr<Stream> stream;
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
    std::vector<std::shared_ptr<Stream>> m_Streams;  // the game's thread's own
};

}  // namespace engine
