#include "pack/check/Ranges.h"

#include <fmt/format.h>

namespace pack {

std::string OutsideRange(const Node& range, const Node& number, const std::string& what)
{
    if (!range || !number.IsNumber())
        return {};
    const double min = range.Items(2, 2)[0].Number();
    const double max = range.Items(2, 2)[1].Number();
    const double value = number.Number();
    if (value >= min && value <= max)
        return {};
    return fmt::format("{} is {}, but must lie in {} to {}", what, number.Text(), min, max);
}

}  // namespace pack
