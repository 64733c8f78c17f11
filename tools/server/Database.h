#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <memory>

struct sqlite3;

namespace grumm::server {

// What the stand-in remembers of its players: one SQLite file, readable by its owner only. Every failure throws.
class Database {
public:
    using Row = std::vector<engine::Json>;  // integers, texts and nulls

    // An empty path keeps it in memory.
    explicit Database(const std::filesystem::path& file);

    // Runs one statement, with the arguments bound to its "?"s, and gives its rows.
    std::vector<Row> Run(const char* sql, std::initializer_list<engine::Json> arguments = {});
    // The first value of the first row; null when there is no row.
    engine::Json One(const char* sql, std::initializer_list<engine::Json> arguments = {});

private:
    void Check(int status) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection;
};

}  // namespace grumm::server
