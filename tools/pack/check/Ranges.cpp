/*
 * Tells what is wrong with an authored number as a sentence, and leaves it to the caller to refuse
 * it. An empty string means no complaint, which is also the answer for a node that is no number.
 */
#include "pack/check/Ranges.h"

#include <fmt/format.h>

#include <regex>

namespace pack {

std::string OutsideRange(const Node& range, const Node& number, const std::string& what)
{
    if (!range)
        return {};
    return OutsideRange(range.Items(2, 2)[0].Number(), range.Items(2, 2)[1].Number(), number, what);
}

std::string OutsideRange(double min, double max, const Node& number, const std::string& what)
{
    if (!number.IsNumber())
        return {};
    const double value = number.Number();
    if (value >= min && value <= max)
        return {};
    return fmt::format("{} is {}, but must lie in {} to {}", what, number.Text(), min, max);
}

std::string NotWhole(const Node& number, const std::string& what)
{
    const std::string& text = number.Text();
    if (!number.IsNumber() || text.find_first_of(".eE") == text.npos)
        return {};
    // Digits in groups of three are read as thousands: 12.500 matches, and the message proposes
    // 12500. 1.5 does not match and gets the plain message below.
    static const std::regex kGrouped(R"([+-]?\d{1,3}(\.\d{3})+)");
    if (std::regex_match(text, kGrouped)) {
        std::string digits = text;
        std::erase(digits, '.');
        return fmt::format("{}: expected a whole number, not '{}'; write {} without separators", what, text, digits);
    }
    return fmt::format("{}: expected a whole number, not '{}'", what, text);
}

}  // namespace pack
