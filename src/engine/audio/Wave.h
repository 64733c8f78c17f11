#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Wave;

// Where a long sound's frames are read from while it plays, a little at a time.
struct SoundFile {
    // Up to `count` bytes from `offset` on; nothing once the file has gone.
    std::function<std::optional<std::string>(size_t offset, size_t count)> read;
    std::shared_ptr<const Wave> headers;
};

// Sound that is ready to be mixed: one channel, or two interleaved. A long one is not held here but streamed from its
// file, and `samples` is empty.
struct Sound {
    std::vector<int16_t> samples;
    int channels = 1;
    int sampleRate = 1;
    std::shared_ptr<const SoundFile> file;
    size_t streamedFrames = 0;

    size_t FrameCount() const { return file ? streamedFrames : samples.size() / channels; }
    bool IsEmpty() const { return FrameCount() == 0; }
};

// A .wav file of one or two channels, in whole numbers of 8 to 32 bits or in floats.
class Wave {
public:
    // Reads only the headers. Throws a ContentError for any other kind of file.
    explicit Wave(std::string bytes);
    // The length that the headers at the start of a file tell, or nothing when `start` ends before they do. Throws as
    // the constructor does.
    static std::optional<float> SecondsFromStart(std::string_view start);
    // The headers alone, from the start of a file, or nothing when `start` ends before they do. Throws as the
    // constructor does.
    static std::optional<Wave> HeadersFromStart(std::string_view start);

    float Seconds() const;
    Sound Decode() const;
    // A sound that plays from `read`, which gives the bytes of this wave's whole file.
    Sound Streamed(std::function<std::optional<std::string>(size_t offset, size_t count)> read) const;

    int Channels() const { return m_Channels; }
    size_t FrameCount() const { return m_DataSize / (m_SampleSize * m_Channels); }
    size_t FrameBytes() const { return m_SampleSize * m_Channels; }
    // Where frame 0 begins in the file.
    size_t DataStart() const { return m_DataStart; }
    // Decodes whole frames of the data, which begin at the start of `bytes`, into `samples`: as many as both hold.
    // Gives the number of frames.
    size_t DecodeFrames(std::string_view bytes, std::span<int16_t> samples) const;

private:
    Wave() = default;
    // True once the format and the data are found. In a whole file, data that is cut short counts for what there is.
    bool ReadHeaders(std::string_view file, bool isWhole);
    void ReadFormat(std::string_view chunk);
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
