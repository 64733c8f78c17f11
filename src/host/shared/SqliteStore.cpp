#include "host/shared/SqliteStore.h"

#include "engine/net/WebRequest.h"
#include "host/shared/DiskFiles.h"
#include "host/shared/LogFile.h"
#include "host/shared/StorePages.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

// A link counts, wherever it leads.
bool FileExists(const std::string& path)
{
    struct stat facts;
    return lstat(path.c_str(), &facts) == 0 || (errno != ENOENT && errno != ENOTDIR);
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

    // True when SQLite will not write the file as it is, though it was opened for writing and the disk would take
    // them: as when its header names a format that this build does not know.
    bool RefusesWrites(const std::string& path) const
    {
        const std::string folder = path.substr(0, path.rfind('/'));
        return sqlite3_db_readonly(m_Connection.get(), "main") == 1 && access(path.c_str(), W_OK) == 0 &&
               access(folder.c_str(), W_OK) == 0;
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
    // Whatever stands in the journal's place but a file holds no pages, and SQLite would refuse every save to it, or
    // a reader would wait on it for good.
    if (struct stat facts; stat((m_Path + "-wal").c_str(), &facts) == 0 && !S_ISREG(facts.st_mode)) {
        const std::string aside = AsideName() + "-wal";
        if (std::rename((m_Path + "-wal").c_str(), aside.c_str()) == 0)
            DeviceStore::ReportError("The save's journal was not a file. It is kept as " + aside + ".");
    }
    m_MayWrite = !FileExists(m_Path);
    if (m_MayWrite)
        return;

    // Whatever else stands in the file's place, a folder, a device or a link that leads nowhere or round to itself,
    // would refuse every save for good.
    if (struct stat facts; stat(m_Path.c_str(), &facts) == 0) {
        if (!S_ISREG(facts.st_mode))
            return SetAside({}, Kept::WhatStillReads);
        // SQLite lends the file's permissions to its journal.
        chmod(m_Path.c_str(), facts.st_mode & S_IRWXU);
    } else if (errno == ENOENT || errno == ELOOP) {
        return SetAside({}, Kept::WhatStillReads);
    }

    std::string reason;
    // On a read-only disk the file can be neither locked nor given a journal.
    constexpr std::string_view kWritable = "mode=rw";
    for (const char* parameters : {kWritable.data(), "mode=ro&vfs=unix-none", "mode=ro&immutable=1"}) {
        std::unique_ptr<Database> database;
        try {
            database = std::make_unique<Database>(m_Path, parameters);
            Values values = database->ReadAll();
            if (StorePages::EndsOnABlankPage(m_Path))
                throw SqlError(SQLITE_CORRUPT);
            if (parameters == kWritable && database->RefusesWrites(m_Path)) {
                database.reset();
                return SetAside(std::move(values), Kept::All);
            }
            Restore(std::move(values));
            m_MayWrite = true;
            return;
        } catch (const SqlError& error) {
            if (error.MeansDamage()) {
                database.reset();
                return SetAside(StorePages::Salvage(m_Path), Kept::WhatStillReads);
            }
            reason = error.what();
            if (error.code != SQLITE_CANTOPEN && error.code != SQLITE_READONLY && access(m_Path.c_str(), W_OK) == 0)
                break;
        }
    }
    ReportError("The save file " + m_Path + " cannot be read (" + reason + "). It is left as it is.");
}

std::string SqliteStore::AsideName() const
{
    std::string aside = m_Path + ".damaged";
    for (int number = 2; access(aside.c_str(), F_OK) == 0; ++number)
        aside = m_Path + ".damaged-" + std::to_string(number);
    return aside;
}

void SqliteStore::SetAside(Values kept, Kept what)
{
    const std::string aside = AsideName();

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
    const std::string where = m_MayWrite ? aside : m_Path;
    if (what == Kept::All)
        return ReportError("The save file " + m_Path + " could not be written as it was. All of its " +
                           std::to_string(All().size()) + " settings are kept, and the file as " + where + ".");
    SetDamageFound(Damage{All().size()});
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
