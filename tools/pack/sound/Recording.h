#pragma once

#include "pack/sound/Voice.h"

namespace pack {

// A sound's samples, in one channel or two of equal length.
struct Recording {
    size_t Length() const { return m_Channels.front().size(); }
    void Resize(size_t length);
    void Add(const Samples& samples, size_t start, float gain, float pan);
    void Add(const Recording& other);

    int m_Rate;
    std::vector<Samples> m_Channels;
};

// These two lengthen the recording by their tails.
void AddEcho(Recording& recording, float delaySeconds, float feedback);
void AddReverb(Recording& recording, float seconds, float mix);

void RemoveOffset(Recording& recording);

// Lays whatever rings on past the end over the beginning, so that the loop has no seam.
void WrapAround(Recording& recording, size_t length);
// Cuts off the end that is too faint to hear.
void TrimTail(Recording& recording);

// Brings the loudest stretch of that length to the level (RMS, in dB), or as near as leaves the peaks at -1 dB.
// Returns false for silence.
bool Normalise(Recording& recording, float decibels, size_t stretch);

// 16 bits a sample.
std::string EncodeWav(const Recording& recording);

}  // namespace pack
