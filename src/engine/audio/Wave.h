#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sound that is ready to be mixed: one channel, or two interleaved.
struct Sound {
    std::vector<int16_t> samples;
    int channels = 1;
    int sampleRate = 1;

    size_t FrameCount() const { return samples.size() / channels; }
};

// A .wav file of one or two channels, in whole numbers of 8 to 32 bits or in floats.
class Wave {
public:
    // Reads only the headers. Throws a ContentError for any other kind of file.
    explicit Wave(std::string bytes);
    // The length that the headers at the start of a file tell, or nothing when `start` ends before they do. Throws as
    // the constructor does.
    static std::optional<float> SecondsFromStart(std::string_view start);

    float Seconds() const;
    Sound Decode() const;

private:
    Wave() = default;
    // True once the format and the data are found. In a whole file, data that is cut short counts for what there is.
    bool ReadHeaders(std::string_view file, bool isWhole);
    void ReadFormat(std::string_view chunk);
    size_t FrameCount() const { return m_DataSize / (m_SampleSize * m_Channels); }
    int16_t DecodeSample(const char* sample) const;

    std::string m_Bytes;
    size_t m_DataStart = 0;
    size_t m_DataSize = 0;
    size_t m_SampleSize = 0;
    int m_Channels = 0;
    int m_SampleRate = 0;
    bool m_IsFloat = false;
};

}  // namespace engine
