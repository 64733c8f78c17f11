/*
 * Wraps the bundle manager's loading, error reporting and release for bundles that hold one model.
 * A caller starts with LoadModel, passes what its callback receives to TakeModel, and calls
 * Release itself for a model that did arrive.
 */
#include "presentation/characters/ModelBundles.h"

namespace grumm::ModelBundles {
namespace {

constexpr int kModelQueue = 1;

}  // namespace

bool IsOnDevice(std::string_view bundle)
{
    return AssetBundleManager::Instance()->GetLoadedState(bundle) != AssetBundleManager::LoadedState::NotLoaded;
}

AssetBundleManager::AssetOperationPtr LoadModel(std::string bundle, std::string model, AssetBundleLoaded onComplete)
{
    return AssetBundleManager::Instance()->LoadAssetAsync(
        std::move(bundle), std::move(model), AssetType::Of<SceneObject>(), kModelQueue, std::move(onComplete));
}

Ref<SceneObject> TakeModel(const AssetBundleLoadedArgs& args, std::string_view caller)
{
    const Ref<SceneObject> model = args.GetAsset<SceneObject>();
    if (!model) {
        ReportFailure(args, caller);
        Release(args.bundleName);
    }
    return model;
}

void ReportFailure(const AssetBundleLoadedArgs& args, std::string_view caller)
{
    Log::Error(Format("{0} = {1}", caller, AssetBundleManager::Instance()->GetDownloadError(args.bundleName)));
}

void Release(std::string_view bundle)
{
    // TrolleyBase calls this while it is being destroyed, so a manager that no longer exists is
    // tolerated.
    if (const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance(); bundles && !bundle.empty())
        bundles->UnloadAssetBundle(bundle);
}

}  // namespace grumm::ModelBundles
