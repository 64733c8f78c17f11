#include "Sim.h"
#include "host/headless/HeadlessHost.h"
#include "host/shared/SqliteStore.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

// records/before.json holds the device store that records.play left, and records/after.json the one that
// records-after.play then left on it, both as written by an earlier build of the game. The store's copy of the
// server's catalogue is left out of both: it is a download, not the player's.
constexpr std::string_view kLeftOut = "CachedStoreData_GetStoreFrontsResponse.v2";

using Value = DeviceStore::Value;

Value FromFixture(const Json& value)
{
    if (value.IsInteger())
        return int(value.AsInteger());
    if (value.IsNumber())
        return float(value.AsNumber());
    return value.AsString();
}

DeviceStore::Values Fixture(std::string_view name)
{
    const Json fixture = Json::Parse(SimTest::ReadFile(fs::path(SAVES_SCRIPTS) / "records" / name)).value_or(Json());
    EXPECT_TRUE(fixture.IsObject()) << name;
    DeviceStore::Values values;
    for (const auto& [key, value] : fixture.IsObject() ? fixture.AsObject() : Json::Members())
        values.emplace(key, FromFixture(value));
    return values;
}

struct RecordsTest : SimTest {
    DeviceStore::Values Stored(const fs::path& home)
    {
        const HeadlessHost host;
        DeviceStore::Values values = SqliteStore((home / "save").string()).All();
        values.erase(std::string(kLeftOut));
        return values;
    }

    void Seed(const fs::path& home, const DeviceStore::Values& values)
    {
        const HeadlessHost host;
        SqliteStore store((home / "save").string());
        for (const auto& [key, value] : values)
            store.Set(key, value);
        ASSERT_TRUE(store.Save());
    }

    // Every key of both, with its value to the byte.
    void ExpectSame(const DeviceStore::Values& stored, const DeviceStore::Values& expected)
    {
        for (const auto& [key, value] : expected) {
            const auto found = stored.find(key);
            ASSERT_NE(found, stored.end()) << key << " is missing";
            EXPECT_EQ(found->second, value) << key;
        }
        for (const auto& [key, value] : stored)
            EXPECT_TRUE(expected.contains(key)) << key << " is new";
    }
};

TEST_F(RecordsTest, TheSamePlaySavesTheSameText)
{
    const fs::path home = folder / "fresh";
    const Outcome played = Play("records.play", home);
    ASSERT_EQ(played.status, 0) << played.output;
    ExpectSame(Stored(home), Fixture("before.json"));
}

TEST_F(RecordsTest, ASaveOfAnEarlierBuildPlaysOnAsItDid)
{
    const fs::path home = folder / "earlier";
    Seed(home, Fixture("before.json"));
    const Outcome played = Play("records-after.play", home);
    ASSERT_EQ(played.status, 0) << played.output;
    ExpectSame(Stored(home), Fixture("after.json"));
}

}  // namespace
}  // namespace grumm::sim
