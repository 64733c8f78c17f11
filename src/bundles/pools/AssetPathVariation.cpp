/*
 * Finds, replaces, inserts and removes the variation digit of a template path, all by way of one
 * search.
 */
#include "bundles/pools/AssetPathVariation.h"

#include <cctype>

namespace grumm::TrackSystemHelper {

int GetAssetPathVariationPos(std::string_view path)
{
    // Searches from the end for a digit between two dots, with at least one character before the
    // first dot. "Props/Rock.1.model.json" gives 11.
    for (int digit = static_cast<int>(path.size()) - 2; digit >= 2; --digit) {
        if (path[digit - 1] == '.' && std::isdigit(static_cast<unsigned char>(path[digit])) && path[digit + 1] == '.')
            return digit;
    }
    return -1;
}

std::string SetAssetPathVariation(std::string_view path, int variation)
{
    std::string result(path);
    if (const int digit = GetAssetPathVariationPos(path); digit >= 0)
        return result.replace(digit, 1, std::to_string(variation));
    // Dots in folder names do not count; without a slash, npos + 1 wraps to 0.
    // "Props/Rock.model.json" with 2 becomes "Props/Rock.2.model.json".
    const size_t dot = path.find('.', path.rfind('/') + 1);
    return dot == path.npos ? result : result.insert(dot + 1, std::to_string(variation) + '.');
}

std::string RemoveAssetPathVariation(std::string_view path)
{
    std::string result(path);
    const int digit = GetAssetPathVariationPos(path);
    // The dot before the digit goes too.
    return digit < 0 ? result : result.erase(digit - 1, 2);
}

}  // namespace grumm::TrackSystemHelper
