#include "Sim.h"
#include "engine/core/Strings.h"
#include "host/headless/HeadlessHost.h"
#include "host/shared/Folders.h"
#include "host/shared/SqliteStore.h"
#include "support/StandInServer.h"

#include <fmt/format.h>
#include <fstream>
#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

using Values = DeviceStore::Values;

// The store's file as pages: their number from 1, and what each holds.
struct Pages {
    explicit Pages(std::string file) : bytes(std::move(file)), size(uint8_t(bytes[16]) << 8 | uint8_t(bytes[17])) {}

    size_t Count() const { return bytes.size() / size; }
    std::string_view Page(size_t number) const { return std::string_view(bytes).substr((number - 1) * size, size); }
    // Pages of the table's tree begin with 2 (interior) or 10 (a leaf); each of their cells holds a row.
    bool HoldsRows(size_t number) const { return number > 1 && (Page(number)[0] == 2 || Page(number)[0] == 10); }
    int Cells(size_t number) const { return uint8_t(Page(number)[3]) << 8 | uint8_t(Page(number)[4]); }

    std::string bytes;
    size_t size;
};

// A field of the file's header, and values to put in it besides all zeros and all ones.
struct Field {
    const char* name;
    size_t at, length;
    std::vector<uint64_t> values;
};

const Field kHeaderFields[] = {
    {"magic", 0, 16, {}},
    {"page size", 16, 2, {1, 512, 1024, 8192, 65535}},
    {"write version", 18, 1, {1, 3}},
    {"read version", 19, 1, {1, 3}},
    {"reserved space", 20, 1, {8, 200}},
    {"largest fraction", 21, 1, {32}},
    {"smallest fraction", 22, 1, {64}},
    {"leaf fraction", 23, 1, {64}},
    {"change counter", 24, 4, {7}},
    {"pages", 28, 4, {1, 2, 1000}},
    {"first free page", 32, 4, {2, 5, 12}},
    {"free pages", 36, 4, {1, 12}},
    {"schema cookie", 40, 4, {9}},
    {"schema format", 44, 4, {1, 5}},
    {"cache size", 48, 4, {0x7fffffff}},
    {"largest root", 52, 4, {1, 2}},
    {"text encoding", 56, 4, {2, 3, 9}},
    {"user version", 60, 4, {5}},
    {"incremental vacuum", 64, 4, {1}},
    {"application", 68, 4, {5}},
    {"reserved for expansion", 72, 20, {1}},
    {"valid for", 92, 4, {9}},
    {"library version", 96, 4, {1}},
};

void Put(std::string& bytes, const Field& field, uint64_t value)
{
    for (size_t byte = 0; byte < field.length; ++byte)
        bytes[field.at + field.length - 1 - byte] = char(byte < 8 ? value >> (8 * byte) : 0);
}

// The save of a player who has logged in and played a few runs, its file damaged page by page and field by field.
struct DamagedFileTest : SimTest {
    struct Loaded {
        Values values;
        std::optional<size_t> toldKept;  // what the player is told was kept, when anything was lost
    };

    void SetUp() override
    {
        const Outcome played = Play("online-runs.play", Whole(), {"--server", server.Url()});
        ASSERT_EQ(played.status, 0) << played.output;
        whole = Pages(ReadFile(File(Whole())));
        stored = Load(whole.bytes);
        ASSERT_FALSE(stored.toldKept);
        for (const char* key : {"Currency_Coins", "Currency_Gems", "BestScore", "CloudDocument_UserBase"})
            ASSERT_TRUE(stored.values.contains(key)) << key;
    }

    static fs::path File(const fs::path& home) { return home / "save" / SqliteStore::kFileName; }

    // What a start makes of a home whose save has these bytes.
    Loaded Load(const std::string& file)
    {
        const fs::path home = folder / "loaded";
        fs::remove_all(home);
        fs::create_directories(home / "save");
        std::ofstream(File(home), std::ios::binary) << file;
        const HeadlessHost host;
        SqliteStore store((home / "save").string());
        const std::optional<DeviceStore::Damage> damage = store.TakeDamageFound();
        return {store.All(), damage ? std::optional(damage->keptKeys) : std::nullopt};
    }

    // Every setting kept holds what was saved, no more than `mostLost` are lost and those only among `lossAllowed`,
    // and the player is told of the loss.
    void ExpectKept(const Loaded& loaded, size_t mostLost, const std::function<bool(const std::string&)>& lossAllowed,
                    const std::string& where)
    {
        std::vector<std::string> lost;
        for (const auto& [key, value] : stored.values)
            if (const auto kept = loaded.values.find(key); kept == loaded.values.end())
                lost.push_back(key);
            else
                EXPECT_TRUE(kept->second == value) << where << ": " << key;
        EXPECT_EQ(loaded.values.size() + lost.size(), stored.values.size()) << where << ": settings were made up";
        EXPECT_LE(lost.size(), mostLost) << where << ": lost " << testing::PrintToString(lost);
        for (const std::string& key : lost)
            EXPECT_TRUE(lossAllowed(key)) << where << ": lost " << key;
        if (!lost.empty()) {
            EXPECT_EQ(loaded.toldKept, loaded.values.size()) << where;
        }
    }

    StandInServer server;
    Pages whole{std::string(18, '\0')};
    Loaded stored;
};

TEST_F(DamagedFileTest, AZeroedPageCostsOnlyTheSettingsOnIt)
{
    ASSERT_GE(whole.Count(), 8u);
    for (size_t number = 1; number <= whole.Count(); ++number) {
        std::string damaged = whole.bytes;
        damaged.replace((number - 1) * whole.size, whole.size, whole.size, '\0');
        const std::string_view page = whole.Page(number);
        // A page of the tree costs its own rows, which name their keys there; any other page, a long value's link,
        // costs that one value.
        const bool holdsRows = whole.HoldsRows(number);
        const size_t mostLost = number == 1 ? 0 : holdsRows ? size_t(whole.Cells(number)) : 1;
        ExpectKept(
            Load(damaged), mostLost, [&](const std::string& key) { return !holdsRows || Contains(page, key); },
            fmt::format("page {} of {} zeroed", number, whole.Count()));
    }
}

TEST_F(DamagedFileTest, ADamagedHeaderCostsNothing)
{
    for (const Field& field : kHeaderFields) {
        std::vector<uint64_t> values = field.values;
        values.insert(values.end(), {0, ~uint64_t(0)});
        for (const uint64_t value : values) {
            std::string damaged = whole.bytes;
            Put(damaged, field, value);
            if (field.length > 8 && value == ~uint64_t(0))
                damaged.replace(field.at, field.length, field.length, '\xff');
            ExpectKept(
                Load(damaged), 0, [](const std::string&) { return false; },
                fmt::format("the header's {} set to {:#x}", field.name, value));
        }
    }
}

// The root of the table leads to every other page of rows: they are read all the same, and the player is told what
// was kept.
TEST_F(DamagedFileTest, AfterAZeroedRootThePlayerIsToldWhatWasKept)
{
    std::string damaged = whole.bytes;
    damaged.replace(whole.size, whole.size, whole.size, '\0');
    std::ofstream(File(Whole()), std::ios::binary | std::ios::trunc) << damaged;

    const Outcome played = Play("salvaged.play", Whole(), {"--server", server.Url()});
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_THAT(ReadFile(Folders::Under(Whole()).LogFilePath()),
                testing::HasSubstr(fmt::format(
                    "The save was damaged: Part of it could still be read, and that is kept: {} coins, {} gems and a "
                    "best score of {}.",
                    std::get<int>(stored.values.at("Currency_Coins")), std::get<int>(stored.values.at("Currency_Gems")),
                    std::get<int>(stored.values.at("BestScore")))));
}

// A save whose header names a write version that this build does not know reads, but SQLite will not write it.
struct UnwritableSaveTest : SimTest {
    static Values Stored(const fs::path& home)
    {
        const HeadlessHost host;
        return SqliteStore((home / "save").string()).All();
    }
};

TEST_F(UnwritableSaveTest, ASaveThatCannotBeWrittenAsItIsSavesProgressAgain)
{
    PlayALife();
    const fs::path file = Whole() / "save" / SqliteStore::kFileName;
    std::string bytes = ReadFile(file);
    bytes[18] = 3;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const Values before = Stored(Whole());
    fs::remove(file.string() + ".damaged");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    const Outcome played = Play("unwritable.play", Whole());
    EXPECT_EQ(played.status, 0) << played.output;
    const Values after = Stored(Whole());
    EXPECT_GT(std::get<int>(after.at("Currency_Coins")), std::get<int>(before.at("Currency_Coins")));
    for (const auto& [key, value] : before)
        EXPECT_TRUE(after.contains(key)) << key << " was lost";
    const std::string log = ReadFile(Folders::Under(Whole()).LogFilePath());
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("cannot be saved")));
    EXPECT_THAT(log, testing::HasSubstr("could not be written as it was"));
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), bytes);
}

}  // namespace
}  // namespace grumm::sim
