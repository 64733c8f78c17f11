#include "pack/check/Ranges.h"

#include <fmt/format.h>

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

}  // namespace pack
