/*
 * Turns a line of a play script into a Step, a function that later acts on the Driver. Each
 * command has a small parser, which reads its arguments at once and returns a step that holds them
 * by value. Mistakes in a line therefore come to light when it is parsed, while failures of the
 * game appear when the step runs. The table kCommands joins names, help and parsers: ParseCommand
 * picks the row, and DescribeCommands prints the same rows.
 */
#include "sim/Commands.h"

#include "engine/core/Strings.h"
#include "sim/Conditions.h"
#include "sim/Driver.h"
#include "sim/Gestures.h"
#include "sim/Monkey.h"
#include "sim/Targets.h"

#include <fmt/format.h>

namespace grumm::sim {
namespace {

Step ParseWait(Words& words)
{
    // The capture reads the argument while the line is being parsed, and only the body waits for
    // the run. The other parsers work in the same way.
    return [seconds = words.Seconds()](Driver& driver) { driver.RunFor(seconds); };
}

Step ParseUntil(Words& words)
{
    // The words are used up as they are read, so the condition has to be taken before the seconds
    // that follow it.
    const Condition condition = ParseCondition(words);
    return [condition, seconds = words.Seconds()](Driver& driver) {
        driver.RunFor(seconds, [&] { return condition(driver).holds; });
        // The condition is asked afresh after the run, and this answer decides whether the step
        // fails.
        Require(condition(driver));
    };
}

Step ParseExpect(Words& words)
{
    return [condition = ParseCondition(words)](Driver& driver) {
        // What a game that has quit left behind can still be looked at.
        if (!driver.HasQuit())
            driver.Start();
        Require(condition(driver));
    };
}

Step ParseTap(Words& words)
{
    // The whole rest of the line is the name. A drag has two names to tell apart, and so reads
    // them word by word.
    return [name = words.Rest()](Driver& driver) {
        driver.Start();
        Tap(driver, PointToPress(name));
    };
}

Step ParseDrag(Words& words)
{
    constexpr int kFrames = 20;
    const std::string from = words.Word();
    return [from, to = words.Word()](Driver& driver) {
        driver.Start();
        // Worked out in a statement of its own, because C++ does not fix the order in which
        // arguments are evaluated. A problem with the start is thus met before one with the end.
        const Vec2 start = PointToPress(from);
        Drag(driver, start, PointOf(to), kFrames);
    };
}

Step ParseSwipe(Words& words)
{
    // Unit vectors, with y pointing upwards.
    static constexpr Named<Vec2> kDirections[] = {
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
    return [direction = words.OneOf(kDirections).value](Driver& driver) { Swipe(driver, direction); };
}

Step ParseKey(Words& words)
{
    struct Chord {
        Key key;
        Key held = Key::Count;  // none
    };
    // The console opens on 0 with the right Alt key held.
    static constexpr Named<Chord> kKeys[] = {{"back", {Key::Escape}},
                                             {"start", {Key::Enter}},
                                             {"left", {Key::Left}},
                                             {"right", {Key::Right}},
                                             {"up", {Key::Up}},
                                             {"down", {Key::Down}},
                                             {"console", {Key::Digit0, Key::RightAlt}}};
    // Count is no real key, so it can stand for a chord with nothing held, which is what a row
    // with a single key gets by default.
    return [chord = words.OneOf(kKeys).value](Driver& driver) {
        if (chord.held == Key::Count)
            return Strike(driver, chord.key);
        // The held key goes down before the strike and up after it, so it is down for the whole of
        // it.
        driver.GetHost().input.Press(chord.held);
        Strike(driver, chord.key);
        driver.GetHost().input.Release(chord.held);
    };
}

Step ParseAutopilot(Words& words)
{
    using enum Autopilot::Style;
    static constexpr Named<Autopilot::Style> kStyles[] = {{"careful", Careful}, {"reckless", Reckless}, {"off", Off}};
    return [style = words.OneOf(kStyles).value](Driver& driver) { driver.GetAutopilot().SetStyle(style); };
}

// A seed of its own sets the player's chance afresh, so that one script can play several seeds.
Step ParseMonkey(Words& words)
{
    const int inputs = words.Count();
    // The second number is read only if the line goes on. Without it the player's chance runs on
    // from where it stands, so a second monkey line need not repeat the first.
    const std::optional<int> seed = words.AtEnd() ? std::nullopt : std::optional(words.Count());
    return [inputs, seed](Driver& driver) {
        // The complement maps different seeds to different large numbers: 1 becomes 2^64 - 2.
        if (seed)
            driver.PlayersRandom().Seed(~uint64_t(*seed));
        Monkey(driver).Play(inputs);
    };
}

Step ParseFocus(Words& words)
{
    return [focused = words.Switch()](Driver& driver) { driver.SetFocus(focused); };
}

Step ParseFrames(Words& words)
{
    constexpr double kLongest = 1;
    std::vector<float> seconds;
    while (!words.AtEnd()) {
        seconds.push_back(float(words.Seconds()));
        // Checked after the conversion to float, so a number too small for a float, which turns
        // into 0, is refused as well.
        if (seconds.back() <= 0 || seconds.back() > kLongest)
            throw ScriptError("a frame lasts more than 0 and at most 1 second");
    }
    // The loop accepts a line with nothing on it, so the empty list has to be caught here.
    if (seconds.empty())
        throw ScriptError("expected the seconds of a frame");
    return [seconds](Driver& driver) { driver.SetFrameSeconds(seconds); };
}

Step ParseNetwork(Words& words)
{
    // Skip takes the word only if it is there, which leaves on and off for Switch.
    if (words.Skip("stalled"))
        return [](Driver& driver) { driver.GetHost().network.SetStalled(true); };
    return [online = words.Switch()](Driver& driver) { driver.SetOnline(online); };
}

Step ParseClock(Words& words)
{
    // Read as a plain number because the shift may be negative, to move the date back.
    return [shift = TimeSpan::FromSeconds(words.Number())](Driver& driver) { driver.GetHost().clock.ShiftDate(shift); };
}

Step ParseRestart(Words&)
{
    // A pointer to a member function serves as a step, with the driver as its object. The unused
    // parameter keeps the signature that the table asks for.
    return &Driver::Restart;
}

Step ParseDevice(Words&)
{
    return &Driver::ChangeDevice;
}

Step ParsePref(Words& words)
{
    const std::string key = words.Word();
    return [key, value = words.TypedValue()](Driver& driver) { driver.GetHost().store->Set(key, value); };
}

Step ParseSet(Words& words)
{
    const std::string key = words.Word();
    // Wraps whichever type the value was read as in a SettingValue, so that all three branches
    // below have one type. The words true and false have to be tried before the general reading.
    const auto widen = [](auto typed) { return SettingValue(std::move(typed)); };
    const SettingValue value = words.Skip("true")    ? SettingValue(true)
                               : words.Skip("false") ? SettingValue(false)
                                                     : std::visit(widen, words.TypedValue());
    return [key, value](Driver& driver) { driver.WriteSetting(key, value); };
}

Step ParseAllowError(Words& words)
{
    return [text = words.Rest()](Driver& driver) { driver.Errors().Allow(text); };
}

Step ParseMeasure(Words&)
{
    return &Driver::BeginMeasuring;
}

Step ParseShot(Words& words)
{
    return [path = words.Rest()](Driver& driver) { driver.Shoot(path); };
}

Step ParseStage(Words& words)
{
    constexpr float kThreeQuarterView = 30;
    const std::string asset = words.Word();
    // The angle may be left out, and is then 30 degrees.
    const float turn = words.AtEnd() ? kThreeQuarterView : float(words.Number());
    return [asset, turn](Driver& driver) { driver.ShowOnStage(asset, turn); };
}

// A row of the table below. A command added there can be parsed and appears in the help without
// further work.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
    Step (*parse)(Words&);
};

// clang-format off
constexpr Command kCommands[] = {
    {"wait",        "SECONDS",            "let game time pass",                                   ParseWait},
    {"until",       "CONDITION SECONDS",  "wait for a condition, and fail after that long",       ParseUntil},
    {"expect",      "CONDITION",          "fail unless it holds now",                             ParseExpect},
    {"tap",         "NAME",               "press an object; fails if it is hidden or covered",    ParseTap},
    {"drag",        "NAME NAME",          "drag from one object to another",                      ParseDrag},
    {"swipe",       "left|right|up|down", "swipe from the middle of the screen",                  ParseSwipe},
    {"key",         "KEY",                "back, start, left, right, up, down or console",        ParseKey},
    {"autopilot",   "STYLE",              "play on, run after run: careful, reckless or off",     ParseAutopilot},
    {"monkey",      "INPUTS [SEED]",      "random taps, drags, keys and changes of focus",        ParseMonkey},
    {"focus",       "on|off",             "without focus time passes, but no frames run",         ParseFocus},
    {"frames",      "SECONDS...",         "the clock's seconds of each frame from now on, in turn", ParseFrames},
    {"network",     "on|off|stalled",     "a stalled network is reachable, but silent",           ParseNetwork},
    {"clock",       "+SECONDS",           "move the date, forwards or back",                      ParseClock},
    {"restart",     "",                   "quit, and start again on the same home",               ParseRestart},
    {"device",      "",                   "quit, and start as a fresh install on another device",  ParseDevice},
    {"set",         "KEY VALUE",          "write a setting of the profile; true and false too",   ParseSet},
    {"pref",        "KEY VALUE",          "write to the device store; a quoted value is a text",  ParsePref},
    {"allow-error", "TEXT",               "from now on, let error lines with this text pass",     ParseAllowError},
    {"measure",     "",                   "begin the report's figures afresh",                    ParseMeasure},
    {"shot",        "FILE",               "draw the next frame into a PNG file",                  ParseShot},
    {"stage",       "ASSET [DEGREES]",    "quit, and show one template alone, from that side",    ParseStage},
};
// clang-format on

}  // namespace

Step ParseCommand(Words& words)
{
    // Stands outside the try because a usage can be added only once the command is known.
    const Command& command = words.OneOf(kCommands);
    try {
        Step step = command.parse(words);
        // Words left over are an error, so "restart now" is refused instead of losing its last
        // word. This also covers the parsers that read nothing.
        words.ExpectEnd();
        return step;
    } catch (const ScriptError& error) {
        // A bare "wait" is reported with "(usage: wait SECONDS)" after the message. Trim removes
        // the space that would end the usage of a command without arguments. Errors thrown later,
        // when the step runs, do not pass through here.
        throw ScriptError(
            fmt::format("{} (usage: {})", error.what(), Trim(fmt::format("{} {}", command.name, command.arguments))));
    }
}

std::string DescribeCommands()
{
    // The widths fit the longest name, of 11 letters, and the longest arguments, of 18. Anything
    // longer would push its help text out of line.
    constexpr std::string_view kRow = "  {:<12}{:<20}{}\n";
    std::string text = "Commands, one a line. The game starts with the first that needs it.\n";
    for (const Command& command : kCommands)
        text += fmt::format(kRow, command.name, command.arguments, command.help);
    // The include line is written by hand, as it has no row in kCommands and ParseCommand does not
    // know it.
    return text + fmt::format(kRow, "include", "FILE NAME=VALUE...",
                              "play a script that lies beside this one, where $NAME stands for VALUE");
}

}  // namespace grumm::sim
