/*
 * Owns the adopted assets in one list, where each knows its own index, so that one can be removed
 * without a search.
 */
#include "engine/core/Asset.h"

#include "engine/core/Describe.h"
#include "engine/core/Static.h"

namespace engine {

namespace {
Static<std::vector<std::unique_ptr<Asset>>> s_Assets;
}

DESCRIBE(Asset) {}

Asset& Asset::Adopt(std::unique_ptr<Asset> asset)
{
    asset->m_AssetIndex = s_Assets->size();
    return *s_Assets->emplace_back(std::move(asset));
}

std::vector<Asset*> Asset::All()
{
    std::vector<Asset*> assets(s_Assets->size());
    std::ranges::transform(*s_Assets, assets.begin(), &std::unique_ptr<Asset>::get);
    return assets;
}

void Asset::EndLife()
{
    Expire();
    auto& assets = *s_Assets;
    // The last asset takes the place of the one that goes, so its index must be set before the
    // swap. With five assets, ending number 1 moves number 4 there. If the last one goes, it swaps
    // with itself.
    assets.back()->m_AssetIndex = m_AssetIndex;
    std::swap(assets[m_AssetIndex], assets.back());
    Bury(std::move(assets.back()));
    assets.pop_back();
}

Ref<Asset> CopyAsset(const Asset& original)
{
    RefMapper keepReferences;
    Record* copied = detail::CopyRecord(original, keepReferences).release();
    Asset& copy = Asset::Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(copied)));
    copy.SetName(original.Name() + "(Clone)");
    return copy;
}

}  // namespace engine
