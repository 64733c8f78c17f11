#pragma once

#include <span>

namespace engine {

// Whatever produces the sound that an AudioOutput plays.
class AudioFeed {
public:
    // Overwrites all of `samples` with the next frames: left and right interleaved, within -1..1.
    virtual void Fill(std::span<float> samples) = 0;

protected:
    ~AudioFeed() = default;
};

// The host's stereo audio device. A host without one provides none, and the game keeps time in silence.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Frames a second.
    virtual int SampleRate() const = 0;

    // Starts drawing on `feed`, from any thread; null falls silent. Once this returns, the feed before is no longer in
    // use. While the application is paused the host stops drawing, which holds every sound where it is.
    virtual void SetFeed(AudioFeed* feed) = 0;
};

}  // namespace engine
