#pragma once

#include "bundles/YieldTimer.h"
#include "bundles/pools/AssetFactories.h"

#include <source_location>

namespace grumm {

// Instances of one asset, made ahead of need. Its owner sets a target and runs UpdateInstanceCount. Taking and
// returning neither allocate nor search.
class AssetPool final : public IAssetTokenHandler {
public:
    // Free instances lie switched off under `parent`. None is made yet.
    AssetPool(const Ref<Object>& reference, int target, Ref<Transform> parent, bool autoGrow);
    AssetPool(std::shared_ptr<IAssetFactory> factory, std::string name, int target, Ref<Transform> parent,
              bool autoGrow);
    AssetPool(const AssetPool&) = delete;
    AssetPool& operator=(const AssetPool&) = delete;

    const std::string& PoolName() const { return m_PoolName; }
    const Ref<Transform>& ParentTransform() const { return m_ParentTransform; }
    void SetParentTransform(Ref<Transform> parent) { m_ParentTransform = std::move(parent); }
    const std::shared_ptr<IAssetFactory>& AssetFactory() const { return m_AssetFactory; }
    void SetAssetFactory(std::shared_ptr<IAssetFactory> factory) { m_AssetFactory = std::move(factory); }
    // Whether a take makes an instance when none is free.
    bool AutoGrowMode() const { return m_AutoGrowMode; }
    void SetAutoGrowMode(bool autoGrow) { m_AutoGrowMode = autoGrow; }

    int TargetInstanceCount() const { return m_TargetInstanceCount; }
    void SetTargetInstanceCount(int target) { m_TargetInstanceCount = std::max(target, 0); }
    int ActualInstances() const { return static_cast<int>(m_AllAssets.size()); }
    int FreeInstances() const { return m_FreeCount; }
    int UsedInstances() const { return ActualInstances() - FreeInstances(); }
    // Negative when the pool must shrink.
    int InstancesToBuild() const { return m_TargetInstanceCount - ActualInstances(); }
    int UpdateInstanceStepsRemaining() const { return std::abs(InstancesToBuild()); }

    // The most instances that were in use at once.
    int HighWatermark() const { return m_HighWatermark; }
    void SetHighWatermark(int count) { m_HighWatermark = count; }
    void ResetHighWatermark() { m_HighWatermark = 0; }

    // The seconds that making an instance took.
    float AverageCreateTime() const;
    float GetAssetLoadTime(int position) const { return m_AllAssets.at(position)->m_CreateTime; }

    // Makes or destroys instances until the target is met. One in use is never destroyed: the job waits for its return.
    Routine UpdateInstanceCount(YieldTimerPtr timer, ProgressReport onProgress = nullptr);
    // The same within this call. A shrink stops when nothing is free.
    void UpdateInstanceCountImmediately();

    // The instance that has been free longest, switched off and at the top of the scene. When there is none, Take
    // throws and TryTake gives null.
    AssetTokenPtr Take(std::source_location caller = std::source_location::current());
    AssetTokenPtr TryTake(std::source_location caller = std::source_location::current());
    // An instance that is free already, or no longer the pool's, stays as it is.
    void Return(AssetToken& token) override;

    // Destroys every instance, those in use too.
    void Destroy();
    void DestroyWithHolder();
    // Logs and counts the instances that somebody destroyed and should have returned.
    int CheckForLostAssets() const;

    // Checks at every take and return, and notes where each instance was taken.
    bool debugLostAssets = false;

private:
    void CreateInstance();
    void DestroyOldestFree();
    void Shelve(AssetToken& token);
    AssetToken& TakeOldestFree();
    bool Owns(const AssetToken& token) const;
    [[noreturn]] void ThrowExhausted() const;

    std::shared_ptr<IAssetFactory> m_AssetFactory;
    std::string m_PoolName;
    Ref<Transform> m_ParentTransform;
    int m_TargetInstanceCount;
    bool m_AutoGrowMode;
    int m_HighWatermark = 0;
    float m_MaxAssetCreateTime = 0.001f;

    std::vector<AssetTokenPtr> m_AllAssets;  // in the order of creation
    // The free ones form a queue, linked through the tokens.
    AssetToken* m_OldestFree = nullptr;
    AssetToken* m_NewestFree = nullptr;
    int m_FreeCount = 0;
};

// Scales what the track's layers require of the pool of one themed path.
struct AssetPoolLimit {
    RECORD(AssetPoolLimit);

    std::string AssetName;
    bool EnableLimit = false;
    float Multiplier = 1;
};

}  // namespace grumm
