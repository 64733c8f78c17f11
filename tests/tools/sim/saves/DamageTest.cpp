#include "Sim.h"
#include "host/headless/HeadlessHost.h"
#include "host/shared/Folders.h"
#include "host/shared/SqliteStore.h"

#include <cstdlib>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <limits>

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
    void ExpectPlays(const fs::path& home, const std::string& where)
    {
        const Outcome played = Play("damaged.play", home);
        EXPECT_EQ(played.status, 0) << where << "\n" << played.output;
        EXPECT_EQ(ThrownLines(home), "") << where;
    }
};

// The keys in an order that puts the ones most read first, so that the short table tries them.
std::vector<std::string> KeysOf(const DeviceStore::Values& values)
{
    std::vector<std::string> keys;
    for (const char* first : {"Currency_Coins", "MissionGroup_0", "Outfit_Outfit", "WeeklyHunt.ActiveHunt.v2"})
        if (values.contains(first))
            keys.push_back(first);
    for (const auto& [key, value] : values)
        if (std::ranges::find(keys, key) == keys.end())
            keys.push_back(key);
    return keys;
}

TEST_F(DamageTest, ADamagedValueOnTheDeviceStillLetsThePlayerRun)
{
    PlayALife();
    const DeviceStore::Values stored = Stored(Whole());
    std::vector<std::string> keys = KeysOf(stored);
    keys.resize(KeysToTry(keys.size()));
    int number = 0;
    for (const std::string& key : keys) {
        for (const auto& [name, value] : DamagesFor(stored.at(key))) {
            const fs::path home = folder / fmt::format("damaged-{}", ++number);
            const std::string where = fmt::format("{} {} ({})", key, name, Describe(value));
            Damage(home, key, value);
            ExpectPlays(home, where);
            fs::remove_all(home);
        }
    }
}

}  // namespace
}  // namespace grumm::sim
