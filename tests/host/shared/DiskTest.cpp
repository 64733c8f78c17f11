/*
 * Checks what Files, SqliteStore and LogFile leave on a real disk when writes fail, the process is
 * killed or files are damaged. Each test gets a temporary folder, and the fixture is itself the
 * log sink, so a test can tell which errors were reported. The store tests mostly save, close the
 * store, harm its file directly and open it again. A store must be closed before the next one
 * opens, because a folder admits one store at a time; this is why so many stores live in a block
 * or a helper.
 */
#include "host/headless/HeadlessHost.h"
#include "host/shared/LogFile.h"
#include "host/shared/SqliteStore.h"

#include <csignal>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// While it lives, no file of this process can grow.
class FullDisk {
public:
    FullDisk()
    {
        // The old limits are kept for the destructor. Only the soft limit drops to 0, since an
        // ordinary process could not raise a lowered hard limit again. SIGXFSZ has to be ignored
        // first, or a write past the limit would kill the process instead of failing with an
        // error.
        getrlimit(RLIMIT_FSIZE, &m_Limit);
        const rlimit none{0, m_Limit.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_Limit); }

private:
    rlimit m_Limit;
};

// Permissions do not bind root, so while this lives root is somebody else, who owns the folder.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const std::string& folder)
    {
        constexpr uid_t kNobody = 65534;
        // The order matters: chown needs root, so it comes before the change of user. The saved
        // user id stays 0, which lets the destructor return to root. For anyone but root the first
        // test fails and nothing changes.
        m_WasRoot = geteuid() == 0 && chown(folder.c_str(), kNobody, -1) == 0 && setresuid(kNobody, kNobody, 0) == 0;
    }
    ~OrdinaryUser() { EXPECT_TRUE(!m_WasRoot || setresuid(0, 0, 0) == 0); }

private:
    bool m_WasRoot;
};

// A figure of /proc/self/status, such as the resident memory "VmRSS", in KiB.
int64_t ResidentKiB(const std::string& figure)
{
    // A line reads like "VmRSS:   1234 kB". What follows the colon goes to stoll, which skips the
    // blanks and stops at the unit, giving 1234. A figure that is not listed gives -1.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(figure + ":"))
            return std::stoll(line.substr(figure.size() + 1));
    return -1;
}

struct DiskTest : testing::Test, LogSink {
    ~DiskTest() override
    {
        // A test may have left the folder read-only, and nothing could be removed from it then.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    static std::string MakeFolder()
    {
        // The space and the question mark try the store with an awkward path: in a URI, for one,
        // the question mark would start the query. mkdtemp replaces the six X in place, so it
        // needs a writable buffer.
        std::string pattern = fs::temp_directory_path() / "grumm test?XXXXXX";
        return mkdtemp(pattern.data());
    }

    void Write(const LogLine& line) override { logged.emplace_back(line.text); }

    // Opens, saves and closes, so the folder is free again on return. A failed ASSERT here leaves
    // only this helper; the calling test runs on.
    void SaveCoins(int coins)
    {
        SqliteStore store(folder);
        store.Set("Coins", coins);
        ASSERT_TRUE(store.Save());
    }

    // Reads through a new store, so it shows what reached the disk and not what another store
    // holds in memory. Opening is also what makes a damaged file be salvaged or set aside.
    DeviceStore::Values Saved() { return SqliteStore(folder).All(); }

    HeadlessHost host;
    Files& files = host.files;
    // Routes the log to this fixture, whose Write collects the texts.
    Host::Provision<LogSink> sink{*this};
    std::vector<std::string> logged;
    const std::string folder = MakeFolder();
    const std::string storeFile = folder + "/" + SqliteStore::kFileName;
};

TEST_F(DiskTest, FilesBehaveAlikeOnTheDiskAndInMemory)
{
    // The same steps run on the temporary folder and on the host's own save folder. The names b
    // and b2 share a prefix: removing the folder b must take all that lies below it and still
    // leave b2.
    for (const std::string& root : {folder, files.SaveFolder()}) {
        EXPECT_TRUE(files.Write(root + "/b/deep/file", "one"));
        EXPECT_TRUE(files.Append(root + "/b/deep/file", "two"));
        EXPECT_TRUE(files.Append(root + "/b2", ""));
        EXPECT_EQ(files.Read(root + "/b/deep/file"), "onetwo");
        EXPECT_THAT(files.List(root), ElementsAre("b/deep/file", "b2"));
        EXPECT_TRUE(files.Exists(root + "/b"));
        EXPECT_FALSE(files.Read(root + "/b"));

        EXPECT_TRUE(files.Remove(root + "/b"));
        EXPECT_THAT(files.List(root), ElementsAre("b2"));
        EXPECT_THAT(files.List(root + "/b"), ElementsAre());
    }
}

TEST_F(DiskTest, AWriteThatFailsLeavesTheOldFile)
{
    files.Write(folder + "/file", "old");
    // The temporary FullDisk lives to the end of the whole expression, so the limit holds during
    // the write and is lifted before the old file is read back.
    EXPECT_FALSE((FullDisk(), files.Write(folder + "/file", "new")));
    EXPECT_EQ(files.Read(folder + "/file"), "old");
    // One entry means that the failed write left no temporary file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(DiskTest, TheStoreKeepsWhatWasSavedAndOnlyThat)
{
    // Values that a careless conversion would change: a whole float that must stay a float, digits
    // that must stay text, an empty string, a key with SQL in it, and bytes with a zero and
    // invalid UTF-8.
    const DeviceStore::Values values = {
        {"Int", -7}, {"Whole float", 2.0f}, {"Digits", "007"}, {"Empty", ""}, {"'; --", std::string("a\0\xff", 3)}};
    {
        SqliteStore store(folder);
        // Saved once before it is deleted, so the second save has to remove a row from the disk
        // and not just skip it.
        store.Set("Deleted", 1);
        store.Save();
        store.Delete("Deleted");
        for (const auto& [key, value] : values)
            store.Set(key, value);
        store.Save();
        // Comes after the last save, so closing the store must not write it.
        store.Set("Unsaved", 1);

        // Looks while the store is open, so that the files SQLite keeps beside the database are
        // checked as well.
        for (const fs::directory_entry& file : fs::directory_iterator(folder))
            EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
    EXPECT_EQ(Saved(), values);
}

TEST_F(DiskTest, ASaveSurvivesTheGameBeingKilled)
{
    // SIGKILL runs no destructor, so only what Save itself did can count. EXPECT_EXIT runs this in
    // a child process, and the test's own process never holds the store.
    const auto saveAndDie = [this] {
        SqliteStore store(folder);
        store.Set("Coins", 9);
        store.Save();
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", 9}}));
}

TEST_F(DiskTest, AFullDiskCostsOneErrorAndIsCaughtUpWithLater)
{
    SaveCoins(1);
    {
        // Optional, so that the limit can be lifted while the store stays open. The results wait
        // in variables until then, because the message of a failed check may itself go to a file.
        std::optional<FullDisk> full(std::in_place);
        SqliteStore store(folder);
        const DeviceStore::Values loaded = store.All();
        store.Set("Coins", 2);
        // The second Save runs only if the first fails. Two failures must give one log line, and
        // the value 2 must stay pending for the Save after the limit is gone.
        const bool saved = store.Save() || store.Save();
        full.reset();

        EXPECT_EQ(loaded, (DeviceStore::Values{{"Coins", 1}}));
        EXPECT_FALSE(saved);
        EXPECT_THAT(logged, ElementsAre(HasSubstr("cannot be saved")));
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", 2}}));
}

TEST_F(DiskTest, AReadOnlyHomeStillGivesItsSave)
{
    // Has to come first, so that the store's file belongs to the user whose permissions are taken
    // away below.
    const OrdinaryUser user(folder);
    SaveCoins(1);
    fs::permissions(storeFile, fs::perms::owner_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    SqliteStore store(folder);
    EXPECT_EQ(store.All(), (DeviceStore::Values{{"Coins", 1}}));
    store.Set("Coins", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_THAT(logged, ElementsAre(HasSubstr("cannot be saved")));
}

TEST_F(DiskTest, DamagedStoresAreSetAsideUntouched)
{
    SaveCoins(1);
    const std::string good = files.Read(storeFile).value();
    // The order is part of the test: files set aside earlier stay in place, so the suffix counts
    // up from .damaged to .damaged-2 and .damaged-3.
    const std::pair<std::string, std::string> cases[] = {
        {".damaged", "This is no database, but it is long enough to be taken for one."},
        {".damaged-2", good.substr(0, good.size() / 2)},
        {".damaged-3", good.substr(0, good.size() / 2) + std::string(good.size() / 2, '\x55')}};

    for (const auto& [suffix, damaged] : cases) {
        logged.clear();
        // SaveCoins then opens the damaged file, which must be moved away byte for byte, with one
        // log line, before 5 is saved to a new one.
        files.Write(storeFile, damaged);
        SaveCoins(5);
        EXPECT_THAT(logged, ElementsAre(HasSubstr(storeFile + suffix)));
        EXPECT_EQ(files.Read(storeFile + suffix), damaged);
        EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", 5}}));
    }
}

// A journal's place taken by a pipe, which holds up whoever opens it to read, or by a folder, holds up no start, and
// progress is saved.
TEST_F(DiskTest, AJournalThatIsNoFileHoldsNothingUp)
{
    const std::string journal = storeFile + "-wal";
    const std::string damaged = "This is no database, but it is long enough to be taken for one.";
    struct Case {
        const char* name;
        std::function<void()> make;
        bool damagesTheSave;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(journal.c_str(), S_IRUSR | S_IWUSR), 0); }, false},
        {"a pipe beside a damaged save", [&] { ASSERT_EQ(mkfifo(journal.c_str(), S_IRUSR | S_IWUSR), 0); }, true},
        {"a folder", [&] { fs::create_directory(journal); }, false},
        {"a folder beside a damaged save", [&] { fs::create_directory(journal); }, true},
    };
    for (const Case& trial : cases) {
        // A new folder for each case, since a .damaged file from the case before would change the
        // names expected here.
        fs::remove_all(folder);
        fs::create_directories(folder);
        SaveCoins(1);
        if (trial.damagesTheSave)
            files.Write(storeFile, damaged);
        // Runs after the store is closed, when its journal is gone; mkfifo would fail on a name
        // still in use.
        trial.make();
        SaveCoins(5);
        EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", 5}})) << trial.name;
        // The obstacle is moved aside even where the save itself was sound. symlink_status looks
        // at the entry without opening it, so a pipe cannot block the check.
        EXPECT_TRUE(fs::exists(fs::symlink_status(storeFile + ".damaged-wal"))) << trial.name;
    }
}

TEST_F(DiskTest, WhatStandsInTheStoresPlaceIsSetAside)
{
    // None of these can be handled by simply opening the path: /dev/zero never ends, the link to
    // nowhere points into a folder that does not exist, and the link to itself never resolves.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(storeFile); }},
        {"a device", [&] { fs::create_symlink("/dev/zero", storeFile); }},
        {"a link to nowhere", [&] { fs::create_symlink(folder + "/nowhere/" + SqliteStore::kFileName, storeFile); }},
        {"a link to itself", [&] { fs::create_symlink(storeFile, storeFile); }},
    };
    for (const auto& [name, make] : cases) {
        logged.clear();
        fs::remove_all(folder);
        fs::create_directories(folder);
        make();
        SaveCoins(5);
        EXPECT_THAT(logged, ElementsAre(HasSubstr("kept as " + storeFile + ".damaged"))) << name;
        EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", 5}})) << name;
        // exists() on the path alone would follow the link and deny a dangling one, hence
        // symlink_status.
        EXPECT_TRUE(fs::exists(fs::symlink_status(storeFile + ".damaged"))) << name;
    }
}

// The pages of a store's file: their number from 1, and the byte that tells a page of the table's rows (10).
struct Pages {
    // SQLite stores the page size as two bytes, high byte first, at offset 16: 0x10 0x00 is 4096.
    // The casts keep bytes from 0x80 up from turning negative. The size is read from the member,
    // so bytes must be declared before it.
    explicit Pages(std::string file) : bytes(std::move(file)), size(uint8_t(bytes[16]) << 8 | uint8_t(bytes[17])) {}

    size_t Count() const { return bytes.size() / size; }
    // With pages of 4096 bytes, page 3 starts at 8192. The view points into bytes and ends with
    // any change that reallocates them.
    std::string_view Page(size_t number) const { return std::string_view(bytes).substr((number - 1) * size, size); }
    // On page 1 the 100-byte file header comes before the page's own header. Type 10 is a leaf of
    // an index tree, the form in which SQLite keeps a table without row ids.
    bool IsLeaf(size_t number) const { return Page(number)[number == 1 ? 100 : 0] == 10; }
    int Cells(size_t number) const
    {
        const std::string_view header = Page(number).substr(number == 1 ? 100 : 0);
        // The number of rows on the page, in two bytes with the high one first, at offset 3 of the
        // page header.
        return uint8_t(header[3]) << 8 | uint8_t(header[4]);
    }
    void Damage(size_t number, size_t at, size_t length)
    {
        // The mask changes with the position, 0x5a for the first byte and 0x5b for the next, so
        // the damage is no uniform fill. It wraps to 0 once in 256 bytes and leaves that byte as
        // it was.
        for (size_t byte = 0; byte < length; ++byte)
            bytes[(number - 1) * size + at + byte] ^= char(0x5a + byte);
    }

    std::string bytes;
    size_t size;
};

TEST_F(DiskTest, OfADamagedStoreEveryKeyThatStillReadsIsKept)
{
    DeviceStore::Values values;
    for (int key = 0; key < 300; ++key)
        values.emplace(fmt::format("Key-{:03}", key), fmt::format("a value of some length, number {}", key));
    // Too long for one page, so SQLite spreads it over a chain of overflow pages.
    values.emplace("Long", std::string(20000, 'W'));
    {
        SqliteStore store(folder);
        for (const auto& [key, value] : values)
            store.Set(key, value);
        ASSERT_TRUE(store.Save());
    }
    const Pages whole(files.Read(storeFile).value());
    std::vector<size_t> leaves;
    size_t overflow = 0;
    // Page 1 is left out, as it holds the table of tables. An overflow page starts with the
    // four-byte number of the next one, so its share of the value begins at offset 4.
    for (size_t number = 2; number <= whole.Count(); ++number) {
        if (whole.IsLeaf(number))
            leaves.push_back(number);
        else if (!overflow && whole.Page(number).substr(4, 64) == std::string(64, 'W'))
            overflow = number;
    }
    ASSERT_GE(leaves.size(), 4u);
    ASSERT_NE(overflow, 0u);

    struct Case {
        std::string name;
        size_t page, at;                    // 512 bytes damaged there, unless the page is 0
        int mostLost;                       // a page's rows, and the row above it that leads to them
        size_t length = std::string::npos;  // where the file is cut off
    };
    // In this kind of tree the inner pages hold rows too, so a lost leaf may cost its own rows and
    // one above it. A leaf of 60 rows would allow 61 of the 301 settings to go. The cut file may
    // lose the long value as well, hence 2 there.
    const size_t lastLeaf = leaves.back();
    const Case cases[] = {
        {"512 bytes amid a page of rows", leaves[1], 1024, whole.Cells(leaves[1]) + 1},
        {"the head of a page of rows", leaves[2], 0, whole.Cells(leaves[2]) + 1},
        {"the first link of a long value", overflow, 0, 1},
        // The first page holds no rows, only the file's header and the table of tables.
        {"the file's header", 1, 0, 0},
        {"the table of tables", 1, whole.size - 512, 0},
        // The last page of rows is cut in half, and what follows it is gone: a long value's links at most.
        {"the end of the file", 0, 0, whole.Cells(lastLeaf) + 2, (lastLeaf - 1) * whole.size + whole.size / 2},
    };
    for (const Case& damage : cases) {
        logged.clear();
        Pages damaged = whole;
        if (damage.page != 0)
            damaged.Damage(damage.page, damage.at, 512);
        // The default length is the largest size_t, so the minimum leaves the file whole unless a
        // case sets a cut.
        damaged.bytes.resize(std::min(damage.length, damaged.bytes.size()));
        files.Write(storeFile, damaged.bytes);
        // Frees the name, so that each case finds its file under .damaged without a number.
        fs::remove(storeFile + ".damaged");

        const DeviceStore::Values kept = Saved();
        // Whatever is kept must be right: at() throws for a key that was never stored, and a
        // garbled value differs.
        for (const auto& [key, value] : kept)
            EXPECT_TRUE(values.at(key) == value) << damage.name << ": " << key;
        EXPECT_LE(kept.size(), values.size()) << damage.name;
        EXPECT_GE(int(kept.size()), int(values.size()) - damage.mostLost) << damage.name;
        EXPECT_THAT(logged,
                    ElementsAre(HasSubstr(fmt::format("The {} settings that still read are kept", kept.size()))))
            << damage.name;
        EXPECT_EQ(files.Read(storeFile + ".damaged"), damaged.bytes) << damage.name;
        EXPECT_FALSE(fs::exists(storeFile + SqliteStore::kSalvagedSuffix)) << damage.name;
    }
}

TEST_F(DiskTest, AStoreThatReadsButWillNotBeWrittenMovesWholeToANewFile)
{
    const DeviceStore::Values values = {{"Coins", 1302}, {"Name", "miner"}};
    {
        SqliteStore store(folder);
        for (const auto& [key, value] : values)
            store.Set(key, value);
        ASSERT_TRUE(store.Save());
    }
    // A format to come, as far as this build knows.
    std::string bytes = files.Read(storeFile).value();
    // Byte 18 of the header is the format version for writing. SQLite reads a file whose version
    // is above 2 but will not write it.
    bytes[18] = 3;
    files.Write(storeFile, bytes);
    {
        SqliteStore store(folder);
        EXPECT_EQ(store.All(), values);
        // No setting was lost, so this does not count as damage.
        EXPECT_FALSE(store.TakeDamageFound());
        store.Set("Coins", 1400);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_THAT(logged,
                ElementsAre(HasSubstr("All of its 2 settings are kept, and the file as " + storeFile + ".damaged")));
    EXPECT_TRUE(files.Read(storeFile + ".damaged") == bytes);
    EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", 1400}, {"Name", "miner"}}));
}

// A kill leaves the last save's pages in the journal beside the file, where they are read whenever they check.
TEST_F(DiskTest, OfADamagedStoreTheJournalsNewerPagesAreRead)
{
    const auto saveAndDie = [this] {
        SqliteStore store(folder);
        store.Set("Coins", 2);
        store.Save();
        std::raise(SIGKILL);
    };
    const auto garbleHeader = [&] {
        std::string bytes = files.Read(storeFile).value();
        // Without SQLite's 16-byte signature the file no longer passes for a database, and the
        // store has to salvage it.
        bytes.replace(0, 16, 16, 'x');
        files.Write(storeFile, bytes);
    };
    const auto garbleJournal = [&] {
        garbleHeader();
        std::string journal = files.Read(storeFile + "-wal").value();
        // Flips one bit in the last page of the journal, whose checksum then fails. That page must
        // be passed over, which brings back the older value 1 instead of 2.
        journal[journal.size() - 100] ^= 1;
        files.Write(storeFile + "-wal", journal);
    };
    const std::pair<std::function<void()>, int> cases[] = {{garbleHeader, 2}, {garbleJournal, 1}};
    for (const auto& [damage, coins] : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        SaveCoins(1);
        EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");
        // The cases prove nothing unless the kill left the journal behind.
        ASSERT_TRUE(fs::exists(storeFile + "-wal"));
        damage();
        EXPECT_EQ(Saved(), (DeviceStore::Values{{"Coins", coins}}));
    }
}

// A copy of a page of rows that the table no longer leads to, as one that a damaged header's list of free pages left
// out, stands below the rows that the table's root leads to.
TEST_F(DiskTest, OfADamagedStoreTheTablesRowsOutrankAStrayOldCopy)
{
    const auto saveAll = [this](char version) {
        DeviceStore::Values values;
        SqliteStore store(folder);
        // The two versions differ in one letter, as in "value a of key 007" and "value b of key
        // 007". With equal lengths the rows fill the pages alike, as the page counts compared
        // below bear out.
        for (int key = 0; key < 300; ++key)
            values.emplace(fmt::format("Key-{:03}", key), fmt::format("value {} of key {:03}", version, key));
        for (const auto& [key, value] : values)
            store.Set(key, value);
        EXPECT_TRUE(store.Save());
        return values;
    };
    saveAll('a');
    const Pages old(files.Read(storeFile).value());
    const DeviceStore::Values values = saveAll('b');
    Pages damaged(files.Read(storeFile).value());
    ASSERT_EQ(damaged.Count(), old.Count());
    size_t leaf = 2;
    while (!old.IsLeaf(leaf))
        ++leaf;
    // The old leaf becomes an extra page at the end, full of valid rows with outdated values. Any
    // of them that won would show as an "a" in the result.
    damaged.bytes += old.Page(leaf);
    damaged.bytes.replace(0, 16, 16, 'x');
    files.Write(storeFile, damaged.bytes);

    EXPECT_EQ(Saved(), values);
}

// Deleted rows linger on the pages that the file lists as free, and must not come back with a salvage.
TEST_F(DiskTest, ASalvageBringsBackNoDeletedSetting)
{
    {
        SqliteStore store(folder);
        for (int key = 0; key < 400; ++key)
            store.Set(fmt::format("Key-{:03}", key), fmt::format("a value of some length, number {}", key));
        ASSERT_TRUE(store.Save());
        for (int key = 0; key < 300; ++key)
            store.Delete(fmt::format("Key-{:03}", key));
        ASSERT_TRUE(store.Save());
    }
    Pages pages(files.Read(storeFile).value());
    // Byte 39 is the low byte of the header's count of free pages. Were it 0, there would be no
    // lingering rows for the salvage to avoid.
    ASSERT_GT(uint8_t(pages.bytes[39]), 0) << "no page was freed";
    // The root, which leads to every page of rows.
    pages.Damage(2, 0, pages.size);
    files.Write(storeFile, pages.bytes);

    const DeviceStore::Values kept = Saved();
    // An empty result would pass the loop below unnoticed. The numbers are padded to three digits,
    // so comparing keys as text follows their order.
    EXPECT_FALSE(kept.empty());
    for (const auto& [key, value] : kept)
        EXPECT_GE(key, "Key-300");
}

// Memory that follows a damaged file's size would let a large one end the game.
TEST_F(DiskTest, ADamagedStoreOfAGibibyteCostsNoMoreMemoryThanASmallOne)
{
    const auto peakGrowthOfLoading = [&](off_t size) {
        files.Write(storeFile, std::string(100, '\x55'));
        // Extends the file without writing to it, so a gibibyte takes hardly any disk space.
        EXPECT_EQ(truncate(storeFile.c_str(), size), 0);
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        // Loading runs in a child process, so that one run's memory does not weigh on the next.
        // The child sends its growth through the pipe and leaves by _exit, without running the
        // fixture's destructor, which would delete the folder.
        if (fork() == 0) {
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
            const int64_t before = ResidentKiB("VmRSS");
            {
                const SqliteStore store(folder);
            }
            const int64_t growth = ResidentKiB("VmHWM") - before;
            _exit(write(pipe[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
        }
        int64_t growth = -1;
        EXPECT_EQ(read(pipe[0], &growth, sizeof growth), ssize_t(sizeof growth));
        close(pipe[0]);
        close(pipe[1]);
        wait(nullptr);
        fs::remove(storeFile + ".damaged");
        return growth;
    };
    const int64_t small = peakGrowthOfLoading(64 << 10);
    const int64_t large = peakGrowthOfLoading(off_t(1) << 30);
    EXPECT_GE(small, 0);
    // The figures are in KiB, so 4 << 10 allows 4 MiB, against a file larger by nearly 1 GiB.
    EXPECT_LT(large - small, 4 << 10) << "KiB";
}

TEST_F(DiskTest, AReplacementReachesTheDiskOnlyOnceItIsKept)
{
    const DeviceStore::Values before = {{"Coins", 1165}, {"Account", "first"}};
    {
        SqliteStore store(folder);
        for (const auto& [key, value] : before)
            store.Set(key, value);
        ASSERT_TRUE(store.Save());

        // From here the store shows an empty set. Save reports success, yet the old values stay on
        // disk until the replacement is kept.
        store.BeginReplacement();
        EXPECT_TRUE(store.All().empty());
        store.Set("Account", "second");
        EXPECT_TRUE(store.Save());
        // Taken before the replacement is abandoned, to show what the disk held while it was still
        // open.
        const DeviceStore::Values onDisk = store.SavedValues();
        store.AbandonReplacement();
        EXPECT_EQ(store.All(), before);
        EXPECT_EQ(onDisk, before);

        store.BeginReplacement();
        store.Set("Account", "second");
        store.KeepReplacement();
        ASSERT_TRUE(store.Save());
    }
    // Coins is gone: a kept replacement takes the place of the old values and is not merged with
    // them.
    EXPECT_EQ(Saved(), (DeviceStore::Values{{"Account", "second"}}));
}

TEST_F(DiskTest, ASecondCopyIsTurnedAway)
{
    // Stays open while the second store is tried, as its hold on the folder is what turns that one
    // away.
    const SqliteStore first(folder);
    EXPECT_THROW(SqliteStore{folder}, std::runtime_error);
}

TEST_F(DiskTest, TheLogStaysWithinItsLimitOverRestarts)
{
    const std::string path = folder + "/game.log";
    // Each line opens the log anew, so the limit must count what is already in the file. The lines
    // come to over 2000 bytes, more than two files of 500 can hold, so the oldest must go.
    for (int line = 0; line < 100; ++line)
        LogFile(path, 500).Write({LogType::Warning, "line " + std::to_string(line), "A/B"});

    EXPECT_THAT(files.List(folder), ElementsAre("game.log", "game.log.old"));
    EXPECT_LE(fs::file_size(path), 500u);
    EXPECT_LE(fs::file_size(path + ".old"), 500u);
    EXPECT_THAT(files.Read(path).value(), testing::EndsWith("Warning: line 99 (A/B)\n"));
}

}  // namespace
}  // namespace engine
