/*
 * Turns dotted text into an immutable, shared list of themes, with its joined text and hash worked
 * out once so that copies and comparisons stay cheap. Loading and inspecting a field map JSON null
 * to the missing context and back.
 */
#include "bundles/resman/Context.h"

#include "engine/core/Strings.h"

namespace grumm {

Context::Context(std::string_view text)
{
    Parts parts{.themeOrder = Split(text, '.')};
    // This also checks the names, so a bad one throws before m_Data is set.
    parts.toString = ThemeOrderToString(parts.themeOrder);
    parts.toStringHash = std::hash<std::string>{}(parts.toString);
    m_Data = std::make_shared<const Parts>(std::move(parts));
}

std::string Context::ThemeOrderToString(const std::vector<std::string>& themes)
{
    if (std::ranges::any_of(themes, [](const std::string& theme) { return TrimmedView(theme) != theme; }))
        throw std::invalid_argument("leading or trailing Whitespace found in theme name - this is likely to be a "
                                    "mistake and will break comparisons between Context objects");
    return Join(themes, ".");
}

bool Context::operator==(const Context& other) const
{
    // Copies share their data and match at once, as do two missing contexts. Otherwise both must
    // exist; the hash rejects most mismatches cheaply, and the text decides.
    return m_Data == other.m_Data ||
           (*this && other && GetHashCode() == other.GetHashCode() && ToString() == other.ToString());
}

const Context::Parts& Context::Data() const
{
    // Stands in for a missing context, so the accessors need no null test: no themes, empty text,
    // hash 0.
    static const Parts kNone;
    return m_Data ? *m_Data : kNone;
}

}  // namespace grumm

namespace engine {

void FieldTraits<grumm::Context>::Load(grumm::Context& context, const Json& source, Loader&)
{
    context = source.IsNull() ? grumm::Context() : grumm::Context(source.AsString());
}

Json FieldTraits<grumm::Context>::Inspect(const grumm::Context& context)
{
    return context ? Json(context.ToString()) : Json();
}

}  // namespace engine
