/*
 * Registers command-line options that write into the caller's variables, then parses and turns the
 * outcome into an exit status. The Add functions hand CLI11 references, so the LaunchOptions and
 * Display objects must still exist when ParseOptions runs, which is when values are checked and
 * stored. A bad value throws CLI::ValidationError, and ParseOptions reports it as it does other
 * parse errors.
 */
#include "app/Options.h"

#include "engine/core/Strings.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>

namespace grumm {
namespace {

using namespace engine;

constexpr int kBadUsage = 2;
constexpr int kShortestSide = 64;
constexpr int kLongestSide = 8192;

Display ParseSize(const std::string& option, const std::string& text)
{
    const std::vector<std::string> sides = Split(text, 'x');
    const int width = ParseInt(sides.front()).value_or(0);
    const int height = ParseInt(sides.back()).value_or(0);
    // A side that is not an integer became 0 and fails the lower limit. The count is needed for
    // "540" and "540x1x960", whose first and last parts alone would pass.
    if (sides.size() != 2 || std::min(width, height) < kShortestSide || std::max(width, height) > kLongestSide)
        throw CLI::ValidationError(option, fmt::format("expected a size such as 540x960, each side from {} to {}",
                                                       kShortestSide, kLongestSide));
    return {.width = width, .height = height};
}

std::string CleanServerAddress(const std::string& address)
{
    const std::string url = Contains(address, "://") ? address : "http://" + address;
    const std::string clean = TrimEnd(url, "/");
    if (!StartsWithIgnoreCase(clean, "http://") && !StartsWithIgnoreCase(clean, "https://"))
        throw CLI::ValidationError("expected an http or https address");
    return clean;
}

std::string WholePath(const std::string& path)
{
    // weakly_canonical accepts a path that does not exist, which leaves it to the
    // ExistingDirectory check to refuse a missing folder.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path));
}

}  // namespace

void AddLaunchOptions(CLI::App& program, LaunchOptions& options)
{
    program.add_option("--home", options.home, "Keep saves, cache and log under this folder")->option_text("DIR");
    program.add_option("--server", options.settings.serverUrl, "The back end; without one the game is offline")
        ->option_text("URL")
        ->transform(CleanServerAddress);
    program.add_option("--settings", options.settings.settingsFile, "The identifiers and keys of outside services")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    program.add_option("--data", options.data, "Read the packed content from this folder")
        ->option_text("DIR")
        ->transform(WholePath)
        ->check(CLI::ExistingDirectory);
    program.add_flag("--editor", options.settings.isEditor, "Switch on the diagnostics meant for authoring");
}

void AddSizeOption(CLI::App& program, const std::string& name, std::optional<Display>& display, const std::string& help)
{
    // CLI11 keeps this function until parsing, so the name is copied, while the display is the
    // caller's own and stays untouched if the option is not given.
    const auto store = [name, &display](const std::string& text) { display = ParseSize(name, text); };
    program.add_option_function<std::string>(name, store, help)->option_text("WxH");
}

std::optional<int> ParseOptions(CLI::App& program, int argc, const char* const* argv)
{
    try {
        program.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) {
        // A request for help arrives as an exception; exit prints the text and gives the status.
        // Success derives from ParseError, so this handler has to come first.
        return program.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", program.get_name(), error.what());
        return kBadUsage;
    }
}

}  // namespace grumm
