/*
 * Runs the grumm-sim program as a child process on a home folder and reads back what the run left
 * behind: exit status, output, log, report and store. Play names the output and the report after
 * the home, so they lie beside it and stay when a test removes the home. The other helpers read
 * those files, and PlayALife takes the number of writes from the report of a run without faults.
 */
#include "Sim.h"

#include "engine/core/Strings.h"
#include "host/headless/HeadlessHost.h"
#include "host/shared/Folders.h"
#include "host/shared/SqliteStore.h"
#include "sim/SavedValues.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

constexpr unsigned kLongestRunSeconds = 120;

}  // namespace

SimTest::SimTest()
{
    // mkdtemp writes the name it picked over the X's, so it needs a buffer that may be changed.
    std::string pattern = fs::temp_directory_path() / "grumm-saves-XXXXXX";
    folder = mkdtemp(pattern.data());
}

SimTest::~SimTest()
{
    fs::remove_all(folder);
}

SimTest::Outcome SimTest::Play(const std::string& script, const fs::path& home, std::vector<std::string> options)
{
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "../bin/grumm-sim";
    const fs::path output = home.string() + ".out";
    std::vector<std::string> words = {program, "--home", home, "--report", home.string() + ".json"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(fs::path(SAVES_SCRIPTS) / script);

    const pid_t child = fork();
    if (child == 0) {
        // A child must not outlive a test that is itself killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        if (!freopen(output.c_str(), "w", stdout) || dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
            _exit(126);
        // A pending alarm survives execv, so the limit holds for the program too: SIGALRM ends it,
        // which Play reports as 128 + 14 = 142.
        alarm(kLongestRunSeconds);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), ReadFile(output)};
}

Json SimTest::Loaded(const fs::path& home)
{
    const HeadlessHost host;
    return DescribeValues(SqliteStore((home / "save").string()).All());
}

std::string SimTest::ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string SimTest::ThrownLines(const fs::path& home)
{
    std::string thrown;
    std::istringstream log(ReadFile(Folders::Under(home).LogFilePath()));
    for (std::string line; std::getline(log, line);) {
        // After the date and the time: "2027-03-01 12:00:00.050 Exception: ..."
        const std::string_view type = line.size() > 24 ? std::string_view(line).substr(24) : "";
        // The advert manager notes a stored list that it cannot read at this level, and waits for the server's.
        const bool isNoted = Contains(type, "failed to de-serialize stored priority cache");
        if ((type.starts_with("Exception: ") || type.starts_with("Assert: ")) && !isNoted)
            thrown += line + "\n";
    }
    return thrown;
}

int64_t SimTest::PlayALife()
{
    const Outcome whole = Play("life.play", Whole());
    EXPECT_EQ(whole.status, 0) << whole.output;
    const std::optional<Json> report = Json::Parse(ReadFile(Whole().string() + ".json"));
    // A report that cannot be parsed counts as 0 writes, which leaves the caller no moments to
    // try.
    return report ? (*report)["writes"].AsInteger() : 0;
}

}  // namespace grumm::sim
