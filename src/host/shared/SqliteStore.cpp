#include "host/shared/SqliteStore.h"

#include "engine/net/WebRequest.h"
#include "host/shared/DiskFiles.h"
#include "host/shared/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

struct SqlError : std::runtime_error {
    explicit SqlError(int code) : std::runtime_error(sqlite3_errstr(code)), code(code) {}
    bool MeansDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

    int code;
};

int Check(int code)
{
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw SqlError(code);
    return code;
}

class Statement {
public:
    Statement(sqlite3* connection, const char* sql)
    {
        Check(sqlite3_prepare_v2(connection, sql, -1, &m_Handle, nullptr));
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_Handle); }

    // False once there are no more rows.
    bool Step() { return Check(sqlite3_step(m_Handle)) == SQLITE_ROW; }

    // True when it gives a row.
    template <class... Values>
    bool Run(const Values&... values)
    {
        [[maybe_unused]] int place = 0;
        sqlite3_reset(m_Handle);
        (Check(Bind(++place, values)), ...);
        return Step();
    }

    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Handle, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(m_Handle, column))) : std::string();
    }

    DeviceStore::Value Value(int column) const
    {
        switch (sqlite3_column_type(m_Handle, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int(m_Handle, column);
        case SQLITE_FLOAT: return float(sqlite3_column_double(m_Handle, column));
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();  // which is how SQLite stores one
        default: return Text(column);
        }
    }

private:
    int Bind(int place, int value) { return sqlite3_bind_int(m_Handle, place, value); }
    int Bind(int place, float value) { return sqlite3_bind_double(m_Handle, place, value); }
    int Bind(int place, std::string_view text)
    {
        return sqlite3_bind_text(m_Handle, place, text.data(), int(text.size()), SQLITE_STATIC);
    }

    sqlite3_stmt* m_Handle = nullptr;
};

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// A text that sorts between the two, or nothing when there is no room. `below` of none is above every key.
std::optional<std::string> Between(std::string_view from, const std::optional<std::string>& below)
{
    // As numbers of one length in base 256, which keeps the order of texts; their mean lies between.
    const size_t length = std::max(from.size(), below ? below->size() : 0) + 1;
    std::string low(from), high = below.value_or(std::string(length, '\xff'));
    low.resize(length, '\0');
    high.resize(length, '\0');
    std::string middle(length, '\0');
    unsigned carry = 0;
    for (size_t at = 0; at < length; ++at) {
        const unsigned sum = carry * 256 + uint8_t(low[at]) + uint8_t(high[at]);
        middle[at] = char(sum / 2);
        carry = sum % 2;
    }
    return middle > low && middle < high ? std::optional(middle) : std::nullopt;
}

std::optional<std::string> ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool WriteWhole(const std::string& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return file.write(bytes.data(), std::streamsize(bytes.size())) && file.flush();
}

// The first page of a file that holds nothing but the store's table, in pages of that size.
std::optional<std::string> FirstPageOfAFreshFile(size_t pageSize)
{
    sqlite3* connection = nullptr;
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(
        sqlite3_open(":memory:", &connection) == SQLITE_OK ? connection : nullptr, &sqlite3_close);
    if (!closing)
        return std::nullopt;
    const std::string make = "PRAGMA page_size = " + std::to_string(pageSize) +
                             "; CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID";
    if (sqlite3_exec(connection, make.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_int64 size = 0;
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> bytes(sqlite3_serialize(connection, "main", &size, 0),
                                                                        &sqlite3_free);
    if (!bytes || size_t(size) < pageSize)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.get()), pageSize);
}

// The store's table is the first that its file was given, so that its rows begin on page 2 whatever else is
// damaged. A copy of a damaged file whose first page is made afresh, and which ends with its last whole page, lets them
// be sought past a damaged header or table of tables, or the end of a file that was cut short. Gives the copy's path.
std::optional<std::string> MendedCopy(const std::string& path)
{
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    constexpr size_t kUsualPageSize = 4096;
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes || bytes->empty())
        return std::nullopt;
    size_t pageSize = kUsualPageSize;
    if (bytes->size() >= 100 && bytes->starts_with(kMagic)) {
        const size_t stated = uint8_t((*bytes)[16]) << 8 | uint8_t((*bytes)[17]);
        const size_t size = stated == 1 ? 65536 : stated;
        if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0)
            pageSize = size;
    }
    std::optional<std::string> first = FirstPageOfAFreshFile(pageSize);
    if (!first)
        return std::nullopt;
    // A page that was cut short is dropped whole: zeroes in place of its missing bytes could read as other values.
    bytes->resize(bytes->size() / pageSize * pageSize);
    if (bytes->empty())
        return std::nullopt;
    const uint32_t pages = uint32_t(bytes->size() / pageSize);
    for (int byte = 0; byte < 4; ++byte)
        (*first)[28 + byte] = char(pages >> (24 - 8 * byte));
    const std::string mended = path + ".mended";
    // The journal's newer pages, the first page among them, are laid over the copy as over the file.
    const std::optional<std::string> journal = ReadWhole(path + "-wal");
    if (journal && !journal->empty())
        (*first)[18] = (*first)[19] = 2;
    bytes->replace(0, pageSize, *first);
    std::remove((mended + "-wal").c_str());
    std::remove((mended + "-shm").c_str());
    if (!WriteWhole(mended, *bytes) || (journal && !journal->empty() && !WriteWhole(mended + "-wal", *journal)))
        return std::nullopt;
    return mended;
}

}  // namespace

class SqliteStore::Database {
public:
    Database(const std::string& path, const char* parameters)
    {
        const std::string address = "file:" + EscapeUrlPart(path) + "?" + parameters;
        sqlite3* connection = nullptr;
        const int result =
            sqlite3_open_v2(address.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        m_Connection.reset(connection);
        Check(result);
        SetTidiesOnClose(false);
        // This spares the shared index file, which a full disk would refuse.
        Execute("PRAGMA locking_mode = EXCLUSIVE");
    }

    Values ReadAll()
    {
        if (Statement check(m_Connection.get(), "PRAGMA quick_check"); !check.Step() || check.Text(0) != "ok")
            throw SqlError(SQLITE_CORRUPT);

        Values values;
        if (!Statement(m_Connection.get(), "SELECT 1 FROM sqlite_schema").Step())
            return values;
        for (Statement rows(m_Connection.get(), "SELECT key, value FROM prefs"); rows.Step();)
            values.emplace(rows.Text(0), rows.Value(1));
        return values;
    }

    // Reads the keys one by one, around the pages that have been damaged, and gives those whose value still reads.
    Values Salvage()
    {
        Values values;
        try {
            Statement after(m_Connection.get(), "SELECT key FROM prefs WHERE key >= ? ORDER BY key LIMIT 1");
            Statement before(m_Connection.get(), "SELECT key FROM prefs WHERE key < ? ORDER BY key DESC LIMIT 1");
            Statement last(m_Connection.get(), "SELECT key FROM prefs ORDER BY key DESC LIMIT 1");
            Statement value(m_Connection.get(), "SELECT value FROM prefs WHERE key = ?");
            Keys{after, before, last, value, values}.Gather();
        } catch (const SqlError&) {
            // The table itself is beyond reading, or the disk failed: what has been read is kept.
        }
        return values;
    }

    void PrepareForWriting()
    {
        if (sqlite3_db_readonly(m_Connection.get(), "main"))
            throw SqlError(SQLITE_READONLY);
        Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        SetTidiesOnClose(true);
    }

    void Write(std::span<const std::string_view> keys, const DeviceStore& source)
    {
        Execute("BEGIN");
        try {
            WriteRows(keys, source);
            Execute("COMMIT");
        } catch (const SqlError&) {
            sqlite3_exec(m_Connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    // Finds the keys by walking on from each end of a stretch while the pages allow, and past damaged pages by looking
    // for a key at a text between, nearer and nearer to them, up to a limit of lookups.
    struct Keys {
        static constexpr int kMostLookups = 4096;

        struct Stretch {
            std::string from;                  // the first text that it holds
            std::optional<std::string> below;  // the first that it does not, or none at the end
        };

        Statement& after;
        Statement& before;
        Statement& last;
        Statement& value;
        Values& values;
        int lookups = 0;

        void Gather()
        {
            std::deque<Stretch> stretches = {{"", std::nullopt}};
            for (; !stretches.empty() && lookups < kMostLookups; stretches.pop_front()) {
                Stretch stretch = stretches.front();
                if (!Walk(stretch))
                    continue;
                if (const std::optional<std::string> middle = Between(stretch.from, stretch.below)) {
                    stretches.push_back({stretch.from, middle});
                    stretches.push_back({*middle, stretch.below});
                }
            }
        }

        // Reads the keys of the stretch from both ends, and narrows it to what lies between two damaged places.
        // False when none is left.
        bool Walk(Stretch& stretch)
        {
            bool damaged = false;
            for (std::optional<std::string> key; (key = Find(after, stretch.from, damaged)) && Holds(stretch, *key);) {
                // A damaged page can answer out of order; walking on from there would go round for ever.
                if (*key < stretch.from) {
                    damaged = true;
                    break;
                }
                Read(*key);
                stretch.from = *key + '\0';
            }
            if (!damaged)
                return false;
            while (const std::optional<std::string> key =
                       stretch.below ? Find(before, *stretch.below, damaged) : Find(last, std::nullopt, damaged)) {
                if (*key < stretch.from)
                    return false;
                if (stretch.below && *key >= *stretch.below) {
                    damaged = true;
                    break;
                }
                Read(*key);
                stretch.below = *key;
            }
            return damaged;
        }

        static bool Holds(const Stretch& stretch, const std::string& key)
        {
            return !stretch.below || key < *stretch.below;
        }

        // The key that the statement finds, or nothing when it finds none or meets damage, which `damaged` tells.
        std::optional<std::string> Find(Statement& find, const std::optional<std::string>& bound, bool& damaged)
        {
            damaged = false;
            if (++lookups > kMostLookups)
                return std::nullopt;
            try {
                if (bound ? find.Run(std::string_view(*bound)) : find.Run())
                    return find.Text(0);
            } catch (const SqlError& error) {
                if (!error.MeansDamage())
                    throw;
                damaged = true;
            }
            return std::nullopt;
        }

        // A value whose own pages are damaged is lost, and the rest goes on.
        void Read(const std::string& key)
        {
            try {
                if (value.Run(std::string_view(key)))
                    values.insert_or_assign(key, value.Value(0));
            } catch (const SqlError& error) {
                if (!error.MeansDamage())
                    throw;
            }
        }
    };

    void Execute(const char* sql) { Check(sqlite3_exec(m_Connection.get(), sql, nullptr, nullptr, nullptr)); }

    // Closing folds the journal into the file, which must not happen to one that may be damaged.
    void SetTidiesOnClose(bool tidies)
    {
        sqlite3_db_config(m_Connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, int(!tidies), nullptr);
    }

    void WriteRows(std::span<const std::string_view> keys, const DeviceStore& source)
    {
        Statement put(m_Connection.get(), "INSERT OR REPLACE INTO prefs VALUES (?, ?)");
        Statement drop(m_Connection.get(), "DELETE FROM prefs WHERE key = ?");
        for (const std::string_view key : keys) {
            if (const Value* value = source.Find(key))
                std::visit([&](const auto& content) { put.Run(key, content); }, *value);
            else
                drop.Run(key);
        }
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection{nullptr, sqlite3_close};
};

SqliteStore::SqliteStore(const std::string& folder) : m_Path(folder + "/" + kFileName)
{
    MakeFoldersFor(m_Path);
    LockFolder(folder);
    Load();
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::LockFolder(const std::string& folder)
{
    m_Lock = Descriptor(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (m_Lock && flock(m_Lock.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw std::runtime_error("The game is already running with the saves in " + folder + ".");
}

void SqliteStore::Load()
{
    // A kill while a damaged file was being replaced leaves what was kept of it beside.
    if (const std::string kept = m_Path + kSalvagedSuffix; !FileExists(m_Path) && FileExists(kept)) {
        std::rename((kept + "-wal").c_str(), (m_Path + "-wal").c_str());
        std::rename(kept.c_str(), m_Path.c_str());
    }
    m_MayWrite = !FileExists(m_Path);
    if (m_MayWrite)
        return;

    // SQLite lends the file's permissions to its journal.
    if (struct stat facts; stat(m_Path.c_str(), &facts) == 0)
        chmod(m_Path.c_str(), facts.st_mode & S_IRWXU);

    std::string reason;
    // On a read-only disk the file can be neither locked nor given a journal.
    for (const char* parameters : {"mode=rw", "mode=ro&vfs=unix-none", "mode=ro&immutable=1"}) {
        std::unique_ptr<Database> database;
        try {
            database = std::make_unique<Database>(m_Path, parameters);
            Restore(database->ReadAll());
            m_MayWrite = true;
            return;
        } catch (const SqlError& error) {
            if (error.MeansDamage()) {
                Values kept = database ? database->Salvage() : Values();
                database.reset();
                if (kept.empty())
                    kept = SalvageMendedCopy();
                return SetAside(std::move(kept));
            }
            reason = error.what();
            if (error.code != SQLITE_CANTOPEN && error.code != SQLITE_READONLY && access(m_Path.c_str(), W_OK) == 0)
                break;
        }
    }
    ReportError("The save file " + m_Path + " cannot be read (" + reason + "). It is left as it is.");
}

SqliteStore::Values SqliteStore::SalvageMendedCopy() const
{
    const std::optional<std::string> mended = MendedCopy(m_Path);
    Values kept;
    if (mended) {
        try {
            kept = Database(*mended, "mode=rw").Salvage();
        } catch (const SqlError&) {
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((m_Path + ".mended" + suffix).c_str());
    return kept;
}

void SqliteStore::SetAside(Values kept)
{
    std::string aside = m_Path + ".damaged";
    for (int number = 2; access(aside.c_str(), F_OK) == 0; ++number)
        aside = m_Path + ".damaged-" + std::to_string(number);

    // What still reads reaches a file of its own before the damaged one moves, so that no moment loses it.
    const std::string fresh = m_Path + kSalvagedSuffix;
    bool written = false;
    if (!kept.empty()) {
        std::remove((fresh + "-wal").c_str());
        std::remove(fresh.c_str());
        try {
            Descriptor(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL);
            Database database(fresh, "mode=rw");
            database.PrepareForWriting();
            Restore(kept);
            std::vector<std::string_view> keys;
            for (const auto& [key, value] : kept)
                keys.push_back(key);
            database.Write(keys, *this);
            written = true;
        } catch (const SqlError&) {
        }
    }

    std::rename((m_Path + "-wal").c_str(), (aside + "-wal").c_str());
    m_MayWrite = std::rename(m_Path.c_str(), aside.c_str()) == 0;
    if (written && m_MayWrite) {
        std::rename((fresh + "-wal").c_str(), (m_Path + "-wal").c_str());
        written = std::rename(fresh.c_str(), m_Path.c_str()) == 0;
    } else {
        std::remove((fresh + "-wal").c_str());
        std::remove(fresh.c_str());
        written = false;
    }
    // Unless they are on the disk already, the kept values go there with the next save.
    Restore({});
    for (auto& [key, value] : kept)
        Set(key, std::move(value));
    if (written)
        ForgetChanges();
    SetDamageFound(Damage{All().size()});

    const std::string where = m_MayWrite ? aside : m_Path;
    if (All().empty())
        ReportError("The save file is damaged, so the game starts afresh. The file is kept as " + where + ".");
    else
        ReportError("The save file is damaged. The " + std::to_string(All().size()) +
                    " settings that still read are kept, and the damaged file as " + where + ".");
}

std::unique_ptr<SqliteStore::Database> SqliteStore::OpenForWriting() const
{
    MakeFoldersFor(m_Path);
    if (!FileExists(m_Path))
        Descriptor(m_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL);
    auto database = std::make_unique<Database>(m_Path, "mode=rw");
    database->PrepareForWriting();
    return database;
}

std::optional<std::string> SqliteStore::Commit(std::span<const std::string_view> changedKeys)
{
    if (!m_MayWrite)
        return m_Path + " could not be read";
    try {
        if (!m_Database)
            m_Database = OpenForWriting();
        m_Database->Write(changedKeys, *this);
        return std::nullopt;
    } catch (const SqlError& error) {
        return m_Path + ": " + error.what();
    }
}

void SqliteStore::ReportError(const std::string& message) const
{
    TellPlayer(message);
    DeviceStore::ReportError(message);
}

}  // namespace engine
