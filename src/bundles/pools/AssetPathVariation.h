#pragma once

#include <string>
#include <string_view>

// The naming of templates. "Props/Rock.model.json" may have the variations "Props/Rock.1.model.json" and so on,
// numbered without gaps. Only one digit is recognised as a variation.
namespace grumm::TrackSystemHelper {

inline constexpr int kMaxModelVariations = 10;
inline constexpr std::string_view kTemplateExtension = ".json";
inline constexpr std::string_view kModelTemplateExtension = ".model.json";
inline constexpr std::string_view kCollisionTemplateExtension = ".collision.json";

// The index of the variation's digit, or -1.
int GetAssetPathVariationPos(std::string_view path);
// A file name without a dot can take no variation, and comes back as it is.
std::string SetAssetPathVariation(std::string_view path, int variation);
// The base path: the path itself when it has no variation.
std::string RemoveAssetPathVariation(std::string_view path);

}  // namespace grumm::TrackSystemHelper
