/*
 * Loads an asset through ResMan for each take and wraps a new instance in a token that names this
 * provider as its handler. A ResMan must be installed before the first take.
 */
#include "bundles/pools/UnpooledAssetProvider.h"

#include "bundles/resman/ResMan.h"

namespace grumm {

bool UnpooledAssetProvider::TryTakeAsset(std::string_view path, const Context& context, AssetTokenPtr& token)
{
    const Ref<Object> reference = ResMan::Instance()->TryLoadObjectWithContext<Object>(context, path);
    // A failed load also clears whatever token the caller passed in.
    token = reference ? AssetToken::InstantiateFromReference(this, reference, AssetToken::kUnpooled) : nullptr;
    return token != nullptr;
}

AssetTokenPtr UnpooledAssetProvider::TakeAsset(std::string_view path, const Context& context)
{
    // Failure is logged and gives an empty token; an empty path is caught first, so it causes no
    // load.
    AssetTokenPtr token;
    if (path.empty())
        Log::Error("[TrackBuilder] ThemedAssetFactory.Take: Expected non-null AssetPath to Take");
    else if (!TryTakeAsset(path, context, token))
        Log::Error(Format("[TrackBuilder] ThemedAssetFactory: Expected: {0} to be exist. context:{1}", path, context));
    return token;
}

}  // namespace grumm
