/*
 * Walks the chunks of a .wav file to find its format and where its samples lie, then turns samples
 * of the accepted encodings into 16-bit ones. The same walk serves a whole file, which is kept for
 * Decode, and the mere start of one, from which only the headers are kept. For streaming, a copy
 * of the headers travels with the sound, and DecodeFrames converts each piece as it is read.
 */
#include "engine/audio/Wave.h"

#include "engine/core/Fault.h"
#include "engine/math/Math.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

// Numbers are copied from the file byte for byte, and the file stores them lowest byte first.
static_assert(std::endian::native == std::endian::little);

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr uint16_t kWholeNumbers = 1;
constexpr uint16_t kFloats = 3;
constexpr uint16_t kExtensible = 0xfffe;
constexpr uint32_t kMaxSampleRate = 384000;

template <class T>
T Read(std::string_view bytes, size_t offset)
{
    if (offset + sizeof(T) > bytes.size())
        throw ContentError("the sound file is cut short");
    T value;
    // Copied rather than cast, as a field may lie at an offset that is not aligned for its type.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

Wave::Wave(std::string bytes) : m_Bytes(std::move(bytes))
{
    if (!ReadHeaders(m_Bytes, true))
        throw ContentError("the sound file lacks its format or its data");
}

std::optional<float> Wave::SecondsFromStart(std::string_view start)
{
    Wave headers;
    return headers.ReadHeaders(start, false) ? std::optional(headers.Seconds()) : std::nullopt;
}

bool Wave::ReadHeaders(std::string_view file, bool isWhole)
{
    // The four bytes skipped between the two names are the file's own size, which is not used.
    // Even a mere start must hold these 12 bytes, or this throws.
    if (file.size() < kFileHeaderSize || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE")
        throw ContentError("not a .wav file");

    for (size_t at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
        const std::string_view name = file.substr(at, 4);
        const uint32_t declared = Read<uint32_t>(file, at + 4);
        // substr stops at the end of the file, so the chunk may be shorter than declared.
        const std::string_view chunk = file.substr(at + kChunkHeaderSize, declared);
        at += kChunkHeaderSize;
        if (name == "fmt ") {
            // Here a format that is cut off means that more of the file is needed, not that it is
            // broken.
            if (!isWhole && chunk.size() < declared)
                return false;
            ReadFormat(chunk);
        } else if (name == "data") {
            m_DataStart = at;
            // A mere start holds little of the data, so there the declared size has to count.
            m_DataSize = isWhole ? chunk.size() : declared;
        }
        if (!isWhole && m_Channels != 0 && m_DataStart != 0)
            return true;
        // Chunks are padded to an even length: one of 5 bytes takes up 6. The sum is made in
        // size_t, as a declared size near the top of 32 bits would wrap.
        at += size_t(declared) + declared % 2;
    }
    return m_Channels != 0 && m_DataStart != 0;
}

void Wave::ReadFormat(std::string_view chunk)
{
    const auto declared = Read<uint16_t>(chunk, 0);
    // The extensible format keeps its real encoding further on, in the first two bytes of its
    // subformat.
    const auto encoding = declared == kExtensible ? Read<uint16_t>(chunk, 24) : declared;
    const auto sampleRate = Read<uint32_t>(chunk, 4);
    m_Channels = Read<uint16_t>(chunk, 2);
    m_SampleRate = static_cast<int>(sampleRate);
    m_SampleSize = Read<uint16_t>(chunk, 14) / 8;
    m_IsFloat = encoding == kFloats;

    const bool isKnown =
        m_IsFloat ? m_SampleSize == 4 : encoding == kWholeNumbers && m_SampleSize >= 1 && m_SampleSize <= 4;
    // This also keeps the sample size and the channels from being 0, by which FrameCount divides.
    if (!isKnown || m_Channels < 1 || m_Channels > 2 || sampleRate == 0 || sampleRate > kMaxSampleRate)
        throw ContentError("a sound must be uncompressed, with one or two channels");
}

std::optional<Wave> Wave::HeadersFromStart(std::string_view start)
{
    Wave headers;
    return headers.ReadHeaders(start, false) ? std::optional(std::move(headers)) : std::nullopt;
}

Sound Wave::Streamed(std::function<std::optional<std::string>(size_t offset, size_t count)> read) const
{
    Wave headers = *this;
    // The sound must not hold the whole file in memory through its headers.
    headers.m_Bytes.clear();
    headers.m_Bytes.shrink_to_fit();
    auto file =
        std::make_shared<SoundFile>(SoundFile{std::move(read), std::make_shared<const Wave>(std::move(headers))});
    return {{}, m_Channels, m_SampleRate, std::move(file), FrameCount()};
}

size_t Wave::DecodeFrames(std::string_view bytes, std::span<int16_t> samples) const
{
    // A frame that is only partly there is left out: 10 bytes of 4-byte frames give 2.
    const size_t frames = std::min(bytes.size() / FrameBytes(), samples.size() / m_Channels);
    for (size_t i = 0; i < frames * m_Channels; ++i)
        samples[i] = DecodeSample(&bytes[i * m_SampleSize]);
    return frames;
}

float Wave::Seconds() const
{
    return static_cast<float>(FrameCount()) / static_cast<float>(m_SampleRate);
}

Sound Wave::Decode() const
{
    Sound sound{std::vector<int16_t>(FrameCount() * m_Channels), m_Channels, m_SampleRate};
    // Needs the bytes that the public constructor keeps; headers taken from a start have none.
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = DecodeSample(&m_Bytes[m_DataStart + i * m_SampleSize]);
    return sound;
}

int16_t Wave::DecodeSample(const char* sample) const
{
    const std::string_view bytes(sample, m_SampleSize);
    if (m_IsFloat)
        return static_cast<int16_t>(RoundToInt(Clamp(Read<float>(bytes, 0), -1, 1) * INT16_MAX));
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, and 255 becomes 32512.
    if (m_SampleSize == 1)
        return static_cast<int16_t>((Read<uint8_t>(bytes, 0) - 128) * 256);
    // Keeps the two highest bytes: the 24-bit 0x123456, read from offset 1, gives 0x1234.
    return Read<int16_t>(bytes, m_SampleSize - 2);
}

}  // namespace engine
