#include "engine/assets/ZipArchive.h"

#include <ranges>
#include <zip.h>

namespace engine {

namespace {

// An archive from a server may claim any size.
constexpr uint64_t kMaxUnpackedBytes = 512 << 20;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

struct Unpacked final : AssetSource {
    std::vector<std::string> List() const override
    {
        const auto names = std::views::keys(files);
        return {names.begin(), names.end()};
    }

    std::optional<std::string> Read(const std::string& file) const override
    {
        const auto found = files.find(file);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<std::string, std::string> files;
};

Archive Open(std::string_view bytes)
{
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, &zip_discard);
    if (!archive)
        zip_source_free(source);
    return archive;
}

std::optional<std::string> Unpack(zip_t* archive, const zip_stat_t& entry)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0),
                                                                  &zip_fclose);
    std::string bytes(entry.size, '\0');
    char beyond = 0;
    // The checksum is compared only by the read that meets the end.
    const bool isSound = file && zip_fread(file.get(), bytes.data(), bytes.size()) == std::ssize(bytes) &&
                         zip_fread(file.get(), &beyond, 1) == 0;
    return isSound ? std::optional(std::move(bytes)) : std::nullopt;
}

}  // namespace

std::unique_ptr<AssetSource> OpenZipArchive(std::string_view bytes)
{
    // The library would take no bytes for an archive without files.
    const Archive archive = bytes.empty() ? Archive(nullptr, &zip_discard) : Open(bytes);
    if (!archive)
        return nullptr;

    auto unpacked = std::make_unique<Unpacked>();
    uint64_t room = kMaxUnpackedBytes;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0 || entry.size > room)
            return nullptr;
        room -= entry.size;
        std::optional<std::string> file = Unpack(archive.get(), entry);
        if (!file)
            return nullptr;
        unpacked->files.emplace(entry.name, std::move(*file));
    }
    return unpacked;
}

}  // namespace engine
