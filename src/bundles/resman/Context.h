#pragma once

#include "Prelude.h"

#include <ranges>

namespace grumm {

// The themes in force, in order: in "Core.Forest" a file of Forest wins over the same one of Core. It is authored as
// that text. It never changes, and copying it allocates nothing.
class Context {
public:
    // No context at all: it has no themes and tests false.
    Context() = default;
    // Empty names are kept. Throws for a name with white space around it.
    explicit Context(std::string_view text);

    explicit operator bool() const { return m_Data != nullptr; }
    static bool IsNullOrEmpty(const Context& context) { return context.Count() == 0; }

    int Count() const { return static_cast<int>(Themes().size()); }
    // Throws std::out_of_range.
    const std::string& operator[](int position) const { return Themes().at(static_cast<size_t>(position)); }
    // The base first.
    const std::vector<std::string>& Themes() const { return Data().themeOrder; }
    // The order of every look-up: the most specific theme first.
    auto SearchOrder() const { return std::views::reverse(Themes()); }

    const std::string& ToString() const { return Data().toString; }
    size_t GetHashCode() const { return Data().toStringHash; }
    static std::string ThemeOrderToString(const std::vector<std::string>& themes);

    bool operator==(const Context& other) const;
    // As ==, but nothing equals a missing context.
    bool Equals(const Context& other) const { return other && *this == other; }

private:
    struct Parts {
        std::vector<std::string> themeOrder;
        std::string toString;
        size_t toStringHash = 0;
    };

    const Parts& Data() const;

    std::shared_ptr<const Parts> m_Data;
};

}  // namespace grumm

template <>
struct engine::FieldTraits<grumm::Context> {
    static void Load(grumm::Context& context, const Json& source, Loader& loader);
    static Json Inspect(const grumm::Context& context);
};

template <>
struct std::hash<grumm::Context> {
    size_t operator()(const grumm::Context& context) const { return context.GetHashCode(); }
};
