/*
 * Keeps one SQLite connection and runs SQL through it, with values going in and coming out as
 * Json. Run prepares, binds, steps and collects in one go, and One takes a single value from its
 * result. Check turns a failing status into an exception.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace grumm::server {

using engine::Json;
namespace fs = std::filesystem;

namespace {

// Runs at every start, on a file that may have its tables already. A table that exists is left as
// it is, so a column added here does not reach older files.
constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, identifier TEXT NOT NULL UNIQUE);
    CREATE TABLE IF NOT EXISTS links (account TEXT PRIMARY KEY, player INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS social_tokens (token TEXT PRIMARY KEY, account TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS documents (player INTEGER, name TEXT, stamp INTEGER, content TEXT, PRIMARY KEY (player, name));
    CREATE TABLE IF NOT EXISTS scores (player INTEGER, board TEXT, score INTEGER, PRIMARY KEY (player, board));
    CREATE TABLE IF NOT EXISTS deeds (player INTEGER, deed TEXT, PRIMARY KEY (player, deed));
    CREATE TABLE IF NOT EXISTS runs (player INTEGER PRIMARY KEY, count INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS collected (player INTEGER, friend INTEGER, runs INTEGER, PRIMARY KEY (player, friend));
    CREATE TABLE IF NOT EXISTS unique_ids (id INTEGER PRIMARY KEY AUTOINCREMENT);
)";

int Bind(sqlite3_stmt* statement, int place, const Json& value)
{
    if (value.IsInteger())
        return sqlite3_bind_int64(statement, place, value.AsInteger());
    const std::string& text = value.AsString();
    // SQLITE_STATIC makes no copy: the text must stay in place until the statement has been
    // stepped through, which holds because Run's arguments outlive its loop.
    return sqlite3_bind_text64(statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Json ReadColumn(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(statement, column);
    // The text is fetched before its size, since fetching may convert the value and change the
    // byte count. A null column has no text and becomes a null Json.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? Json(std::string(text, sqlite3_column_bytes(statement, column))) : Json();
}

Database::Row ReadRow(sqlite3_stmt* statement)
{
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        row.push_back(ReadColumn(statement, column));
    return row;
}

}  // namespace

Database::Database(const fs::path& file) : m_Connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &connection);
    // Stored before the check, because SQLite usually gives a handle even when opening fails: it
    // has to be closed, and Check reads the message from it.
    m_Connection.reset(connection);
    Check(status);
    if (!file.empty())
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    Check(sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr));
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Json> arguments)
{
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of `sql` is compiled; the text after it is ignored.
    Check(sqlite3_prepare_v2(m_Connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    int place = 0;
    for (const Json& argument : arguments)
        Check(Bind(statement, ++place, argument));

    std::vector<Row> rows;
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back(ReadRow(statement));
    Check(status);
    return rows;
}

Json Database::One(const char* sql, std::initializer_list<Json> arguments)
{
    const std::vector<Row> rows = Run(sql, arguments);
    // Also null when the value itself is null, so the two cases look alike to a caller.
    return rows.empty() ? Json() : rows.front().front();
}

void Database::Check(int status) const
{
    if (status != SQLITE_OK && status != SQLITE_DONE)
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(m_Connection.get()));
}

}  // namespace grumm::server
