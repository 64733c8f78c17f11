/*
 * Reads a theme index line by line: the file version, the folder hash, the file count, then one
 * file name per line. The helpers take each line off the front of a shared view of the text, so
 * the order of the calls is the file format.
 */
#include "bundles/resman/ThemeData.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <stdexcept>

namespace grumm {

namespace {

std::string_view TakeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(line.size());
    // Steps over one line end: two characters for "\r\n", one for a lone "\r" or "\n", and none at
    // the end of the text.
    text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<size_t>(1, text.size()));
    return line;
}

int TakeNumber(std::string_view& text)
{
    const std::string_view line = TakeLine(text);
    if (const std::optional<int> number = engine::ParseInt(line))
        return *number;
    throw std::invalid_argument(engine::Format("Expected a number in the theme index, not \"{0}\"", line));
}

}  // namespace

void ThemeData::LoadFromString(std::string_view text, bool justLoadHeader)
{
    const int version = TakeNumber(text);
    if (version == 0 || version > kFileVersion)
        throw std::runtime_error(
            engine::Format("Unexpected fileVersion: {0}. Expected {1} or lower", version, kFileVersion));
    resourceFolderHash = TakeLine(text);
    // A header-only load leaves the files as they were.
    if (justLoadHeader)
        return;

    const int count = TakeNumber(text);
    if (count < 0)
        throw std::out_of_range("The theme index has a negative file count");
    files.clear();
    // The count only sizes the reservation. Each name uses up at least one character, so the
    // length of the text caps it: a count of 1000000 before 20 characters reserves 20.
    files.reserve(std::min<size_t>(count, text.size()));
    while (!text.empty())
        files.emplace_back(TakeLine(text));
}

}  // namespace grumm
