#pragma once

#include "engine/audio/Wave.h"
#include "engine/core/Asset.h"

#include <optional>

namespace engine {

// A sound, loaded from a .wav file. It is decoded when it is first heard, so never on a host without audio.
class AudioClip : public Asset {
    TYPE(AudioClip, Asset);

public:
    // Silence of that many seconds.
    explicit AudioClip(float length = 0) : m_Length(length) {}
    explicit AudioClip(Wave wave) : m_Length(wave.Seconds()), m_Wave(std::move(wave)) {}
    // One of the game's own files, which need not stay in memory until it is heard.
    AudioClip(float length, std::string resourceFile) : m_Length(length), m_ResourceFile(std::move(resourceFile)) {}

    float Length() const { return m_Length; }
    // Null for silence. The mixer shares it, so a sound can ring out after its clip has gone.
    const std::shared_ptr<const Sound>& Decoded();

private:
    float m_Length;
    std::string m_ResourceFile;
    std::optional<Wave> m_Wave;
    std::shared_ptr<const Sound> m_Sound;
};

// A fader that several sources share.
class AudioGroup : public Asset {
    TYPE(AudioGroup, Asset);

public:
    float Volume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }

private:
    float m_Volume = 1;
};

}  // namespace engine
