/*
 * Command line of the packer: it reads the folders and options, has the class descriptions written
 * unless they are given or refused, and hands everything to pack::Pack. Mistakes go to the error
 * stream and make the exit code 1. A summary is printed only when something was packed or removed,
 * so a run with nothing to do is silent.
 */
#include "pack/Packer.h"
#include "pack/source/SourceError.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; passing it on gives the child the same
// environment.
extern char** environ;

// For the leak checker: the system's font library, which a drawing with text calls on, never frees its configuration.
extern "C" const char* __lsan_default_suppressions()
{
    // The leak checker finds this hook by its exact name, hence the C linkage.
    return "leak:libfontconfig";
}

namespace {

namespace fs = std::filesystem;

// The game's class descriptions, as the grumm-classes beside the packer writes them, in a file beside the data: so that
// a copy of the content packed by hand is checked as the build checks it.
fs::path WriteClasses(const fs::path& program, const fs::path& data)
{
    const fs::path writer = program.parent_path() / "grumm-classes";
    // Appending an empty name first makes "out/data" and "out/data/" alike give
    // "out/data.classes.json"; without it a closing slash would change the result.
    const fs::path file = (data / "").parent_path().string() + ".classes.json";
    if (!fs::exists(writer))
        throw std::runtime_error(fmt::format("cannot find {}, which writes the game's class descriptions: build it, or "
                                             "give --classes FILE",
                                             writer.string()));
    // Made absolute because a bare name such as "data.classes.json" has an empty parent, which
    // cannot be created.
    fs::create_directories(fs::absolute(file).parent_path());
    // The argument list needs writable characters, so both texts are kept in named strings that
    // outlive the call.
    std::string writerText = writer.string(), fileText = file.string();
    char* arguments[] = {writerText.data(), fileText.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    // The order matters: the child is waited for only if it started, and its exit code is read
    // only if it ended by itself rather than by a signal.
    if (posix_spawn(&child, writer.c_str(), nullptr, nullptr, arguments, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} could not write {}", writer.string(), file.string()));
    return file;
}

}  // namespace

// The try spans the whole body, so failures in WriteClasses and Pack alike end in a message and
// exit code 1.
int main(int argc, char** argv)
try {
    std::string content;
    std::string data;
    std::vector<std::string> includeRoots;
    std::string classes;
    bool withoutClasses = false;
    CLI::App app("Turns authored content into the data that the game reads, redoing only what changed. A pack with a "
                 "mistake changes nothing in the data.");
    app.add_option("content", content, "The folder of sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("data", data, "The folder to bring up to date")->required();
    app.add_option("--also-include", includeRoots, "Another folder in which to look for included files");
    CLI::Option* classesOption =
        app.add_option("--classes", classes,
                       "The game's class descriptions, as grumm-classes writes them, to check scenes, templates and "
                       "tables against; by default the grumm-classes beside this program writes them")
            ->check(CLI::ExistingFile);
    app.add_flag("--no-classes", withoutClasses,
                 "Check nothing against the game's classes: for content written for other classes, such as the "
                 "tests' fixtures")
        ->excludes(classesOption);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "grumm-pack: " + std::string(error.what()) + " (see --help)\n";
    });
    // Returns from main by itself on a wrong argument or on --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    // Resolves links and does not depend on how the program was called, so grumm-classes is looked
    // for beside the real file.
    const fs::path program = fs::canonical("/proc/self/exe");
    // With --no-classes the path stays empty and is passed on like that.
    if (classes.empty() && !withoutClasses)
        classes = WriteClasses(program, data);
    const pack::PackReport report =
        pack::Pack({content, data, {includeRoots.begin(), includeRoots.end()}, program, classes});
    for (const std::string& error : report.m_Errors)
        fmt::print(stderr, "{}\n", error);
    if (!report.m_Errors.empty())
        fmt::print(stderr, "{}: {} mistake{}; {} is left as it was\n", content, report.m_Errors.size(),
                   report.m_Errors.size() == 1 ? "" : "s", data);
    else if (report.m_Packed + report.m_Removed > 0)
        fmt::print("{}: {} sources packed, {} stale files removed\n", content, report.m_Packed, report.m_Removed);
    return report.m_Errors.empty() ? 0 : 1;
} catch (const pack::SourceError& error) {
    fmt::print(stderr, "{}\n", error.what());  // which says where, and that it is an error
    return 1;
} catch (const std::exception& error) {
    // These errors name no place in a source, such as a missing grumm-classes, so the program's
    // name goes in front.
    fmt::print(stderr, "grumm-pack: error: {}\n", error.what());
    return 1;
}
