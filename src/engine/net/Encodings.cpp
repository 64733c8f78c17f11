/*
 * Converts bytes to and from Base64 and gzip. The Base64 pair moves bits through a small
 * accumulator, 8 on one side and 6 on the other. The gzip pair sets up a zlib stream over the
 * input and lets Drain run it, then frees zlib's state. Bad input comes back as nothing, while a
 * failed zlib setup throws.
 */
#include "engine/net/Encodings.h"

#include <cctype>
#include <cstdint>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Adding 16 makes zlib write and expect a gzip wrapper instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

// The stream reads the input in place, so the input must outlive it.
z_stream StreamOver(std::string_view input)
{
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = uInt(input.size());
    return stream;
}

// Runs one of zlib's two coders until its stream ends. Gives nothing when it stops short or passes the limit.
std::optional<std::string> Drain(z_stream& stream, int (*code)(z_streamp, int), int flush, size_t maxBytes)
{
    std::string output;
    int status = Z_OK;
    // The size is checked after each chunk, so a small input that unpacks to a huge one overshoots
    // the limit by at most one chunk.
    while (status == Z_OK && output.size() <= maxBytes) {
        char chunk[16 << 10];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = code(&stream, flush);
        output.append(chunk, sizeof chunk - stream.avail_out);
    }
    // Input that is cut off ends in Z_BUF_ERROR and damaged input in Z_DATA_ERROR, so only a
    // complete stream gets past.
    if (status != Z_STREAM_END || output.size() > maxBytes)
        return std::nullopt;
    return output;
}

}  // namespace

std::string ToBase64(std::string_view bytes)
{
    std::string text;
    uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char byte : bytes) {
        // Old bits run off the top of the 32. The mask below picks out the six that are wanted.
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            text += kAlphabet[bits >> (bitCount - 6) & 63];
    }
    // One or two bytes left over are filled up with zero bits. "M" is 77: its first six bits give
    // 19, "T", the other two become 16, "Q", and padding makes "TQ==".
    if (bitCount > 0)
        text += kAlphabet[bits << (6 - bitCount) & 63];
    text.resize((text.size() + 3) / 4 * 4, '=');
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });
    if (digits.size() % 4 != 0)
        return std::nullopt;
    // Takes off two at most. A third "=" stays and is refused below, as it is not in the alphabet.
    for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding)
        digits.pop_back();

    std::string bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : digits) {
        const size_t value = kAlphabet.find(digit);
        if (value == std::string_view::npos)
            return std::nullopt;
        bits = bits << 6 | uint32_t(value);
        // Bits short of a whole byte at the end are dropped: the 12 bits of "TQ==" give one byte.
        for (bitCount += 6; bitCount >= 8; bitCount -= 8)
            bytes += char(bits >> (bitCount - 8));
    }
    return bytes;
}

std::string Gzip(std::string_view bytes)
{
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY))
        throw std::bad_alloc();
    // Without a limit, Z_FINISH carries on chunk by chunk until the whole stream is written.
    std::optional<std::string> packed = Drain(stream, deflate, Z_FINISH, SIZE_MAX);
    deflateEnd(&stream);
    return std::move(packed).value();
}

std::optional<std::string> Gunzip(std::string_view packed, size_t maxBytes)
{
    z_stream stream = StreamOver(packed);
    if (inflateInit2(&stream, kGzipWindowBits))
        throw std::bad_alloc();
    std::optional<std::string> bytes = Drain(stream, inflate, Z_NO_FLUSH, maxBytes);
    inflateEnd(&stream);
    return bytes;
}

}  // namespace engine
