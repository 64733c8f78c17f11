/*
 * Loads the word list from the data folder in a routine, then compares names with it. The list
 * stays unset until the whole file is read, so callers should ask IsLoaded before they check a
 * text.
 */
#include "ui/screens/frontend/NaughtyListHelper.h"

#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/Files.h"

namespace grumm {

DESCRIBE(NaughtyListHelper) {}

void NaughtyListHelper::OnCreated()
{
    Super::OnCreated();
    StartRoutine(Load("file://" + Host::Get<Files>().DataFolder() + std::string(kFileName)));
}

Routine NaughtyListHelper::Load(std::string url)
{
    const WebRequest request = WebRequest::Get(std::move(url));
    while (!request.IsDone())
        co_yield Wait::Frame();
    if (!request.Error().empty()) {
        Log::Error("Error reading naughty list: " + request.Error(), this);
        // After a failed read the list stays unset, and each later check throws.
        co_return;
    }
    std::vector<std::string> entries = Split(request.Bytes(), '\n');
    // Lines may end in a carriage return, which would keep an entry from equalling any typed word.
    for (std::string& entry : entries)
        std::erase(entry, '\r');
    m_NaughtyList = std::move(entries);
}

std::optional<std::string> NaughtyListHelper::Match(std::string_view word) const
{
    const auto found =
        std::ranges::find_if(*m_NaughtyList, [&](const std::string& entry) { return EqualsIgnoreCase(entry, word); });
    return found == m_NaughtyList->end() ? std::nullopt : std::optional(*found);
}

std::optional<std::string> NaughtyListHelper::CheckForNaughtyWords(std::string_view text) const
{
    if (!m_NaughtyList)
        throw std::runtime_error("NaughtyList does not exist, something has gone terribly wrong here.");
    const std::string trimmed = Trim(text);
    // A phrase can match only here: the entry "foo bar" catches " Foo Bar ", but not "the foo
    // bar", which is compared below as three single words.
    if (std::optional<std::string> whole = Match(trimmed))
        return whole;
    if (trimmed.find(' ') == std::string::npos)
        return std::nullopt;
    for (const std::string& part : Split(trimmed, ' ')) {
        // Two spaces in a row can leave an empty part, which would equal a blank line of the list.
        if (std::optional<std::string> found = Match(part); found && !found->empty())
            return found;
    }
    return std::nullopt;
}

bool NaughtyListHelper::IsOnNaughtyList(std::string_view text) const
{
    const std::optional<std::string> found = CheckForNaughtyWords(text);
    // An empty text can itself match a blank line, and does not count as a hit.
    return found && !found->empty();
}

}  // namespace grumm
