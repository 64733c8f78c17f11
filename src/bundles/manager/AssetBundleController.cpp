/*
 * Puts off the manager's start by one frame through a call by name, so the name given in
 * OnFirstFrame must match the described method.
 */
#include "bundles/manager/AssetBundleController.h"

#include "base/DelayedCalls.h"
#include "bundles/manager/AssetBundleManager.h"

namespace grumm {

DESCRIBE(AssetBundleController)
{
    FIELD(m_LocalManifest);
    METHOD(DelayInvoke);
}

void AssetBundleController::OnFirstFrame()
{
    InvokeFrameQW(this, "DelayInvoke", 1);
}

void AssetBundleController::DelayInvoke()
{
    AssetBundleManager::Instance()->Initialize(AssetBundleManager::ServerType::LiveServer, m_LocalManifest);
}

}  // namespace grumm
