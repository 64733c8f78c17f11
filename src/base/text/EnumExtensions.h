#pragma once

#include "Prelude.h"

namespace grumm::EnumExtensions {

// Takes only the exact name of a value, never a number. Otherwise `value` becomes 0.
template <NamedEnum TEnum>
bool TryParse(std::string_view text, TEnum& value)
{
    const auto entries = NamesOf<TEnum>().Entries();
    const auto found = std::ranges::find(entries, text, &EnumNames::Entry::name);
    value = static_cast<TEnum>(found != entries.end() ? found->value : 0);
    return found != entries.end();
}

}  // namespace grumm::EnumExtensions
