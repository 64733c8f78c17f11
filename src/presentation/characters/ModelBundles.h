#pragma once

#include "bundles/manager/AssetBundleManager.h"

// What outfits and carts have in common: each is a model in a bundle of its own.
namespace grumm::ModelBundles {

// In memory, cached or packaged.
bool IsOnDevice(std::string_view bundle);
// On the queue that the start-up loading waits for.
AssetBundleManager::AssetOperationPtr LoadModel(std::string bundle, std::string model, AssetBundleLoaded onComplete);
// What that load brought. When it brought nothing, the error is logged under `caller` and the bundle released.
Ref<SceneObject> TakeModel(const AssetBundleLoadedArgs& args, std::string_view caller);
void ReportFailure(const AssetBundleLoadedArgs& args, std::string_view caller);
// An empty name is ignored.
void Release(std::string_view bundle);

}  // namespace grumm::ModelBundles
