/*
 * Reads the options, loads the script, plays it on one driver and writes the report. A ScriptError
 * ends the play but not the program: the report is still written, and the exit status is 1. Other
 * exceptions leave through main's own handler, which prints them and returns 1 without a report.
 */
#include "sim/Conditions.h"
#include "sim/Driver.h"
#include "sim/Script.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fstream>

using namespace grumm;
using namespace grumm::sim;

namespace {

// The patterns run from the shortest to the longest, and the first that fits the text is taken. A
// date without a time of day is read in UTC like the others.
DateTime ParseDate(const std::string& text)
{
    for (const char* pattern : {"yyyy-MM-dd", "yyyy-MM-dd'T'HH:mm", "yyyy-MM-dd'T'HH:mm:ss"})
        if (const std::optional<DateTime> date = DateTime::ParseExact(text, pattern, DateTime::Kind::Utc))
            return *date;
    throw CLI::ValidationError("--date", "expected a date such as 2027-03-01 or 2027-03-01T12:00");
}

void AddDriverOptions(CLI::App& program, DriverOptions& options)
{
    // Holds the options by reference, as the options added below do, so they must live until the
    // command line has been parsed.
    const auto setDate = [&options](const std::string& text) { options.date = ParseDate(text); };
    AddLaunchOptions(program, options.launch);
    program.add_option("--seed", options.seed, "One seed and one script give one result")->option_text("N");
    program.add_option_function<std::string>("--date", setDate, "Where the clock starts, in UTC")->option_text("DATE");
    AddSizeOption(program, "--render", options.render, "Draw every frame, at this size");
    program
        .add_option("--processors", options.processors, "The device's processors, by which the game sets its quality")
        ->option_text("N")
        ->check(CLI::PositiveNumber);
    program.add_flag("--verbose", options.echoesLog, "Print the game's log");
    program.add_option("--fail-write", options.failingWrite, "The disk refuses this write, counted from 1, as if full")
        ->option_text("N");
    program.add_option("--kill-at-write", options.killingWrite, "The game is killed just before this write")
        ->option_text("N");
    program
        .add_option("--last-words", options.lastWordsPath,
                    "Where a kill leaves the values of the last save, and of one under way, as JSON")
        ->option_text("FILE");
}

void WriteReport(const Json& report, const std::string& path)
{
    // An empty path, the default, writes nothing. std::endl flushes the file before the stream is
    // tested, so a failure that shows only on flushing, such as a full disk, is noticed too.
    if (path == "-")
        fmt::print("{}\n", report.Dump(2));
    else if (!path.empty() && !(std::ofstream(path) << report.Dump(2) << std::endl))
        throw std::runtime_error("cannot write " + path);
}

// A script that fails still gets its report.
bool Play(const Script& script, Driver& driver)
{
    try {
        script.Run(driver);
        return true;
    } catch (const ScriptError& error) {
        TellPlayer(error.what());
        // A report that is already there was taken by an earlier Finish, and it is kept. Otherwise
        // it is taken now, while the game still stands as the failure left it.
        if (driver.Report().IsNull())
            driver.Finish();
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
try {
    DriverOptions options;
    std::string scriptPath, reportPath;
    CLI::App program("Plays Grumm by a script, without a window, as fast as it can go.", "grumm-sim");
    program.add_option("script", scriptPath, "The script; - reads the standard input")->required();
    AddDriverOptions(program, options);
    program.add_option("--report", reportPath, "Write the figures of the run as JSON; - prints them")
        ->option_text("FILE");
    // The help text has to be in place before ParseOptions, which handles --help.
    program.footer(DescribeCommands() + "\n" + DescribeConditions());
    if (const std::optional<int> status = ParseOptions(program, argc, argv))
        return *status;

    const Script script = Script::Load(scriptPath);
    // Must be set before the driver is made, since its constructor decides then whether to open a
    // surface to draw on.
    options.takesShots = script.TakesShots();
    Driver driver(options);
    const bool passed = Play(script, driver);
    WriteReport(driver.Report(), reportPath);
    return passed ? 0 : 1;
} catch (const std::exception& error) {
    TellPlayer(error.what());
    return 1;
}
