/*
 * Holds texts to their rules: RequireUtf8 walks a source one byte sequence at a time, and
 * CheckTranslation compares a language's table with English's, id by id. The first breach throws a
 * SourceError at its place, except that missing ids are gathered into one error. Placeholders are
 * compared as multisets of their exact spelling, so a translation may reorder them but not drop,
 * repeat or respell one.
 */
#include "pack/check/Texts.h"

#include "pack/check/Classes.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <set>

namespace pack {
namespace {

// The length of the UTF-8 sequence at `at`, or 0 when there is none: overlong forms, surrogates and code points past
// U+10FFFF are none.
size_t SequenceAt(std::string_view text, size_t at)
{
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short by the end
    // of the text fails in the loop below.
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    // A stray continuation byte, c0, c1 and everything from f5 up begin no sequence and get 0.
    const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                          : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
    }
    // Four leads narrow the range of the second byte. For example, ed a0 80 would be the surrogate
    // U+D800; a0 is above 9f, so it is refused.
    const unsigned second = byte(at + 1);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
        (lead == 0xf4 && second > 0x8f))
        return 0;
    return length;
}

// The game cannot format a text with a brace that begins or ends no placeholder, as "{0 coins": it would throw where
// the text is shown. A doubled brace is passed over.
void RequireWholePlaceholders(const Node& text)
{
    // The order of the alternatives matters: doubled braces and whole placeholders are tried
    // first, so a brace matches alone only when it belongs to neither. Hence a match of length 1
    // is the error.
    static const std::regex kBrace(R"(\{\{|\}\}|\{\d+(:[^{}]*)?\}|[{}])");
    const std::string value = text.Text();
    for (auto match = std::sregex_iterator(value.begin(), value.end(), kBrace); match != std::sregex_iterator();
         ++match) {
        if (match->length() != 1)
            continue;
        const auto before = value.begin() + match->position();
        // Counts characters by leaving out continuation bytes: in "é{0" the brace is the third
        // byte but stands at column 2.
        const long column = 1 + std::count_if(value.begin(), before, [](char c) { return (c & 0xc0) != 0x80; });
        throw SourceError(text.Where(),
                          fmt::format("{}: the '{}' at column {} of this text {} no placeholder such "
                                      "as {{0}}: mend the placeholder, or leave the brace out",
                                      text.Key(), match->str(), column, match->str() == "{" ? "begins" : "ends"));
    }
}

std::string Listed(const std::multiset<std::string>& placeholders)
{
    if (placeholders.empty())
        return "no placeholders";
    std::string text = "the placeholders";
    for (const std::string& placeholder : placeholders)
        text += " " + placeholder;
    return text;
}

std::string Where(const Node& node)
{
    const Place& place = node.Where();
    return place.m_File ? place.Text() : "?";
}

}  // namespace

std::multiset<std::string> Placeholders(const std::string& text)
{
    // The format belongs to the match, so {0} and {0:N0} differ, and so do [ff8800] and [FF8800].
    static const std::regex kPlaceholder(R"(\{\d+(:[^}]*)?\}|#|\[[0-9a-fA-F]{6}([0-9a-fA-F]{2})?\]|\[-\])");
    std::multiset<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); match != std::sregex_iterator();
         ++match)
        found.insert(match->str());
    return found;
}

void RequireUtf8(std::string_view text, const std::string& file)
{
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceAt(text, at);
        if (length == 0) {
            // The line starts after the last newline before `at`, or at 0 on the first line. The
            // column counts bytes here, not characters.
            const size_t lineStart = text.rfind('\n', at) == text.npos ? 0 : text.rfind('\n', at) + 1;
            const int line = 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
            throw SourceError(Place::In(file, line),
                              fmt::format("this line is not UTF-8: the byte {:#04x} at column {} begins no character "
                                          "of it; save the file as UTF-8",
                                          static_cast<unsigned char>(text[at]), at - lineStart + 1));
        }
        at += length;
    }
}

bool IsLanguageTable(const std::string& name)
{
    // The whole name must match: "de" and "pt_br" do, "pt_BR" does not. "en" matches as well.
    static const std::regex kCode("[a-z]{2}(_[a-z]{2})?");
    return std::regex_match(name, kCode);
}

void CheckTranslation(Job& job, const Document& table)
{
    const Node english = LoadIncluded(job, Node::Scalar("en", false, job.Where()));
    const Node& texts = table.m_Body;
    if (!texts.IsMap())
        throw SourceError(job.Where(), "a language's table is a map of texts by their ids");
    std::vector<std::string> ids;
    for (const Node& text : english.Entries())
        ids.push_back(text.Key());

    for (const Node& text : texts.Entries()) {
        const Node* original = english.Find(text.Key());
        if (!original)
            throw SourceError(text.KeyWhere(), "English has no text '" + text.Key() + "', so this one is never shown" +
                                                   Suggest(text.Key(), ids));
        if (!text.IsScalar())
            throw SourceError(text.Where(), text.Key() + ": expected a text, as English has");
        // English is checked first, so that a broken brace there is reported at English's text and
        // not as a difference in the translation.
        RequireWholePlaceholders(*original);
        RequireWholePlaceholders(text);
        const std::multiset<std::string> own = Placeholders(text.Text());
        const std::multiset<std::string> wanted = Placeholders(original->Text());
        if (own != wanted)
            throw SourceError(text.Where(),
                              fmt::format("{}: this text has {}, but English's ({}) has {}: a translation "
                                          "keeps English's placeholders",
                                          text.Key(), Listed(own), Where(*original), Listed(wanted)));
    }

    // By now each id in the table is known to be English's, so what can still differ is ids that
    // the table lacks. They are collected so that one run names them all.
    std::vector<std::string> missing;
    for (const Node& text : english.Entries()) {
        if (!texts.Find(text.Key()))
            missing.push_back(fmt::format("'{}' ({})", text.Key(), Where(text)));
    }
    if (missing.empty())
        return;
    std::string listed;
    for (const std::string& id : missing)
        listed += (listed.empty() ? "" : ", ") + id;
    // A missing text has no line in this table, so the error stands at the job's place, and the
    // list gives English's places.
    throw SourceError(job.Where(), fmt::format("{} lacks {} of English's texts, which a player would see as \"MISSING "
                                               "TEXT\": {}; give each a translation",
                                               table.m_Name, missing.size(), listed));
}

}  // namespace pack
