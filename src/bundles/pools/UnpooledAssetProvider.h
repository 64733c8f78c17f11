#pragma once

#include "bundles/pools/IThemedAssetProvider.h"

namespace grumm {

// For previews: every take loads and copies, and every return destroys.
class UnpooledAssetProvider final : public IThemedAssetProvider, public IAssetTokenHandler {
public:
    bool TryTakeAsset(std::string_view path, const Context& context, AssetTokenPtr& token) override;
    AssetTokenPtr TakeAsset(std::string_view path, const Context& context) override;
    void Return(AssetToken& token) override { token.Destroy(); }
};

}  // namespace grumm
