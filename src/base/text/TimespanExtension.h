#pragma once

#include "Prelude.h"
#include "engine/core/DateTime.h"

#include <string>
#include <string_view>

namespace grumm {

// Texts in the player's language, by the name of their id. The localisation manager is one.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    virtual std::string LocalisedText(std::string_view id) = 0;
};

namespace TimespanExtension {

// Where the words for days come from. While there is no live source, a text that needs them is empty.
void SetTextSource(Ref<ITextSource> source);

// A countdown: "26:05:09", or from one day up "2 Days", rounded up.
std::string ToReadableString(TimeSpan span, bool shortenToDays = true, bool clampNegative = true);
// The text of the singular id from 1 up to 2, else that of the plural one, with the value for its {0}.
std::string FormatNumber(std::string_view singularId, std::string_view pluralId, double value);
// In whole years.
std::string ToReadableAgeString(TimeSpan span);

}  // namespace TimespanExtension

}  // namespace grumm
