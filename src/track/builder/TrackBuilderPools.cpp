/*
 * Fills and sizes the pools that a run draws from, in jobs spread over frames. BuildAll makes the
 * pools of track nodes and then measures against them what the layer matrices need.
 * UpdatePoolsForThemes turns those needs into target counts, and then destroys and adds instances
 * until the pools match. The jobs share one timer, which tells when a frame's slice is used up,
 * and each reports its progress as a part of its caller's.
 */
#include "base/scene/Generic.h"
#include "bundles/pools/AssetFactories.h"
#include "bundles/pools/AssetPathVariation.h"
#include "bundles/pools/ObjectPoolGroup.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "track/builder/TrackBuilder.h"

namespace grumm {

namespace {

using UpdateType = TrackAssetPoolGroup::UpdateType;

// The views' part of the work of filling the pools.
constexpr float kViewsShare = 0.2f;

void Report(const ProgressReport& onProgress, float progress)
{
    if (onProgress)
        onProgress(progress);
}

// For a job that takes the whole from `from` to `to`.
ProgressReport ProgressBetween(const ProgressReport& whole, float from, float to)
{
    // Captures copies, because the function outlives this call. A part from 0.2 to 1 that is half
    // done reports 0.6. Progress above 1 is logged but still passed on.
    return [=](float progress) {
        if (progress > 1)
            Log::Error(Format("Did not expect progress above 1: {0}", progress));
        Report(whole, Lerp(from, to, progress));
    };
}

// Steps a job for as long as the slice lasts, whatever it asks to wait for.
Routine WithinSlices(Routine job, YieldTimerPtr timer)
{
    while (job.Step()) {
        // While time is left, the wait that the job asked for is dropped and the job goes straight
        // on. A job that needs its wait to really pass must not be run through here.
        if (timer->ShouldYield()) {
            co_yield job.Current();
            timer->ResumedFromYield();
        }
    }
}

// Only ever raises, so a pool that several themes share ends at the highest need. With a
// multiplier of 1.5, 5 instances make 7.5, rounded up to 8; a pool already at 10 stays there.
// Lowering a target takes a reset beforehand.
void RaiseTarget(AssetPool& pool, float multiplier, int instances)
{
    const int target = CeilToInt(multiplier * static_cast<float>(instances));
    pool.SetTargetInstanceCount(std::max(pool.TargetInstanceCount(), target));
}

}  // namespace

Routine TrackBuilder::BuildAll(Context coreThemeContext, std::vector<Context> layerMatrixThemes, YieldTimerPtr timer,
                               ProgressReport onProgress)
{
    // The later jobs write the pools into the provider, so there has to be one. The build goes on
    // with an empty one of the builder's own.
    if (!m_ServiceProvider) {
        Log::Error("Track builder has not been initialised", this);
        m_ServiceProvider = std::make_shared<TrackServiceProvider>();
    }
    std::vector<Routine> jobs;
    // The order matters: loading the matrices reads the track pools.
    jobs.push_back(BuildTrackPools(coreThemeContext, timer, ProgressOfPart(onProgress, 0, 2)));
    jobs.push_back(LoadLayerMatricesForThemes(layerMatrixThemes, timer, ProgressOfPart(onProgress, 1, 2)));
    for (Routine& job : jobs) {
        while (job.Step()) {
            // Gives the frame back after every step, however much of the slice is left.
            timer->ForceYield();
            co_yield job.Current();
            timer->ResumedFromYield();
        }
    }
    Report(onProgress, 1);
}

Routine TrackBuilder::BuildTrackPools(Context coreThemeContext, YieldTimerPtr timer, ProgressReport onProgress)
{
    // Throws on bad settings before any pool is made.
    data->RunValidation();
    Generic::ObjectLocalReset(this);

    // Works on a copy, so that leaving out entries does not change the authored set. Progress is
    // then shared among only those entries that get a pool.
    std::vector<TrackTemplateInfo> entries = data->trackSet->entries;
    std::erase_if(entries, [](const TrackTemplateInfo& entry) { return entry.instances == 0; });
    for (size_t i = 0; i < entries.size(); ++i) {
        Routine warming = CreateTrackPool(entries[i])
                              ->WarmPools(coreThemeContext, timer, ProgressOfPart(onProgress, i, entries.size()));
        while (warming.Step())
            co_yield warming.Current();
    }
}

Ref<TrackNodePool> TrackBuilder::CreateTrackPool(const TrackTemplateInfo& info)
{
    const std::string& path = info.trackTemplatePath;
    // Checked before the scene object is made, so a duplicate leaves nothing behind. Pools of an
    // earlier build count as well until DestroyTrackPool clears the map.
    if (m_TrackPools.contains(path))
        throw ValidationException(Format("Track Set:{0} lists {1} twice", data->trackSet->Name(), path),
                                  data->trackSet);
    const Ref<SceneObject> object =
        SceneObject::Create("TrackPool: " + ResMan::PrettyAssetName(path), TrackPoolsGroup());
    const Ref<TrackNodePool> pool = object->AddComponent<TrackNodePool>();
    pool->Initialise(m_ServiceProvider, info);
    m_TrackPools.emplace(path, pool);
    return pool;
}

Routine TrackBuilder::LoadLayerMatricesForThemes(std::vector<Context> themes, YieldTimerPtr timer,
                                                 ProgressReport onProgress)
{
    // Made once, with the paths and decoration level of that moment; later calls only load more
    // themes into it.
    if (!m_ThemedLayerMatrices) {
        m_ThemedLayerMatrices = CreateInactiveChild("ThemedLayerMatrices")->AddComponent<ThemedLayerMatrices>();
        m_ThemedLayerMatrices->Initialise(m_DecorationLevel, data->laneitemMatrixPath, data->boostLayerMatrixPath,
                                          data->baseMeshMatrixPath, data->decorationMatrixPath);
    }
    Routine loading = m_ThemedLayerMatrices->LoadLayerMatricesForThemes(themes, m_TrackPools, timer,
                                                                        ProgressOfPart(onProgress, 0, 2));
    while (loading.Step())
        co_yield loading.Current();

    const float assetDistance = assetRangeAhead + assetRangeBehind;
    // The default ranges give 100 + 50 = 150, 200 + 100 = 300 and 150 / 2 = 75. The ranges are
    // read here, so changing them later does not change the counts until this job runs again,
    // while UpdateFromCurrentNode uses the new ones at once.
    const TrackLayerMatrix::Sampling sampling{assetDistance, objectRangeAhead + objectRangeBehind,
                                              assetDistance / assetRequirementOversampling};
    Routine counting = m_ThemedLayerMatrices->BuildPoolRequirements(sampling, timer, ProgressOfPart(onProgress, 1, 2));
    while (counting.Step())
        co_yield counting.Current();
}

// Only the matrices go. The pools and the list of loaded themes stay as they are until
// UpdatePoolsForThemes runs.
Routine TrackBuilder::UnloadLayerMatricesForThemes(std::vector<Context> themes, YieldTimerPtr timer)
{
    if (!m_ThemedLayerMatrices)
        co_return;
    Routine unloading = WithinSlices(m_ThemedLayerMatrices->UnloadLayerMatricesForThemes(themes, timer), timer);
    while (unloading.Step())
        co_yield unloading.Current();
}

Routine TrackBuilder::UpdatePoolsForThemes(std::vector<Context> themes, bool unloadUnusedAssets, PoolSizing sizing,
                                           YieldTimerPtr timer, ProgressReport onProgress)
{
    // Themes that are about to lose their pools are refused by AddTrack from here on. With A and B
    // loaded and B and C asked for, only B is accepted while the job runs.
    std::erase_if(m_LoadedAssetThemes, [&](const Context& loaded) { return std::ranges::count(themes, loaded) == 0; });

    // Shrinking comes before growing, so that the old theme and the new are never in memory together.
    std::vector<Routine> jobs;
    // Targets come first, since both passes over the instances work towards them.
    jobs.push_back(UpdatePoolTargetInstanceCounts(themes, sizing, timer, ProgressOfPart(onProgress, 0, 4)));
    jobs.push_back(UpdatePoolActualInstanceCounts(UpdateType::Destroy, timer, ProgressOfPart(onProgress, 1, 4)));
    if (unloadUnusedAssets)
        jobs.push_back(UnloadUnusedAssets(timer, ProgressOfPart(onProgress, 2, 4)));
    jobs.push_back(UpdatePoolActualInstanceCounts(UpdateType::Add, timer, ProgressOfPart(onProgress, 3, 4)));
    for (Routine& job : jobs) {
        while (job.Step())
            co_yield job.Current();
    }
    // New themes are accepted only now that their pools are filled.
    m_LoadedAssetThemes = std::move(themes);
    Report(onProgress, 1);
}

Routine TrackBuilder::UpdatePoolTargetInstanceCounts(std::vector<Context> themes, PoolSizing sizing,
                                                     YieldTimerPtr timer, ProgressReport onProgress)
{
    co_yield Wait::Frame();
    timer->ResumedFromYield();
    // Targets are reset before the sizing jobs raise them again; what no theme asks for any more
    // can then shrink.
    PrepareAssetPools();
    PrepareObjectPools(sizing.allowObjectPoolReduction);

    std::vector<Routine> jobs;
    // Uses the number of jobs so far as the index of the part, so it must be called just before
    // its job is added. Two themes make four parts: 0 and 1 for the assets, 2 and 3 for the views.
    const auto nextPart = [&] { return ProgressOfPart(onProgress, jobs.size(), 2 * themes.size()); };
    for (const Context& theme : themes)
        jobs.push_back(SizeAssetPools(theme, sizing.assetPoolMultiplier, timer, nextPart()));
    for (const Context& theme : themes)
        jobs.push_back(SizeObjectPools(theme, sizing.objectPoolMultiplier, timer, nextPart()));
    for (Routine& job : jobs) {
        Routine sliced = WithinSlices(std::move(job), timer);
        while (sliced.Step())
            co_yield sliced.Current();
    }
}

// Follows the same steps as SizeAssetPools and RaiseTarget without making anything. A change to
// the rounding, the multiplier or the choice of pool there has to be made here too, or the
// forecast no longer fits.
uint64_t TrackBuilder::SharedDrawsOfFirstPools(const std::vector<Context>& themes, const PoolSizing& sizing) const
{
    // Only the asset pools' factories draw; a pool's size is the most that any theme asks of it.
    OrderedMap<std::string, std::pair<int, int>> pools;  // variations and instances, by theme and model
    for (const Context& theme : themes) {
        for (const auto& [path, need] : TrackLayerMatrix::CombineAssetRequirements(MatricesOf(theme))) {
            const auto source = PooledAssetProvider::FindPoolSource(theme, path);
            if (!source)
                continue;
            // Themes whose assets come from the same source share an entry, as do the variations
            // of one model. Needs of 3 and 5 with a multiplier of 1 count as one pool of 5, not 8.
            auto& [count, instances] = pools[source->theme + '/' + TrackSystemHelper::RemoveAssetPathVariation(path)];
            count = source->variations;
            instances =
                std::max(instances, CeilToInt(sizing.assetPoolMultiplier * static_cast<float>(need.maxInstances)));
        }
    }
    uint64_t draws = 0;
    for (const auto& [path, pool] : pools)
        draws += TrackAssetFactory::SharedDraws(pool.first, pool.second);
    return draws;
}

// Needs the service provider to be set, as that is where the new pools are handed on.
void TrackBuilder::PrepareAssetPools()
{
    if (m_LayerAssetPools) {
        m_LayerAssetPools->ResetAllTargetInstances();
        return;
    }
    m_LayerAssetPools = CreateInactiveChild("Layer Asset Pools")->AddComponent<PooledAssetProvider>();
    m_LayerAssetPools->debugAutoGrowAssetPools = debugAutoGrowAssetPools;
    m_ServiceProvider->themedAssetProvider = m_LayerAssetPools;
}

// Without allowReduction the old targets stay, and as RaiseTarget never lowers them, the view
// pools can only grow.
void TrackBuilder::PrepareObjectPools(bool allowReduction)
{
    if (!m_LayerObjectPools) {
        m_LayerObjectPools = CreateInactiveChild("Layer Object Pools")->AddComponent<ObjectPoolGroup>();
        m_ServiceProvider->objectPools = m_LayerObjectPools;
    } else if (allowReduction) {
        m_LayerObjectPools->ResetAllTargetInstances();
    }
}

// Gives an empty list before any matrix is loaded, so the sizing jobs then find nothing to do.
std::vector<Ref<TrackLayerMatrix>> TrackBuilder::MatricesOf(const Context& theme) const
{
    if (!m_ThemedLayerMatrices)
        return {};
    return m_ThemedLayerMatrices->GetAllMatricesWithContext(theme);
}

Routine TrackBuilder::SizeAssetPools(Context theme, float multiplier, YieldTimerPtr timer, ProgressReport onProgress)
{
    const std::vector<Ref<TrackLayerMatrix>> matrices = MatricesOf(theme);
    if (matrices.empty())
        co_return;
    m_LayerAssetPools->CreatePoolGroupsForContext(theme);

    const auto needs = TrackLayerMatrix::CombineAssetRequirements(matrices);
    float done = 0;
    for (const auto& [path, need] : needs) {
        Ref<AssetPool> pool;
        // Writes into the local pool, which lives until the loading below has ended. If no pool is
        // reported, it stays empty and this need is skipped.
        const PooledAssetProvider::PoolReport keep = [&pool](Ref<AssetPool> found) { pool = std::move(found); };
        Routine loading = m_LayerAssetPools->AddAssetPool(theme, path, timer, keep);
        while (loading.Step())
            co_yield loading.Current();

        if (pool && debugAutoGrowAssetPools)
            pool->SetTargetInstanceCount(1);
        else if (pool)
            RaiseTarget(*pool, multiplier, need.maxInstances);
        // Reports the share that was done before this item: four needs give 0, 0.25, 0.5 and 0.75.
        // The full 1 is left to the caller.
        Report(onProgress, done++ / static_cast<float>(needs.size()));
        // The timer is not told of the resumption here, because WithinSlices, which runs this job,
        // does that.
        if (timer->ShouldYield())
            co_yield Wait::Frame();
    }
}

Routine TrackBuilder::SizeObjectPools(Context theme, float multiplier, YieldTimerPtr timer, ProgressReport onProgress)
{
    const auto needs = TrackLayerMatrix::CombineTypeRequirements(MatricesOf(theme));
    float done = 0;
    for (const auto& [type, need] : needs) {
        // Views are pooled by type alone, so all themes share these pools and the greatest need
        // counts.
        RaiseTarget(*FindOrCreateObjectPool(*type), multiplier, need.maxInstances);
        Report(onProgress, done++ / static_cast<float>(needs.size()));
        if (timer->ShouldYield())
            co_yield Wait::Frame();
    }
}

Ref<AssetPool> TrackBuilder::FindOrCreateObjectPool(const Type& viewType)
{
    if (const Ref<AssetPool> pool = m_LayerObjectPools->TryGetAssetPool(viewType))
        return pool;
    // This object carries the one component that the pool is given as its reference.
    const Ref<SceneObject> reference =
        SceneObject::Create(std::string(viewType.Name()), m_LayerObjectPools->GetTransform());
    const Ref<AssetPool> pool = m_LayerObjectPools->AddAssetPool(viewType, reference->AddComponent(viewType), 0);
    // Can only be moved here now, as the pool's own parent comes with the pool. That parent is
    // switched off, so neither the reference nor anything else below it is active.
    reference->GetTransform().SetParent(pool->ParentTransform());
    pool->ParentTransform()->GetObject().SetActive(false);
    return pool;
}

// Needs both groups of pools, so UpdatePoolTargetInstanceCounts must have run before. The type
// only steers the asset pools; the view pools are updated in either pass.
Routine TrackBuilder::UpdatePoolActualInstanceCounts(UpdateType type, YieldTimerPtr timer, ProgressReport onProgress)
{
    co_yield Wait::Frame();
    timer->ResumedFromYield();

    Routine views = WithinSlices(
        m_LayerObjectPools->UpdateInstanceCounts(timer, ProgressBetween(onProgress, 0, kViewsShare)), timer);
    while (views.Step())
        co_yield views.Current();

    Routine assets = WithinSlices(
        m_LayerAssetPools->UpdatePoolInstanceCounts(type, timer, ProgressBetween(onProgress, kViewsShare, 1)), timer);
    while (assets.Step())
        co_yield assets.Current();
}

Routine TrackBuilder::UnloadUnusedAssets(YieldTimerPtr timer, ProgressReport onProgress)
{
    // Gives the frame back first, so that the release does not add to the work that earlier jobs
    // did in it.
    co_yield Wait::Frame();
    World::ReleaseUnusedAssets();
    // The release is done at the frame's end: the time it is given starts after that.
    timer->ForceYield();
    co_yield Wait::Frame();
    timer->ResumedFromYield();
    // The release is whole by the end of the frame that asked for it, so nothing new is loaded beside the old: there
    // is no point in waiting for it longer, where a start would wait with it.
    Report(onProgress, 1);
}

}  // namespace grumm
