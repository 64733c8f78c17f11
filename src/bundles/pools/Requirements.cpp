/*
 * Counts required instances, with asset paths reduced to their base path and component types
 * checked in debug mode.
 */
#include "bundles/pools/Requirements.h"

#include "base/DebugUtil.h"
#include "bundles/pools/AssetPathVariation.h"

namespace grumm {

void AssetRequirementDictionary::Add(std::string_view path, int count)
{
    if (path.empty())
        return;
    // An empty entry means that the base path is not worked out yet; later calls with the same
    // path reuse it.
    std::string& basePath = m_AssetVariationMap[path];
    if (basePath.empty())
        basePath = TrackSystemHelper::RemoveAssetPathVariation(path);
    RequirementDictionary::Add(basePath, count);
}

void AssetRequirementDictionary::Clear()
{
    RequirementDictionary::Clear();
    m_AssetVariationMap.clear();
}

void ObjectRequirementDictionary::Add(const Type* type, int count)
{
    // A wrong type is only logged and is still counted below.
    if (DebugUtil::enabled && !type->IsA(Component::StaticType()))
        Log::Error(Format("Objects are required to be components so that we know how to create them in the pools. "
                          "Type:{0}",
                          type->Name()));
    RequirementDictionary::Add(type, count);
}

}  // namespace grumm
