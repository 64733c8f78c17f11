#pragma once

#include "bundles/pools/AssetToken.h"
#include "bundles/resman/Context.h"

namespace grumm {

// Hands out instances of themed paths. They go back by the token's Return.
class IThemedAssetProvider {
public:
    virtual ~IThemedAssetProvider() = default;

    // Whether the path is known in this context. The token may be null even so: its pool is used up.
    virtual bool TryTakeAsset(std::string_view path, const Context& context, AssetTokenPtr& token) = 0;
    // Logs why when it gives null.
    virtual AssetTokenPtr TakeAsset(std::string_view path, const Context& context) = 0;
};

}  // namespace grumm
