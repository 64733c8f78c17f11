#include "TessNet/transport/Scrambling.h"

#include "TessNet/transport/TessNetRandom.h"
#include "engine/net/Encodings.h"

namespace grumm {

namespace {

std::string XorWithStream(std::string bytes, std::string_view seed)
{
    TessNetRandom stream;
    stream.ReSeed(seed);
    std::array<uint8_t, 4> mask{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % mask.size() == 0)
            mask = stream.NextAsBytes();
        bytes[i] = static_cast<char>(bytes[i] ^ mask[i % mask.size()]);
    }
    return bytes;
}

}  // namespace

std::string Encrypt(std::string bytes, std::string_view key, ScrambleDirection direction, size_t maxBytes)
{
    if (!key.starts_with(kCompressedMark))
        return XorWithStream(std::move(bytes), key);
    const std::string_view seed = key.substr(1);
    if (direction == ScrambleDirection::Compress)
        return XorWithStream(engine::Gzip(bytes), seed);

    std::optional<std::string> unpacked = engine::Gunzip(XorWithStream(std::move(bytes), seed), maxBytes);
    if (!unpacked)
        throw std::runtime_error("The scrambled body does not unpack with its key.");
    return std::move(*unpacked);
}

}  // namespace grumm
