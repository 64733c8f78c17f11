#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares an enum class, in a namespace or a class, whose names can be read both ways:
//     ENUM(Lane, Left = -1, Middle, Right);
// A value is a number, an earlier name, `a << b`, or several of these joined by `|`.
#define ENUM(Name, ...) ENGINE_ENUM(Name, false, #__VA_ARGS__, __VA_ARGS__)

// As ENUM, for bits. They combine with | & ~, are tested with HasAny and HasAll, and print joined by ", ".
#define FLAGS(Name, ...) ENGINE_ENUM(Name, true, #__VA_ARGS__, __VA_ARGS__)

#define ENGINE_ENUM(Name, isFlags, text, ...)                                                                          \
    enum class Name : int32_t { __VA_ARGS__ };                                                                         \
    static_assert(sizeof(::engine::detail::EnumDefinition<Name, isFlags, text>))

namespace engine {

// The names of one enumeration, in the order of declaration.
class EnumNames {
public:
    struct Entry {
        std::string_view name;
        int32_t value;
    };

    EnumNames(std::string_view declaration, bool isFlags);

    std::span<const Entry> Entries() const { return m_Entries; }
    // A value without a name gives its number.
    std::string Print(int32_t value) const;
    // Takes a name or a number; for flags also several, joined by "," or "|".
    std::optional<int32_t> Parse(std::string_view text) const;

private:
    std::optional<int32_t> ParseTerm(std::string_view text) const;
    std::optional<int32_t> ParseUnion(std::string_view text) const;
    std::string PrintFlags(int32_t value) const;

    std::vector<Entry> m_Entries;
    bool m_IsFlags;
};

namespace detail {

template <size_t N>
struct EnumText {
    constexpr EnumText(const char (&text)[N]) { std::copy_n(text, N, characters); }
    char characters[N];
};

// The tag declares a function that the definition then defines as a friend. That is the one way to attach something to
// an enumeration from inside a class and from inside any namespace alike.
template <class E>
struct EnumTag {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-template-friend"
    friend constexpr auto DefinitionOf(EnumTag);
#pragma GCC diagnostic pop
};

template <class E, bool isFlags, EnumText text>
struct EnumDefinition {
    static constexpr bool kIsFlags = isFlags;
    static constexpr std::string_view kText = text.characters;
    friend constexpr auto DefinitionOf(EnumTag<E>) { return EnumDefinition{}; }
};

}  // namespace detail

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    DefinitionOf(detail::EnumTag<E>{}).kIsFlags;
};

template <class E>
concept FlagsEnum = NamedEnum<E> && decltype(DefinitionOf(detail::EnumTag<E>{}))::kIsFlags;

template <NamedEnum E>
const EnumNames& NamesOf()
{
    using Definition = decltype(DefinitionOf(detail::EnumTag<E>{}));
    static const EnumNames names(Definition::kText, Definition::kIsFlags);
    return names;
}

template <NamedEnum E>
std::string EnumName(E value)
{
    return NamesOf<E>().Print(static_cast<int32_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text)
{
    const std::optional<int32_t> value = NamesOf<E>().Parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const EnumNames::Entry& entry : NamesOf<E>().Entries())
        values.push_back(static_cast<E>(entry.value));
    return values;
}

// clang-format off
template <FlagsEnum E> constexpr E operator|(E a, E b) { return E(int32_t(a) | int32_t(b)); }
template <FlagsEnum E> constexpr E operator&(E a, E b) { return E(int32_t(a) & int32_t(b)); }
template <FlagsEnum E> constexpr E operator~(E a) { return E(~int32_t(a)); }
template <FlagsEnum E> constexpr E& operator|=(E& a, E b) { return a = a | b; }
template <FlagsEnum E> constexpr E& operator&=(E& a, E b) { return a = a & b; }
template <FlagsEnum E> constexpr bool HasAny(E flags, E wanted) { return (flags & wanted) != E{}; }
template <FlagsEnum E> constexpr bool HasAll(E flags, E wanted) { return (flags & wanted) == wanted; }
// clang-format on

}  // namespace engine
