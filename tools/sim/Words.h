#pragma once

#include "Prelude.h"

#include <stdexcept>
#include <string>
#include <variant>

namespace grumm::sim {

// A script cannot be read, or what it expects is not so.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one line of a script from left to right. Blanks part the words, quotes hold them together, and a word that
// begins with "#" ends the line. Whatever is missing or of the wrong kind throws ScriptError.
class Words {
public:
    explicit Words(std::string_view line);

    bool AtEnd() const { return m_Next == m_Words.size(); }
    void ExpectEnd() const;

    // Takes the next word if it is this one.
    bool Skip(std::string_view word);
    std::string Word();
    // All that is left, with one blank between the words.
    std::string Rest();
    double Number();
    // These two are never negative.
    double Seconds();
    int Count();
    // An int or a float where the word reads as one and is not quoted; otherwise a text.
    std::variant<std::string, int, float> TypedValue();
    // "on" or "off".
    bool Switch();

    // The row of a table whose `name` is the next word.
    template <class Table>
    const auto& OneOf(const Table& table)
    {
        const std::string word = Word();
        std::string names;
        for (const auto& row : table) {
            if (row.name == word)
                return row;
            names += " " + std::string(row.name);
        }
        throw ScriptError("\"" + word + "\" is none of:" + names);
    }

private:
    struct Token {
        std::string text;
        bool isQuoted;
    };

    static Token TakeToken(std::string_view& text);

    std::vector<Token> m_Words;
    size_t m_Next = 0;
};

// A row of a table for Words::OneOf.
template <class Value>
struct Named {
    std::string_view name;
    Value value;
};

}  // namespace grumm::sim
