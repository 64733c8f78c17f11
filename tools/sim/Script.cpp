/*
 * Reads a script into one flat list of steps and then runs them in order. Read takes a text line
 * by line, ReadLine turns a line into a step or hands it to Include, and Include calls Read again,
 * so the steps of an included file land where its include stood. At wraps each line both while it
 * is read and while it runs, so that a failure of either kind bears its place.
 */
#include "sim/Script.h"

#include "engine/core/Strings.h"
#include "sim/Driver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>

namespace grumm::sim {
namespace {

// The outermost script has depth 0, so an include is refused when it stands in a file at depth 16.
constexpr int kMaxIncludeDepth = 16;

// Marks an error that already bears its place, so that the At of each include around it adds no
// second one.
struct PlacedError : ScriptError {
    using ScriptError::ScriptError;
};

template <class Action>
void At(const std::string& place, Action action)
{
    try {
        action();
    } catch (const PlacedError&) {
        // This handler has to come first: a PlacedError is a std::exception too, and the next one
        // would put the include's place before the line that failed.
        throw;
    } catch (const std::exception& error) {
        throw PlacedError(place + ": " + error.what());
    }
}

std::string ReadAll(std::istream& stream)
{
    return {std::istreambuf_iterator<char>(stream), {}};
}

bool IsNameCharacter(char c)
{
    // The cast is needed because isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The line with each `$NAME` before its comment replaced by its value.
std::string WithValues(std::string_view line, const ScriptValues& values)
{
    std::string text;
    bool isQuoted = false;
    for (size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        // Only a "#" at the start or after a blank, outside quotes, begins the comment. The rest
        // is copied as it is, so a `$NAME` in a comment needs no value.
        if (!isQuoted && c == '#' && (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1])))) {
            text += line.substr(at);
            break;
        }
        isQuoted ^= c == '"';
        size_t end = at + 1;
        while (c == '$' && end < line.size() && IsNameCharacter(line[end]))
            ++end;
        // No name follows, so the character stands for itself, a lone `$` included.
        if (end == at + 1) {
            text += c;
            continue;
        }
        const std::string_view name = line.substr(at + 1, end - at - 1);
        const auto value = values.find(name);
        if (value == values.end())
            throw ScriptError(fmt::format("${} has no value here", name));
        text += value->second;
        // The loop's own step then moves on to `end`. The value put in is not searched again, so a
        // `$` within it stays.
        at = end - 1;
    }
    return text;
}

// How a file played with values is named in a failure: "_try(jump=0.25 slam=1.5)".
std::string Label(const std::string& path, const ScriptValues& values)
{
    std::string named;
    for (const auto& [name, value] : values)
        named += fmt::format("{}{}={}", named.empty() ? "" : " ", name, value);
    return named.empty() ? path : fmt::format("{}({})", path, named);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    // Some systems open a directory as if it were a file, so that is asked separately.
    if (!file || std::filesystem::is_directory(path))
        throw ScriptError("cannot read " + path);
    return ReadAll(file);
}

}  // namespace

Script Script::Load(const std::string& path)
{
    // The path "input" has no parent, so the includes of a script from the standard input are
    // sought from the working directory.
    return path == "-" ? Script(ReadAll(std::cin), "input") : Script(ReadFile(path), path);
}

Script::Script(std::string_view text, const std::string& path)
{
    Read(text, path, 0, {});
    // Added here and not in Read, or each included file would finish the game at its own end.
    m_Lines.push_back({path + ": at the end", &Driver::Finish});
}

void Script::Run(Driver& driver) const
{
    for (const Line& line : m_Lines) {
        At(line.place, [&] {
            line.step(driver);
            driver.FailOnErrors();
        });
    }
}

void Script::Read(std::string_view text, const std::string& path, int depth, const ScriptValues& values)
{
    const std::string label = Label(path, values);
    int number = 0;
    for (const std::string& written : Split(text, '\n')) {
        const std::string place = fmt::format("{}:{}: {}", label, ++number, TrimmedView(written));
        // The values are put in within At, so that a name without a value is reported with its
        // line too.
        At(place, [&] { ReadLine(WithValues(written, values), place, path, depth); });
    }
}

void Script::ReadLine(std::string_view text, const std::string& place, const std::string& path, int depth)
{
    Words words(text);
    if (words.AtEnd())
        return;
    // Asked of a copy, because Skip takes the word and ParseCommand still needs it. Included files
    // set the same flag.
    m_TakesShots |= Words(words).Skip("shot");
    if (words.Skip("include"))
        Include(words, path, depth);
    else
        m_Lines.push_back({place, ParseCommand(words)});
}

void Script::Include(Words& words, const std::string& path, int depth)
{
    if (depth == kMaxIncludeDepth)
        throw ScriptError("the includes go round in a circle");
    const std::string included = std::filesystem::path(path).parent_path() / words.Word();
    ScriptValues values;
    while (!words.AtEnd()) {
        const std::string pair = words.Word();
        // Parted at the first "=", so "a=b=c" gives `a` the value "b=c", and "a=" an empty one. A
        // value with blanks needs quotes around the whole pair, since a quote counts only at the
        // start of a word.
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        if (equals == std::string::npos || name.empty() || !std::ranges::all_of(name, IsNameCharacter))
            throw ScriptError(fmt::format("\"{}\" is not NAME=VALUE", pair));
        values[name] = pair.substr(equals + 1);
    }
    Read(ReadFile(included), included, depth + 1, values);
}

}  // namespace grumm::sim
