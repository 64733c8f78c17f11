#include "engine/assets/ZipArchive.h"

#include <algorithm>
#include <fmt/format.h>
#include <ranges>
#include <zip.h>

namespace engine {

namespace {

// An archive from a server may claim any size. No bundle's file comes near either bound.
constexpr uint64_t kMaxUnpackedBytes = 128 << 20;
constexpr uint64_t kMaxEntryBytes = ZipUnpacking::kMaxEntryBytes;

// The 128-bit FNV-1a of each file's name, size and bytes, in the order of their names: the packer's content hash.
class ContentHash {
public:
    void Add(std::string_view name, std::string_view bytes)
    {
        Feed(fmt::format("{}:{}:", name, bytes.size()));
        Feed(bytes);
    }

    std::string Digits() const { return fmt::format("{:016x}{:016x}", uint64_t(m_Hash >> 64), uint64_t(m_Hash)); }

private:
    void Feed(std::string_view bytes)
    {
        // The prime is 2^88 + 0x13b, so that the product needs one small multiplication and a shift.
        for (const unsigned char byte : bytes) {
            const __uint128_t mixed = m_Hash ^ byte;
            m_Hash = (mixed << 88) + mixed * 0x13b;
        }
    }

    __uint128_t m_Hash = __uint128_t{0x6c62272e07bb0142} << 64 | 0x62b821756295c58d;
};

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive Open(std::string_view bytes)
{
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, &zip_discard);
    if (!archive)
        zip_source_free(source);
    return archive;
}

// At most `limit` bytes of an entry; the whole of it must match its claimed size. The bytes grow with what comes out,
// not with the size that the entry claims, so that a small archive that claims much costs little.
std::optional<std::string> Unpack(zip_t* archive, const zip_stat_t& entry, uint64_t limit = UINT64_MAX)
{
    constexpr uint64_t kChunk = 256 << 10;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0),
                                                                  &zip_fclose);
    if (!file)
        return std::nullopt;
    const uint64_t wanted = std::min(limit, entry.size + 1);
    std::string bytes;
    // A read past the claimed size shows a longer file; the checksum is compared only by the read that meets the end.
    for (zip_int64_t read = 1; read > 0 && bytes.size() < wanted;) {
        const size_t start = bytes.size();
        bytes.resize(start + std::min(kChunk, wanted - start));
        read = zip_fread(file.get(), bytes.data() + start, bytes.size() - start);
        if (read < 0)
            return std::nullopt;
        bytes.resize(start + size_t(read));
    }
    if (limit <= entry.size)
        return bytes;
    return bytes.size() == entry.size ? std::optional(std::move(bytes)) : std::nullopt;
}

// Files that were all unpacked and checked once, and are unpacked again whenever they are read: the archive is kept
// rather than what comes out of it, which is several times larger.
struct Checked final : AssetSource {
    std::vector<std::string> List() const override
    {
        const auto names = std::views::keys(entries);
        return {names.begin(), names.end()};
    }

    std::optional<std::string> Read(const std::string& file) const override { return ReadStart(file, UINT64_MAX); }

    std::optional<std::string> ReadStart(const std::string& file, size_t count) const override
    {
        const auto found = entries.find(file);
        return found == entries.end() ? std::nullopt : Unpack(archive.get(), found->second, count);
    }

    std::shared_ptr<const std::string> bytes;
    Archive archive{nullptr, &zip_discard};  // reads `bytes`
    std::map<std::string, zip_stat_t> entries;
};

}  // namespace

struct ZipUnpacking::State {
    explicit State(std::string archiveBytes) : bytes(std::make_shared<const std::string>(std::move(archiveBytes)))
    {
        // The library would take no bytes for an archive without files.
        if (!bytes->empty())
            archive = Open(*bytes);
        entries = archive ? zip_get_num_entries(archive.get(), 0) : 0;
        if (archive)
            files = std::make_unique<Checked>();
        SortByName();
    }

    // The files are unpacked in the order of their names, which is the order of the hash.
    void SortByName()
    {
        for (zip_int64_t index = 0; files && index < entries; ++index) {
            zip_stat_t entry;
            if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &entry) != 0 || !entry.name)
                files.reset();
            else
                order.emplace_back(entry.name, zip_uint64_t(index));
        }
        std::ranges::sort(order);
    }

    // False for a damaged file, or one that unpacks to more than any bundle's file may.
    bool UnpackNext(uint64_t& out)
    {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), order[size_t(next++)].second, 0, &entry) != 0 ||
            entry.size > kMaxEntryBytes || entry.size > room)
            return false;
        room -= entry.size;
        const std::optional<std::string> unpacked = Unpack(archive.get(), entry);
        if (!unpacked)
            return false;
        hash.Add(entry.name, *unpacked);
        out += entry.size;
        files->entries.emplace(entry.name, entry);
        return true;
    }

    std::shared_ptr<const std::string> bytes;
    Archive archive{nullptr, &zip_discard};
    std::unique_ptr<Checked> files;
    zip_int64_t entries = 0;
    zip_int64_t next = 0;
    std::vector<std::pair<std::string, zip_uint64_t>> order;  // name and index
    uint64_t room = kMaxUnpackedBytes;
    ContentHash hash;
};

ZipUnpacking::ZipUnpacking(std::string bytes) : m_State(std::make_unique<State>(std::move(bytes))) {}
ZipUnpacking::~ZipUnpacking() = default;
ZipUnpacking::ZipUnpacking(ZipUnpacking&&) noexcept = default;
ZipUnpacking& ZipUnpacking::operator=(ZipUnpacking&&) noexcept = default;

bool ZipUnpacking::Step(uint64_t bytes)
{
    State& state = *m_State;
    for (uint64_t out = 0; state.files && state.next < state.entries && (out == 0 || out < bytes);) {
        if (!state.UnpackNext(out))
            state.files.reset();
    }
    return state.files && state.next < state.entries;
}

std::string ZipUnpacking::Hash() const
{
    return m_State->hash.Digits();
}

const std::string& ZipUnpacking::Bytes() const
{
    return *m_State->bytes;
}

std::unique_ptr<AssetSource> ZipUnpacking::Take()
{
    State& state = *m_State;
    if (state.files) {
        state.files->bytes = state.bytes;
        state.files->archive = std::move(state.archive);
    }
    return std::move(state.files);
}

std::unique_ptr<AssetSource> OpenZipArchive(std::string_view bytes)
{
    ZipUnpacking unpacking{std::string(bytes)};
    while (unpacking.Step(kMaxUnpackedBytes)) {
    }
    return unpacking.Take();
}

}  // namespace engine
