/*
 * Cuts a line into words at once and then hands them out from left to right. The constructor calls
 * TakeToken until the text or a comment ends it, and m_Next marks the next word. The typed readers
 * all take theirs through Word, so a word of the wrong kind has already been taken when they
 * throw.
 */
#include "sim/Words.h"

#include "engine/core/Strings.h"

#include <cmath>

namespace grumm::sim {

// Expects a text that begins with a word, and leaves it so by trimming what remains.
Words::Token Words::TakeToken(std::string_view& text)
{
    const bool isQuoted = text.starts_with('"');
    // An unquoted word may run to the end of the line, which min turns into the size. That leaves
    // npos to mean a missing closing quote alone.
    const size_t end = isQuoted ? text.find('"', 1) : std::min(text.find_first_of(kWhiteSpace), text.size());
    if (end == std::string_view::npos)
        throw ScriptError("a quote is not closed");

    const std::string word(isQuoted ? text.substr(1, end - 1) : text.substr(0, end));
    text = TrimmedView(text.substr(isQuoted ? end + 1 : end));
    return {word, isQuoted};
}

Words::Words(std::string_view line)
{
    // "#" is looked for only where a word would begin, so "a#b" stays one word.
    for (line = TrimmedView(line); !line.empty() && !line.starts_with('#');)
        m_Words.push_back(TakeToken(line));
}

void Words::ExpectEnd() const
{
    if (!AtEnd())
        throw ScriptError("\"" + m_Words[m_Next].text + "\" is one word too many");
}

bool Words::Skip(std::string_view word)
{
    if (AtEnd() || m_Words[m_Next].text != word)
        return false;
    ++m_Next;
    return true;
}

std::string Words::Word()
{
    if (AtEnd())
        throw ScriptError("the line ends too soon");
    return m_Words[m_Next++].text;
}

std::string Words::Rest()
{
    // The first word is required, so an empty rest throws.
    std::string text = Word();
    while (!AtEnd())
        text += " " + Word();
    return text;
}

double Words::Number()
{
    const std::string word = Word();
    const std::optional<double> number = ParseDouble(word);
    // Refuses infinity and NaN, which would slip through later comparisons such as the one in
    // Seconds.
    if (!number || !std::isfinite(*number))
        throw ScriptError("\"" + word + "\" is not a number");
    return *number;
}

double Words::Seconds()
{
    const double seconds = Number();
    if (seconds < 0)
        throw ScriptError("a time cannot be negative");
    return seconds;
}

int Words::Count()
{
    const std::string word = Word();
    // A word that is no int becomes -1 and fails together with the negative ones.
    const int count = ParseInt(word).value_or(-1);
    if (count < 0)
        throw ScriptError("\"" + word + "\" is not a count");
    return count;
}

std::variant<std::string, int, float> Words::TypedValue()
{
    const std::string word = Word();
    // Word has moved m_Next on, so the word just taken lies one before it. Quotes keep "5" a text.
    if (m_Words[m_Next - 1].isQuoted)
        return word;
    // Must come before the float, which would take 5 as well.
    if (const std::optional<int> whole = ParseInt(word))
        return *whole;
    if (const std::optional<float> number = ParseFloat(word))
        return *number;
    return word;
}

bool Words::Switch()
{
    static constexpr Named<bool> kPositions[] = {{"on", true}, {"off", false}};
    return OneOf(kPositions).value;
}

}  // namespace grumm::sim
