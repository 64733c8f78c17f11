#include "Sim.h"
#include "engine/core/Strings.h"
#include "host/headless/HeadlessHost.h"
#include "host/shared/Folders.h"
#include "host/shared/SqliteStore.h"
#include "support/StandInServer.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>
#include <limits>
#include <regex>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

using Value = DeviceStore::Value;

struct Damage {
    std::string name;
    Value value;
};

// A value of each kind of its own, and what a JSON one can be turned into.
std::vector<Damage> DamagesFor(const Value& present)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    std::vector<Damage> damages = {
        {"empty", ""},
        {"garbled", std::string("\x01{]z\xff\xfeq#~\0x", 11)},
        {"long", std::string(200000, 'W')},
        {"huge", std::numeric_limits<int>::max()},
        {"negative", std::numeric_limits<int>::min()},
        {"NaN", kNaN},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"huge as text", "99999999999999999999999999"},
        {"negative as text", "-1"},
        {"NaN as text", "NaN"},
    };
    const std::string* text = std::get_if<std::string>(&present);
    const std::optional<Json> json = text ? Json::Parse(*text) : std::nullopt;
    if (json && (json->IsObject() || json->IsArray())) {
        damages.push_back({"JSON null", "null"});
        damages.push_back({"JSON of another kind", json->IsObject() ? "[1]" : "{\"a\":1}"});
        damages.push_back({"JSON cut short", text->substr(0, text->size() / 2)});
        // Every member, however deep, of another kind.
        const auto twist = [](const auto& self, const Json& from) -> Json {
            if (from.IsObject()) {
                Json twisted = Json::Object();
                for (const auto& [key, member] : from.AsObject())
                    twisted.Set(key, self(self, member));
                return twisted;
            }
            if (from.IsArray())
                return from.Size() ? Json::Array({self(self, from[0]), Json(-1e300)}) : Json("none");
            if (from.IsString())
                return Json(-2147483649.0);
            return from.IsNumber() ? Json::Array() : Json("x");
        };
        damages.push_back({"JSON of the wrong kinds", twist(twist, *json).Dump()});
    }
    return damages;
}

std::string Describe(const Value& value)
{
    return std::visit([](const auto& content) { return fmt::format("{}", content).substr(0, 60); }, value);
}

// How many keys are damaged: the two read most, unless DAMAGED_KEYS says; DAMAGED_KEYS=all is the full table.
size_t KeysToTry(size_t count)
{
    const char* text = std::getenv("DAMAGED_KEYS");
    return text && std::string_view(text) == "all" ? count : std::min<size_t>(count, text ? std::atoi(text) : 2);
}

// The keys of a store after a player's first days, each damaged in turn on the device.
struct DamageTest : SimTest {
    DeviceStore::Values Stored(const fs::path& home)
    {
        const HeadlessHost host;
        return SqliteStore((home / "save").string()).All();
    }

    void Damage(const fs::path& home, const std::string& key, const Value& value)
    {
        fs::copy(Whole(), home, fs::copy_options::recursive);
        const HeadlessHost host;
        SqliteStore store((home / "save").string());
        store.Set(key, value);
        ASSERT_TRUE(store.Save());
    }

    // It reached the menu and a run, and nothing threw on the way.
    void ExpectPlays(const fs::path& home, const std::string& where, const std::vector<std::string>& options)
    {
        const Outcome played = Play("damaged.play", home, options);
        EXPECT_EQ(played.status, 0) << where << "\n" << played.output;
        EXPECT_EQ(ThrownLines(home), "") << where;
    }

    // Damages each key of the store that the life left, in turn, on a copy of its home. Before each, `before` may
    // set the scene.
    void DamageEachKey(const std::vector<std::string>& keys, const std::vector<std::string>& options,
                       const std::function<void()>& before = {})
    {
        const DeviceStore::Values stored = Stored(Whole());
        int number = 0;
        for (const std::string& key : keys) {
            for (const auto& [name, value] : DamagesFor(stored.at(key))) {
                if (before)
                    before();
                const fs::path home = folder / fmt::format("damaged-{}", ++number);
                const std::string where = fmt::format("{} {} ({})", key, name, Describe(value));
                Damage(home, key, value);
                ExpectPlays(home, where, options);
                fs::remove_all(home);
            }
        }
    }
};

// The keys in an order that puts these first, so that the short table tries them.
std::vector<std::string> KeysOf(const DeviceStore::Values& values, std::initializer_list<const char*> first)
{
    std::vector<std::string> keys;
    for (const char* key : first)
        if (values.contains(key))
            keys.push_back(key);
    for (const auto& [key, value] : values)
        if (std::ranges::find(keys, key) == keys.end())
            keys.push_back(key);
    keys.resize(KeysToTry(keys.size()));
    return keys;
}

TEST_F(DamageTest, ADamagedValueOnTheDeviceStillLetsThePlayerRun)
{
    PlayALife();
    DamageEachKey(KeysOf(Stored(Whole()), {"Currency_Coins", "MissionGroup_0"}), {});
}

// The keys that only a player who has logged in has, the local copy of the cloud document among them.
TEST_F(DamageTest, ADamagedValueOfALoggedInPlayerStillLetsThemRun)
{
    StandInServer server;
    const std::vector<std::string> online = {"--server", server.Url()};
    const Outcome life = Play("online-life.play", Whole(), online);
    ASSERT_EQ(life.status, 0) << life.output;
    // Each copy of the device meets the server as the life left it, or it would find the others' progress there.
    const fs::path kept = folder / "server-after-the-life";
    server.Restart([&] { fs::copy(server.Home(), kept, fs::copy_options::recursive); });
    const auto restore = [&] {
        server.Restart([&] {
            fs::remove_all(server.Home());
            fs::copy(kept, server.Home(), fs::copy_options::recursive);
        });
    };
    DamageEachKey(KeysOf(Stored(Whole()), {"CloudDocument_UserBase", "FacebookUserId"}), online, restore);
}

// 512 bytes amid the rows of the page of the save's rows that does not hold the coins.
TEST_F(DamageTest, ADamagedPageCostsOnlyTheSettingsOnIt)
{
    PlayALife();
    const DeviceStore::Values stored = Stored(Whole());
    const fs::path home = folder / "damaged-page";
    fs::copy(Whole(), home, fs::copy_options::recursive);
    const fs::path file = home / "save" / SqliteStore::kFileName;
    std::string bytes = ReadFile(file);
    const size_t pageSize = uint8_t(bytes[16]) << 8 | uint8_t(bytes[17]);
    // Pages of rows begin with 10; the first page is the table of tables.
    std::vector<size_t> rows;
    for (size_t at = pageSize; at + pageSize <= bytes.size(); at += pageSize)
        if (bytes[at] == 10)
            rows.push_back(at);
    ASSERT_GE(rows.size(), 2u);
    const auto holdsCoins = [&](size_t at) { return Contains(bytes.substr(at, pageSize), "Currency_Coins"); };
    const size_t damaged = holdsCoins(rows[0]) ? rows[1] : rows[0];
    const int cells = uint8_t(bytes[damaged + 3]) << 8 | uint8_t(bytes[damaged + 4]);
    // Amid the rows themselves, which fill the page from its end, however full it is.
    const size_t rowsStart = uint8_t(bytes[damaged + 5]) << 8 | uint8_t(bytes[damaged + 6]);
    const size_t start = std::min(rowsStart, pageSize - 512);
    for (size_t byte = 0; byte < 512; ++byte)
        bytes[damaged + start + byte] ^= char(0x5a + byte);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    const Outcome played = Play("damaged-page.play", home);
    EXPECT_EQ(played.status, 0) << played.output;
    const std::string log = ReadFile(Folders::Under(home).LogFilePath());
    EXPECT_THAT(log, testing::HasSubstr(fmt::format(
                         "The save was damaged: Part of it could still be read, and that is kept: {} coins, {} gems "
                         "and a best score of {}.",
                         std::get<int>(stored.at("Currency_Coins")), std::get<int>(stored.at("Currency_Gems")),
                         std::get<int>(stored.at("BestScore")))));
    const std::smatch found = [&] {
        std::smatch match;
        std::regex_search(log, match, std::regex("The ([0-9]+) settings that still read are kept"));
        return match;
    }();
    ASSERT_FALSE(found.empty());
    EXPECT_GE(std::stoi(found[1]), int(stored.size()) - cells - 1);
    EXPECT_LT(std::stoi(found[1]), int(stored.size()));
    EXPECT_EQ(ReadFile(home / "save" / (std::string(SqliteStore::kFileName) + ".damaged")), bytes);
}

}  // namespace
}  // namespace grumm::sim
