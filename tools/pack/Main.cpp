#include "pack/Packer.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

// For the leak checker: the system's font library, which a drawing with text calls on, never frees its configuration.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

int main(int argc, char** argv)
try {
    std::string content;
    std::string data;
    std::vector<std::string> includeRoots;
    std::string classes;
    CLI::App app("Turns authored content into the data that the game reads, redoing only what changed.");
    app.add_option("content", content, "The folder of sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("data", data, "The folder to bring up to date")->required();
    app.add_option("--also-include", includeRoots, "Another folder in which to look for included files");
    app.add_option("--classes", classes,
                   "The game's class descriptions, as grumm-classes writes them, to check "
                   "scenes, templates and tables against")
        ->check(CLI::ExistingFile);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "grumm-pack: " + std::string(error.what()) + " (see --help)\n";
    });
    CLI11_PARSE(app, argc, argv);

    const pack::PackReport report = pack::Pack({content,
                                                data,
                                                {includeRoots.begin(), includeRoots.end()},
                                                std::filesystem::canonical("/proc/self/exe"),
                                                classes});
    for (const std::string& error : report.m_Errors)
        fmt::print(stderr, "{}\n", error);
    if (report.m_Packed + report.m_Removed > 0)
        fmt::print("{}: {} sources packed, {} stale files removed\n", content, report.m_Packed, report.m_Removed);
    return report.m_Errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "grumm-pack: error: {}\n", error.what());
    return 1;
}
