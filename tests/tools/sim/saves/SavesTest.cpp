#include "Sim.h"
#include "host/shared/Folders.h"
#include "support/StandInServer.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <numeric>
#include <random>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

using testing::HasSubstr;

// How many moments of the life a test tries: a few, for the sake of the sanitizers' build, unless SAVES_MOMENTS
// asks for more. SAVES_MOMENTS=200 is the full ordeal.
size_t Moments(size_t fallback)
{
    const char* text = std::getenv("SAVES_MOMENTS");
    return text ? size_t(std::atoi(text)) : fallback;
}

// The moments to try, of those from 1 to `count`: spread at random, the same ones each time.
std::vector<int64_t> PickMoments(int64_t count, size_t fallback)
{
    std::vector<int64_t> all(static_cast<size_t>(count));
    std::iota(all.begin(), all.end(), 1);
    std::mt19937_64 random(23);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(std::min(all.size(), Moments(fallback)));
    std::ranges::sort(all);
    return all;
}

// The log's line about a write that failed: to the store, or to the cache of downloads.
auto TellsOfAFailedWrite()
{
    return testing::AnyOf(HasSubstr("Your progress cannot be saved"), HasSubstr("Cannot keep the bundle"));
}

// A player's first days, killed or failed by the disk at one write in turn.
struct SavesTest : SimTest {
    // The home holds what the last finished save held, or what the one under way held, whole.
    void ExpectSaved(const fs::path& home, const std::string& where)
    {
        const std::optional<Json> words = Json::Parse(ReadFile(home.string() + ".words"));
        ASSERT_TRUE(words) << where << ": the driver left no last words";
        const Json loaded = Loaded(home);
        const bool isSaved = loaded == (*words)["saved"];
        const bool isSaving = (*words)["in_store"].AsBool() && loaded == (*words)["saving"];
        EXPECT_TRUE(isSaved || isSaving) << where << ": the save holds\n"
                                         << loaded.Dump(1) << "\nbut the last one held\n"
                                         << (*words)["saved"].Dump(1);
    }

    void ExpectStartsAgain(const fs::path& home, const std::string& where, std::vector<std::string> options = {})
    {
        const Outcome after = Play("after.play", home, options);
        EXPECT_EQ(after.status, 0) << where << ": the next start failed\n" << after.output;
    }

    // Against a server of its own, which is gone afterwards.
    int64_t WritesOfAnOnlineLife()
    {
        const StandInServer server;
        const Outcome whole = Play("online-life.play", Whole(), {"--server", server.Url()});
        EXPECT_EQ(whole.status, 0) << whole.output;
        const std::optional<Json> report = Json::Parse(ReadFile(Whole().string() + ".json"));
        fs::remove_all(Whole());
        return report ? (*report)["writes"].AsInteger() : 0;
    }

    // Plays a life until the write of this number, and kills it there.
    void PlayUntilKilled(const fs::path& home, int64_t moment, std::vector<std::string> options,
                         const std::string& where, const std::string& life = "life.play")
    {
        const std::vector<std::string> online = options.size() && options[0] == "--server"
                                                    ? std::vector(options.begin(), options.begin() + 2)
                                                    : std::vector<std::string>();
        options.insert(options.end(),
                       {"--kill-at-write", std::to_string(moment), "--last-words", home.string() + ".words"});
        const Outcome killed = Play(life, home, options);
        ASSERT_EQ(killed.status, 128 + SIGKILL) << where << "\n" << killed.output;
        ExpectSaved(home, where);
        ExpectStartsAgain(home, where, online);
    }
};

TEST_F(SavesTest, AKillAtAnyMomentKeepsWhatHadBeenSaved)
{
    for (const int64_t moment : PickMoments(PlayALife(), 6)) {
        const fs::path home = folder / fmt::format("kill-{}", moment);
        PlayUntilKilled(home, moment, {}, fmt::format("killed before write {}", moment));
        fs::remove_all(home);
    }
}

TEST_F(SavesTest, AKillWhileOnlineKeepsWhatHadBeenSaved)
{
    for (const int64_t moment : PickMoments(WritesOfAnOnlineLife(), 3)) {
        // The account is new to each server.
        const StandInServer server;
        const fs::path home = folder / fmt::format("online-kill-{}", moment);
        PlayUntilKilled(home, moment, {"--server", server.Url()}, fmt::format("killed online before write {}", moment),
                        "online-life.play");
        fs::remove_all(home);
    }
}

TEST_F(SavesTest, AFailedWriteIsToldOfAndCostsNothingSaved)
{
    const std::vector<int64_t> moments = PickMoments(PlayALife(), 3);
    const std::string whole = Loaded(Whole()).Dump(1);
    for (const int64_t moment : moments) {
        const fs::path home = folder / fmt::format("fail-{}", moment);
        const std::string where = fmt::format("write {} failed", moment);

        // The game goes on, and the next save makes up for it.
        const Outcome failed = Play("life.play", home, {"--fail-write", std::to_string(moment)});
        EXPECT_EQ(failed.status, 0) << where << "\n" << failed.output;
        EXPECT_THAT(ReadFile(Folders::Under(home).LogFilePath()), TellsOfAFailedWrite()) << where;
        EXPECT_EQ(Loaded(home).Dump(1), whole) << where;
        fs::remove_all(home);

        // A kill just after the failure finds the save from before it.
        PlayUntilKilled(home, moment + 1, {"--fail-write", std::to_string(moment)}, where);
        fs::remove_all(home);
    }
}

TEST_F(SavesTest, AFailedWriteWhileOnlineCostsNothingSaved)
{
    for (const int64_t moment : PickMoments(WritesOfAnOnlineLife(), 2)) {
        const fs::path home = folder / fmt::format("online-fail-{}", moment);
        const std::string where = fmt::format("write {} failed online", moment);
        {
            const StandInServer server;
            const Outcome failed =
                Play("online-life.play", home, {"--server", server.Url(), "--fail-write", std::to_string(moment)});
            EXPECT_EQ(failed.status, 0) << where << "\n" << failed.output;
            EXPECT_THAT(ReadFile(Folders::Under(home).LogFilePath()), TellsOfAFailedWrite()) << where;
            fs::remove_all(home);
        }
        const StandInServer server;
        PlayUntilKilled(home, moment + 1, {"--server", server.Url(), "--fail-write", std::to_string(moment)}, where,
                        "online-life.play");
        fs::remove_all(home);
    }
}

}  // namespace
}  // namespace grumm::sim
