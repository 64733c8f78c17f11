#pragma once

#include "base/SingletonComponent.h"
#include "engine/net/WebRequest.h"

namespace grumm {

// Knows the words that a name must not hold, from a list shipped with the game, a word or phrase a line.
class NaughtyListHelper : public SingletonComponent<NaughtyListHelper> {
    TYPE(NaughtyListHelper, SingletonComponent<NaughtyListHelper>);

public:
    static constexpr std::string_view kFileName = "/NaughtyList.txt";

    // The entry that the whole text, or else one of its words, equals in any case. Throws until the list is loaded.
    std::optional<std::string> CheckForNaughtyWords(std::string_view text) const;
    bool IsOnNaughtyList(std::string_view text) const;
    bool IsLoaded() const { return m_NaughtyList.has_value(); }

private:
    void OnCreated() override;
    Routine Load(std::string url);
    std::optional<std::string> Match(std::string_view word) const;

    std::optional<std::vector<std::string>> m_NaughtyList;
};

}  // namespace grumm
