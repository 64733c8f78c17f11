/*
 * Makes zip archives in memory, with one fixed date for their entries, and hashes sets of files.
 * EncodeZip lets the library write into a buffer, from which ReadAll copies the finished bytes. A
 * library call that fails a Check throws.
 */
#include "pack/bundle/Zip.h"

#include <fmt/format.h>
#include <memory>
#include <zip.h>

namespace pack {
namespace {

// A DOS date: month 1 from bit 5 up, day 1 in the low bits, and year 0 for 1980.
constexpr uint16_t kFirstOfJanuary1980 = 1 << 5 | 1;

void Check(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("cannot make a zip archive");
}

void Add(zip_t* archive, const std::string& name, const std::string& bytes)
{
    // The source refers to `bytes` without copying them; the library reads them in zip_close, so
    // they must last until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    Check(index >= 0 && zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) == 0 &&
          zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 4) == 0);
}

std::string ReadAll(zip_source_t* source)
{
    zip_stat_t status;
    Check(zip_source_stat(source, &status) == 0 && zip_source_open(source) == 0);
    std::string bytes(status.size, '\0');
    Check(zip_source_read(source, bytes.data(), bytes.size()) == std::ssize(bytes));
    zip_source_close(source);
    return bytes;
}

}  // namespace

std::string EncodeZip(const FileSet& files)
{
    // The library writes nothing at all for an archive without files.
    if (files.empty())
        return std::string("PK\5\6").append(18, '\0');

    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    Check(archive != nullptr);
    // zip_close gives up the archive's hold on the buffer; this extra one keeps it alive for
    // ReadAll.
    zip_source_keep(buffer.get());
    for (const auto& [name, bytes] : files)
        Add(archive, name, bytes);
    Check(zip_close(archive) == 0);
    return ReadAll(buffer.get());
}

// The 128-bit FNV-1a.
std::string HashOf(const FileSet& files)
{
    constexpr __uint128_t kPrime = __uint128_t{1} << 88 | 0x13b;
    __uint128_t hash = __uint128_t{0x6c62272e07bb0142} << 64 | 0x62b821756295c58d;
    for (const auto& [name, bytes] : files) {
        // The size marks where the bytes end: "a" with "bc" is hashed as "a:2:bc", and "ab" with
        // "c" as "ab:1:c".
        for (const unsigned char byte : fmt::format("{}:{}:{}", name, bytes.size(), bytes))
            hash = (hash ^ byte) * kPrime;
    }
    return fmt::format("{:016x}{:016x}", uint64_t(hash >> 64), uint64_t(hash));
}

}  // namespace pack
