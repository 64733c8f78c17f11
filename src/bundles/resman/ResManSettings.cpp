/*
 * Writes a ResManAsset out as one line of text, with each of its theme lists joined by commas.
 */
#include "bundles/resman/ResManSettings.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace grumm {

std::string ResManAsset::ToString() const
{
    return engine::Format("{{prefix: {0} suffix: {1} contains: {2} includeThemes: {3} excludeThemes: {4}}}", prefix,
                          suffix, contains, engine::Join(includeThemes, ", "), engine::Join(excludeThemes, ", "));
}

}  // namespace grumm
