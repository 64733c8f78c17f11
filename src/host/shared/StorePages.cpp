#include "host/shared/StorePages.h"

#include "host/shared/Descriptor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

using Bytes = std::span<const uint8_t>;
using Page = std::vector<uint8_t>;
using Value = DeviceStore::Value;

// The store's table is the first that its file was given, so its root is always this page. Page 1 holds the file's
// header and the table of tables.
constexpr uint32_t kRootPage = 2;
constexpr size_t kFileHeaderSize = 100;
// The table has no row numbers of its own, so its pages are those of a tree of keys.
constexpr uint8_t kInteriorPage = 2;
constexpr uint8_t kLeafPage = 10;
constexpr uint32_t kSmallestPage = 512;
constexpr uint32_t kLargestPage = 65536;
constexpr uint32_t kUsualPage = 4096;
// How much of the file's start is looked at to tell its page size when its header may be wrong.
constexpr size_t kPageSizeSample = size_t(1) << 20;

uint32_t Read32(Bytes bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

uint16_t Read16(Bytes bytes, size_t at)
{
    return uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

bool IsPageSize(uint32_t size)
{
    return size >= kSmallestPage && size <= kLargestPage && std::has_single_bit(size);
}

// A number of one to nine bytes: seven bits from each that has its top bit set, and all eight of a ninth. Nothing
// when the bytes run out first.
std::optional<uint64_t> ReadVarint(Bytes bytes, size_t& at)
{
    uint64_t value = 0;
    for (int length = 0; length < 9 && at < bytes.size(); ++length) {
        const uint8_t byte = bytes[at++];
        if (length == 8)
            return value << 8 | byte;
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

// Where a cell's row lies: `local` bytes from `start`, and the rest on a chain of pages from `next`.
struct Cell {
    size_t place = 0;  // where it begins on its page, with its left child on an interior page
    uint64_t size = 0;
    size_t start = 0, local = 0;
    uint32_t next = 0;

    size_t End() const { return start + local + (local < size ? 4 : 0); }

    static std::optional<Cell> At(Bytes page, size_t place, bool interior)
    {
        Cell cell;
        cell.place = place;
        cell.start = place + (interior ? 4 : 0);
        const std::optional<uint64_t> size = ReadVarint(page, cell.start);
        if (!size)
            return std::nullopt;
        // The store reserves no space at the end of its pages, whatever the header says.
        const size_t usable = page.size();
        const size_t most = (usable - 12) * 64 / 255 - 23, least = (usable - 12) * 32 / 255 - 23;
        cell.size = *size;
        cell.local = size_t(std::min<uint64_t>(*size, most));
        if (*size > most) {
            cell.local = least + size_t((*size - least) % (usable - 4));
            cell.local = cell.local <= most ? cell.local : least;
        }
        if (cell.End() > usable)
            return std::nullopt;
        if (cell.local < cell.size)
            cell.next = Read32(page, cell.start + cell.local);
        return cell;
    }
};

// A page of the table's tree: its kind, its cells and, on an interior page, its last child.
struct TreePage {
    uint8_t kind = 0;
    std::vector<Cell> cells;
    uint32_t lastChild = 0;

    bool IsInterior() const { return kind == kInteriorPage; }
    uint32_t Child(Bytes page, size_t cell) const { return Read32(page, cells[cell].place); }

    // Nothing when the page is none of the tree's, or its cells, free blocks and fragments do not fill it exactly as
    // SQLite keeps them: a page that does not add up is damaged, and none of its cells can be trusted.
    static std::optional<TreePage> Parse(Bytes page)
    {
        if (page.size() < kSmallestPage || (page[0] != kInteriorPage && page[0] != kLeafPage))
            return std::nullopt;
        TreePage tree{page[0], {}, 0};
        const size_t head = tree.IsInterior() ? 12 : 8;
        const size_t count = Read16(page, 3);
        const size_t firstCell = head + 2 * count;
        const size_t content = Read16(page, 5) ? Read16(page, 5) : kLargestPage;
        if (firstCell > content || content > page.size() || (count == 0 && tree.IsInterior()))
            return std::nullopt;
        // Each stretch of the content area, used or free, as where it begins and ends.
        std::vector<std::pair<size_t, size_t>> stretches;
        for (size_t cell = 0; cell < count; ++cell) {
            const std::optional<Cell> found = Cell::At(page, Read16(page, head + 2 * cell), tree.IsInterior());
            if (!found || found->start < content)
                return std::nullopt;
            tree.cells.push_back(*found);
            stretches.emplace_back(Read16(page, head + 2 * cell), found->End());
        }
        for (size_t free = Read16(page, 1); free != 0; free = Read16(page, free)) {
            if (free < content || free + 4 > page.size() || stretches.size() > page.size())
                return std::nullopt;
            stretches.emplace_back(free, free + Read16(page, free + 2));
        }
        std::ranges::sort(stretches);
        size_t used = page[7];
        for (size_t stretch = 0; stretch < stretches.size(); ++stretch) {
            const auto [begin, end] = stretches[stretch];
            if (end > page.size() || (stretch + 1 < stretches.size() && end > stretches[stretch + 1].first))
                return std::nullopt;
            used += end - begin;
        }
        if (used != page.size() - content)
            return std::nullopt;
        if (tree.IsInterior())
            tree.lastChild = Read32(page, 8);
        return tree;
    }
};

// The running sum that guards the journal's header and each of its frames, over words in the order that the
// journal's first word tells.
struct JournalSum {
    bool bigEndian = false;
    uint32_t first = 0, second = 0;

    void Add(Bytes bytes)
    {
        for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            first += Word(bytes, at) + second;
            second += Word(bytes, at + 4) + first;
        }
    }
    bool Matches(Bytes bytes, size_t at) const { return Read32(bytes, at) == first && Read32(bytes, at + 4) == second; }
    uint32_t Word(Bytes bytes, size_t at) const
    {
        const uint32_t word = Read32(bytes, at);
        return bigEndian ? word : __builtin_bswap32(word);
    }
};

// The pages of the file, the newest of each from its journal, read one at a time within the budget.
class PageFile {
public:
    explicit PageFile(const std::string& path) : m_File(OpenFile(path))
    {
        struct stat facts {};
        if (!m_File || fstat(m_File.Number(), &facts) != 0)
            return;
        m_FileSize = facts.st_size;
        const uint32_t journalPages = ReadJournal(path + "-wal");
        if (m_Newest.empty())
            m_PageSize = ChoosePageSize();
        const uint64_t pages = std::max<uint64_t>(uint64_t(m_FileSize) / m_PageSize, journalPages);
        m_Count = uint32_t(std::min<uint64_t>(pages, StorePages::kMostSpan / m_PageSize));
    }

    uint32_t Count() const { return m_Count; }

    // False when there is no such page, or the budget is spent. A page that the file cuts short is none.
    bool Read(uint32_t number, Page& page)
    {
        if (number == 0 || number > m_Count)
            return false;
        if (const auto newest = m_Newest.find(number); newest != m_Newest.end())
            return ReadAt(m_Journal, newest->second, m_PageSize, page);
        return ReadAt(m_File, off_t(number - 1) * m_PageSize, m_PageSize, page);
    }

private:
    // Only a plain file is read: a pipe or a device in its place could hold the reader up for good, or never end.
    static Descriptor OpenFile(const std::string& path)
    {
        Descriptor file(path.c_str(), O_RDONLY | O_NONBLOCK);
        struct stat facts {};
        return file && fstat(file.Number(), &facts) == 0 && S_ISREG(facts.st_mode) ? std::move(file) : Descriptor();
    }

    bool ReadAt(const Descriptor& file, off_t at, size_t length, Page& into)
    {
        if (length > m_Budget)
            return false;
        m_Budget -= length;
        into.resize(length);
        size_t done = 0;
        while (done < length) {
            const ssize_t got = pread(file.Number(), into.data() + done, length - done, at + off_t(done));
            if (got <= 0)
                return false;
            done += size_t(got);
        }
        return true;
    }

    // The size at which most of the file's first pages read as pages of the tree: a damaged header may state
    // another. A larger size than the true one sees only some of the pages, and a smaller one cuts them, so a tie
    // goes to the smaller.
    uint32_t ChoosePageSize()
    {
        Page page;
        const uint32_t stated = ReadAt(m_File, 0, kFileHeaderSize, page) ? Read16(page, 16) : 0;
        uint32_t best = IsPageSize(stated) ? stated : stated == 1 ? kLargestPage : kUsualPage;
        size_t mostPages = 0;
        for (uint32_t size = kSmallestPage; size <= kLargestPage; size *= 2) {
            size_t pages = 0;
            const off_t end = std::min<off_t>(m_FileSize, off_t(kPageSizeSample));
            for (off_t at = size; at + off_t(size) <= end; at += size) {
                const std::optional<TreePage> tree =
                    ReadAt(m_File, at, size, page) ? TreePage::Parse(page) : std::nullopt;
                pages += tree && !tree->cells.empty();
            }
            if (pages > mostPages) {
                best = size;
                mostPages = pages;
            }
        }
        return best;
    }

    // Takes the journal's frames up to the last whole commit whose sums check, as a start of the game would, and gives
    // the number of pages that the file has with them.
    uint32_t ReadJournal(const std::string& path)
    {
        constexpr uint32_t kMagic = 0x377f0682;
        constexpr size_t kHeadSize = 32, kFrameHeadSize = 24;
        m_Journal = OpenFile(path);
        struct stat facts {};
        Page head;
        if (!m_Journal || fstat(m_Journal.Number(), &facts) != 0 || !ReadAt(m_Journal, 0, kHeadSize, head))
            return 0;
        const uint32_t pageSize = Read32(head, 8);
        JournalSum sum{(Read32(head, 0) & 1) != 0};
        sum.Add(Bytes(head).first(24));
        if ((Read32(head, 0) & ~1u) != kMagic || !IsPageSize(pageSize) || !sum.Matches(head, 24))
            return 0;

        uint32_t pages = 0;
        std::unordered_map<uint32_t, off_t> pending;
        Page frame;
        const off_t frameSize = off_t(kFrameHeadSize + pageSize);
        const off_t end = std::min<off_t>(facts.st_size, off_t(StorePages::kMostSpan));
        for (off_t at = kHeadSize; at + frameSize <= end && ReadAt(m_Journal, at, size_t(frameSize), frame);
             at += frameSize) {
            sum.Add(Bytes(frame).first(8));
            sum.Add(Bytes(frame).subspan(kFrameHeadSize));
            const uint32_t number = Read32(frame, 0);
            if (!std::equal(&frame[8], &frame[16], &head[16]) || !sum.Matches(frame, 16) || number == 0)
                break;
            pending.insert_or_assign(number, at + off_t(kFrameHeadSize));
            if (const uint32_t committed = Read32(frame, 4)) {
                for (const auto& [page, place] : pending)
                    m_Newest.insert_or_assign(page, place);
                pending.clear();
                pages = committed;
            }
        }
        if (!m_Newest.empty())
            m_PageSize = pageSize;
        return pages;
    }

    Descriptor m_File;
    Descriptor m_Journal;
    off_t m_FileSize = 0;
    uint32_t m_PageSize = kUsualPage;
    uint32_t m_Count = 0;
    std::unordered_map<uint32_t, off_t> m_Newest;  // page number -> where its newest committed copy lies in the journal
    size_t m_Budget = StorePages::kMostBytesRead;
};

// How many bytes a value of this kind of the row's header takes. Nothing for kinds that the store never writes: long
// integers, blobs and the reserved kinds.
std::optional<uint64_t> ContentLength(uint64_t kind)
{
    constexpr std::array<int, 10> kLengths = {0, 1, 2, 3, 4, -1, -1, 8, 0, 0};
    if (kind < kLengths.size())
        return kLengths[kind] < 0 ? std::nullopt : std::optional<uint64_t>(kLengths[kind]);
    return kind >= 13 && kind % 2 ? std::optional((kind - 13) / 2) : std::nullopt;
}

// Nothing for a number that the store, which writes floats, cannot have written.
std::optional<Value> ValueOf(uint64_t kind, Bytes content)
{
    switch (kind) {
    case 0: return std::numeric_limits<float>::quiet_NaN();  // which is how the store keeps one
    case 7: {
        uint64_t bits = 0;
        for (const uint8_t byte : content)
            bits = bits << 8 | byte;
        const double number = std::bit_cast<double>(bits);
        if (!std::isfinite(number))
            return float(number);
        if (std::fabs(number) > std::numeric_limits<float>::max() || double(float(number)) != number)
            return std::nullopt;
        return float(number);
    }
    case 8: return 0;
    case 9: return 1;
    default:
        if (kind >= 13)
            return std::string(content.begin(), content.end());
        // A signed number of one to four bytes, the highest first.
        int64_t number = int8_t(content[0]);
        for (const uint8_t byte : content.subspan(1))
            number = number * 256 + byte;
        return int(number);
    }
}

// The key and value of a row as the store writes one: a text and one value of the store's kinds, and nothing else.
std::optional<std::pair<std::string, Value>> DecodeRow(const std::string& payload)
{
    const Bytes bytes(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
    size_t at = 0;
    const std::optional<uint64_t> headSize = ReadVarint(bytes, at);
    const std::optional<uint64_t> keyKind = ReadVarint(bytes, at);
    const std::optional<uint64_t> valueKind = ReadVarint(bytes, at);
    if (!headSize || !keyKind || !valueKind || at != *headSize || *keyKind < 13 || *keyKind % 2 == 0)
        return std::nullopt;
    const uint64_t keyLength = (*keyKind - 13) / 2;
    const std::optional<uint64_t> valueLength = ContentLength(*valueKind);
    if (!valueLength || keyLength > bytes.size() - at || *valueLength != bytes.size() - at - keyLength)
        return std::nullopt;
    std::optional<Value> value = ValueOf(*valueKind, bytes.subspan(at + keyLength));
    if (!value)
        return std::nullopt;
    return std::pair(payload.substr(at, keyLength), std::move(*value));
}

bool IsBlank(const Page& page)
{
    return std::ranges::all_of(page, [](uint8_t byte) { return byte == 0; });
}

bool Same(const Value& one, const Value& other)
{
    const float* a = std::get_if<float>(&one);
    const float* b = std::get_if<float>(&other);
    return a && b ? std::bit_cast<uint32_t>(*a) == std::bit_cast<uint32_t>(*b) : one == other;
}

size_t Size(const std::string& key, const Value& value)
{
    const std::string* text = std::get_if<std::string>(&value);
    return key.size() + (text ? text->size() : sizeof(Value));
}

// The walk itself: which pages the tree reaches and which the file lists as free, then every page's rows.
class Walk {
public:
    explicit Walk(PageFile& file) : m_File(file), m_Reached(file.Count() + 1), m_Free(file.Count() + 1) {}

    DeviceStore::Values Run()
    {
        MarkReached();
        MarkFree();
        TakeRows();
        DeviceStore::Values kept;
        for (auto& [key, found] : m_Found)
            if (!found.contradicted)
                kept.emplace(key, std::move(found.value));
        return kept;
    }

    bool EndsOnABlankPage()
    {
        MarkReached();
        Page page;
        for (uint32_t number = kRootPage; number < m_Reached.size(); ++number) {
            const std::optional<TreePage> tree =
                m_Reached[number] && m_File.Read(number, page) ? TreePage::Parse(page) : std::nullopt;
            for (const Cell& cell : tree ? tree->cells : std::vector<Cell>())
                if (cell.local < cell.size && Follow(cell.next, cell.size - cell.local, nullptr) == Chain::Blank)
                    return true;
        }
        return false;
    }

private:
    // A row reached from the root is the table's; one found elsewhere may be on a page that the table has left.
    enum class Standing { Reached, Stray };

    struct Found {
        Value value;
        Standing standing;
        bool contradicted = false;
    };

    void MarkReached()
    {
        std::vector<bool> queued(m_Reached.size());
        std::vector<uint32_t> next = {kRootPage};
        const auto queue = [&](uint32_t number) {
            if (number >= kRootPage && number < queued.size() && !queued[number]) {
                queued[number] = true;
                next.push_back(number);
            }
        };
        Page page;
        while (!next.empty()) {
            const uint32_t number = next.back();
            next.pop_back();
            const std::optional<TreePage> tree = m_File.Read(number, page) ? TreePage::Parse(page) : std::nullopt;
            if (!tree)
                continue;
            m_Reached[number] = true;
            if (!tree->IsInterior())
                continue;
            for (size_t cell = 0; cell < tree->cells.size(); ++cell)
                queue(tree->Child(page, cell));
            queue(tree->lastChild);
        }
    }

    // Only a list that reads whole and holds as many pages as the header says is believed.
    void MarkFree()
    {
        Page page;
        if (!m_File.Read(1, page) || page.size() < kFileHeaderSize)
            return;
        std::vector<bool> free(m_Free.size());
        const auto list = [&](uint32_t number) {
            const bool listable = number >= kRootPage && number < free.size() && !free[number];
            if (listable)
                free[number] = true;
            return listable;
        };
        const uint32_t stated = Read32(page, 36);
        uint64_t listed = 0;
        for (uint32_t trunk = Read32(page, 32); trunk != 0; trunk = Read32(page, 0), ++listed) {
            if (!list(trunk) || !m_File.Read(trunk, page))
                return;
            const uint32_t leaves = Read32(page, 4);
            if (leaves > page.size() / 4 - 2)
                return;
            for (uint32_t leaf = 0; leaf < leaves; ++leaf, ++listed)
                if (!list(Read32(page, 8 + 4 * leaf)))
                    return;
        }
        if (listed == stated)
            m_Free = std::move(free);
    }

    void TakeRows()
    {
        Page page;
        for (uint32_t number = kRootPage; number <= m_File.Count(); ++number) {
            if (m_Free[number] && !m_Reached[number])
                continue;
            const std::optional<TreePage> tree = m_File.Read(number, page) ? TreePage::Parse(page) : std::nullopt;
            if (!tree)
                continue;
            // A page's rows are in the order of their keys; one that is not has been damaged where it adds up.
            std::vector<std::pair<std::string, Value>> rows;
            for (const Cell& cell : tree->cells)
                if (const std::optional<std::string> payload = Payload(page, cell))
                    if (auto row = DecodeRow(*payload))
                        rows.push_back(std::move(*row));
            const auto ascending = [](const auto& one, const auto& next) { return one.first < next.first; };
            if (std::ranges::adjacent_find(rows, std::not_fn(ascending)) != rows.end())
                continue;
            const Standing standing = m_Reached[number] ? Standing::Reached : Standing::Stray;
            for (auto& [key, value] : rows)
                Take(std::move(key), std::move(value), standing);
        }
    }

    // The whole of the cell's row, its long part gathered from its own chain of pages. Nothing when it does not read
    // whole.
    std::optional<std::string> Payload(const Page& page, const Cell& cell)
    {
        if (cell.size > StorePages::kMostRowBytes)
            return std::nullopt;
        std::string payload(page.begin() + long(cell.start), page.begin() + long(cell.start + cell.local));
        if (cell.local < cell.size && Follow(cell.next, cell.size - cell.local, &payload) != Chain::Whole)
            return std::nullopt;
        return payload;
    }

    enum class Chain { Whole, Broken, Blank };

    // Follows a long value's chain of pages for the `rest` of its bytes, and appends them to the payload if there is
    // one. A chain that ends early or late, goes round, or passes through a page of the tree is broken. A blank page,
    // wiped or never written, could pass for the last link of any chain.
    Chain Follow(uint32_t next, uint64_t rest, std::string* payload)
    {
        std::unordered_set<uint32_t> links;
        Page link;
        while (rest > 0) {
            if (next < kRootPage || (next < m_Reached.size() && m_Reached[next]) || !links.insert(next).second ||
                !m_File.Read(next, link))
                return Chain::Broken;
            if (IsBlank(link))
                return Chain::Blank;
            const size_t take = size_t(std::min<uint64_t>(rest, link.size() - 4));
            if (payload)
                payload->append(link.begin() + 4, link.begin() + 4 + long(take));
            rest -= take;
            next = Read32(link, 0);
        }
        return next == 0 ? Chain::Whole : Chain::Broken;
    }

    void Take(std::string key, Value value, Standing standing)
    {
        const auto found = m_Found.find(key);
        if (found == m_Found.end()) {
            if ((m_KeptBytes += Size(key, value)) <= StorePages::kMostKeptBytes)
                m_Found.emplace(std::move(key), Found{std::move(value), standing});
            return;
        }
        Found& known = found->second;
        if (standing < known.standing)
            known = Found{std::move(value), standing};
        else if (standing == known.standing && !Same(value, known.value))
            known.contradicted = true;
    }

    PageFile& m_File;
    std::vector<bool> m_Reached;
    std::vector<bool> m_Free;
    std::unordered_map<std::string, Found> m_Found;
    size_t m_KeptBytes = 0;
};

}  // namespace

DeviceStore::Values StorePages::Salvage(const std::string& path)
{
    PageFile file(path);
    return Walk(file).Run();
}

bool StorePages::EndsOnABlankPage(const std::string& path)
{
    PageFile file(path);
    return Walk(file).EndsOnABlankPage();
}

}  // namespace engine
