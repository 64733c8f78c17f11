/*
 * Plays a life online, then damages the resulting cloud document in the server's database, one
 * setting at a time, and has a new device log in and play on each version. StoredDocument reads
 * and writes the database row, DamagesFor makes the variants, and KeysToTry limits how many
 * settings are tried. A round passes if the script ends with status 0 and the device's home shows
 * no thrown lines.
 */
#include "Sim.h"
#include "host/shared/Folders.h"
#include "support/StandInServer.h"

#include <cstdlib>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

// The document of the player whom online-life.play's social account is linked to.
constexpr const char* kTheDocument =
    "name = 'UserBase' AND player = (SELECT player FROM links WHERE account = 'miner')";

// The player's cloud document as the stand-in server keeps it: {"key": {"$content": ..., "$classname": ...}}.
class StoredDocument {
public:
    explicit StoredDocument(const fs::path& home)
    {
        sqlite3* connection = nullptr;
        sqlite3_open((home / "server.sqlite").c_str(), &connection);
        m_Connection.reset(connection);
        // The running server uses the same file, so a locked database is waited for, up to 5
        // seconds, instead of failing at once.
        sqlite3_busy_timeout(connection, 5000);
    }

    // Empty if no row matches.
    std::string Content()
    {
        std::string content;
        Run(fmt::format("SELECT content FROM documents WHERE {}", kTheDocument), {}, &content);
        return content;
    }

    // Comes down to the next device that logs in.
    void SetContent(const std::string& content)
    {
        Run(fmt::format("UPDATE documents SET content = ?, stamp = stamp + 1 WHERE {}", kTheDocument), content);
    }

private:
    // Returns nothing and hands the result out through column because ASSERT_EQ can only be used
    // in a void function. A failed prepare ends this call, not the test that made it.
    void Run(const std::string& sql, std::optional<std::string> text, std::string* column = nullptr)
    {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_Connection.get(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        // SQLITE_STATIC makes no copy, so the text must outlive the step; as a parameter it lasts
        // until Run returns.
        if (text)
            sqlite3_bind_text(statement, 1, text->data(), int(text->size()), SQLITE_STATIC);
        // One step is enough: an update completes in it, and a select needs only its first row.
        // The column's text is copied here because finalizing the statement frees it.
        if (sqlite3_step(statement) == SQLITE_ROW && column)
            *column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection{nullptr, sqlite3_close};
};

// What a setting's entry can be turned into on its way down.
std::vector<std::pair<std::string, Json>> DamagesFor(const Json& entry)
{
    const Json& content = entry["$content"];
    std::vector<std::pair<std::string, Json>> contents = {
        {"empty", ""},
        {"garbled", "\x01{]z\xc3\xbe#~"},
        {"long", std::string(200000, 'W')},
        {"huge", 1e300},
        {"huge integer", std::numeric_limits<int64_t>::max()},
        {"negative", std::numeric_limits<int64_t>::min()},
        {"null", Json()},
        {"true", true},
        {"an object", Json::Object({{"a", 1}})},
        {"an array", Json::Array({Json(1)})},
        {"NaN as text", "NaN"},
    };
    // Only text that is itself JSON can be cut short in a telling way: {"a":1} has 7 characters
    // and keeps the first 3.
    if (content.IsString() && Json::Parse(content.AsString()))
        contents.push_back({"JSON cut short", content.AsString().substr(0, content.AsString().size() / 2)});

    std::vector<std::pair<std::string, Json>> entries;
    for (auto& [name, damaged] : contents) {
        // Starts from the whole entry, so $classname still claims the old kind while the content
        // is of another.
        Json changed = entry;
        changed.Set("$content", std::move(damaged));
        entries.emplace_back(name, std::move(changed));
    }
    Json unnamed = entry;
    unnamed.Erase("$classname");
    entries.emplace_back("no class", unnamed);
    Json misnamed = entry;
    // Picks a class that contradicts the content: text is called Int32, and anything else String.
    misnamed.Set("$classname", content.IsString() ? "Int32" : "String");
    entries.emplace_back("another class", misnamed);
    // A bare string where the entry's object should be. With it a key has 14 variants, or 15 if
    // its content is JSON text.
    entries.emplace_back("no entry", "Grumm");
    return entries;
}

// How many keys are damaged: one, unless DAMAGED_KEYS says; DAMAGED_KEYS=all is the full table.
size_t KeysToTry(size_t count)
{
    const char* text = std::getenv("DAMAGED_KEYS");
    // Held to count because the caller resizes its list to the result, and a larger number would
    // add empty keys: 5 asked of 3 gives 3.
    return text && std::string_view(text) == "all" ? count : std::min<size_t>(count, text ? std::atoi(text) : 1);
}

// Each setting of an account's cloud document damaged in turn, and brought down by a second device.
struct CloudDamageTest : SimTest {
    StandInServer server;
};

TEST_F(CloudDamageTest, ADamagedCloudValueStillLetsThePlayerRun)
{
    const std::vector<std::string> online = {"--server", server.Url()};
    // The life has to come first, since it creates the document that everything below reads.
    const Outcome life = Play("online-life.play", Whole(), online);
    ASSERT_EQ(life.status, 0) << life.output;
    StoredDocument document(server.Home());
    const std::string original = document.Content();
    const std::optional<Json> parsed = Json::Parse(original);
    ASSERT_TRUE(parsed && parsed->IsObject()) << original;

    std::vector<std::string> keys;
    // These go to the front so that the short run, which keeps only the first key, tries one of
    // them.
    for (const char* first : {"Currency_Coins", "MissionGroup_0"})
        if (parsed->Contains(first))
            keys.push_back(first);
    // Entries that are not objects have no $content to damage, and the search keeps the keys above
    // from being listed twice.
    for (const auto& [key, entry] : parsed->AsObject())
        if (entry.IsObject() && std::ranges::find(keys, key) == keys.end())
            keys.push_back(key);
    keys.resize(KeysToTry(keys.size()));

    int number = 0;
    for (const std::string& key : keys) {
        for (const auto& [name, entry] : DamagesFor((*parsed)[key])) {
            // Copied from the undamaged document each time, so damage does not add up, and
            // whatever the last device sent up is overwritten.
            Json damaged = *parsed;
            damaged.Set(key, entry);
            document.SetContent(damaged.Dump());
            // A new home for each variant, so the device has no save of its own to fall back on.
            const fs::path home = folder / fmt::format("device-{}", ++number);
            // The dump is cut to 80 characters, as the long variant alone has 200000.
            const std::string where = fmt::format("{} {} ({})", key, name, entry.Dump().substr(0, 80));

            const Outcome played = Play("cloud-damaged.play", home, online);
            // EXPECT and not ASSERT, so one failing variant does not hide the results of the rest.
            EXPECT_EQ(played.status, 0) << where << "\n" << played.output;
            EXPECT_EQ(ThrownLines(home), "") << where;
            fs::remove_all(home);
        }
    }
    document.SetContent(original);
}

}  // namespace
}  // namespace grumm::sim
