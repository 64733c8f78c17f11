#include "sim/Script.h"

#include "engine/core/Strings.h"
#include "sim/Driver.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>

namespace grumm::sim {
namespace {

constexpr int kMaxIncludeDepth = 16;

struct PlacedError : ScriptError {
    using ScriptError::ScriptError;
};

template <class Action>
void At(const std::string& place, Action action)
{
    try {
        action();
    } catch (const PlacedError&) {
        throw;
    } catch (const std::exception& error) {
        throw PlacedError(place + ": " + error.what());
    }
}

std::string ReadAll(std::istream& stream)
{
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file || std::filesystem::is_directory(path))
        throw ScriptError("cannot read " + path);
    return ReadAll(file);
}

}  // namespace

Script Script::Load(const std::string& path)
{
    return path == "-" ? Script(ReadAll(std::cin), "input") : Script(ReadFile(path), path);
}

Script::Script(std::string_view text, const std::string& path)
{
    Read(text, path, 0);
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

void Script::Read(std::string_view text, const std::string& path, int depth)
{
    int number = 0;
    for (const std::string& line : Split(text, '\n')) {
        const std::string place = fmt::format("{}:{}: {}", path, ++number, TrimmedView(line));
        At(place, [&] { ReadLine(line, place, path, depth); });
    }
}

void Script::ReadLine(std::string_view text, const std::string& place, const std::string& path, int depth)
{
    Words words(text);
    if (words.AtEnd())
        return;
    m_TakesShots |= Words(words).Skip("shot");
    if (!words.Skip("include")) {
        m_Lines.push_back({place, ParseCommand(words)});
        return;
    }
    if (depth == kMaxIncludeDepth)
        throw ScriptError("the includes go round in a circle");
    const std::string included = std::filesystem::path(path).parent_path() / words.Rest();
    Read(ReadFile(included), included, depth + 1);
}

}  // namespace grumm::sim
