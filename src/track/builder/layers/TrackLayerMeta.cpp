/*
 * Prepares one layer for a run and answers which pieces it fits. Initialise has to come first: it
 * sorts the layer's objects by configuration and fills the dealing order, which the two dequeue
 * methods walk as a ring. AddTrack and AddRejectedTrack then record the outcome for each piece,
 * and TryGetTrackLayerCache reads both records. The asset and object counts stand apart from this:
 * each Construct call replaces its own set, and ResetCounts empties both.
 */
#include "track/builder/layers/TrackLayerMeta.h"

#include "base/random/RandomUtils.h"

namespace grumm {

void TrackLayerMeta::ConfigCache::Set(int index, TrackObjectDataList objects)
{
    configIdx = index;
    orderedTrackObjectData = std::move(objects);
    contiguousGroupIdxs.clear();
    for (int i = 0; i < std::ssize(orderedTrackObjectData); ++i) {
        // Objects without a group are left out. Groups "", "a", "b", "a" give a = {1, 3} and b =
        // {2}.
        if (const std::string& group = orderedTrackObjectData[i]->ContiguousGroup(); !group.empty())
            contiguousGroupIdxs[group].push_back(i);
    }
}

std::span<const int> TrackLayerMeta::ConfigCache::GetDataIndexesForGroup(std::string_view group) const
{
    // The span points into the map's own vector, so the next Set invalidates it.
    const std::vector<int>* indexes = contiguousGroupIdxs.Find(group);
    return indexes ? *indexes : std::span<const int>();
}

void TrackLayerMeta::Initialise(std::string path, Ref<TrackLayer> layer, DecorationLevel level, IQWRandom& random)
{
    *this = {};
    m_LayerPath = std::move(path);
    m_LayerTemplate = std::move(layer);
    m_DecorationLevel = level;

    const TrackObjectDataList all = m_LayerTemplate->GetAllTrackData(true);
    for (int index = 0; index < m_LayerTemplate->ConfigurationCount(); ++index) {
        TrackObjectDataList active;
        std::ranges::copy_if(all, std::back_inserter(active), [&](const Ref<ITrackObjectData>& data) {
            return TrackLayer::IsTrackDataActive(*data, TrackLayer::ConfigFlag(index), level);
        });
        // Ignored configurations get a cache too, because GetConfigCache uses the configuration
        // index as the position. Only the dealing order omits them: with three configurations and
        // the second ignored, there are caches 0, 1 and 2, but only 0 and 2 are dealt.
        m_ConfigCaches.emplace_back().Set(index, std::move(active));
        if (!m_LayerTemplate->GetConfiguration(index).ignore)
            m_ConfigOrder.push_back(index);
    }
    ShuffleConfigOrder(random);
}

int TrackLayerMeta::DequeueConfigIdx()
{
    if (m_ConfigOrder.empty())
        return kNoConfig;
    const int dealt = m_ConfigOrder[m_ConfigOrderPos];
    AdvanceConfigOrder();
    return dealt;
}

int TrackLayerMeta::DequeueConfigIdx(float speed)
{
    if (m_ConfigOrder.empty()) {
        Log::Error(
            Format("[TrackBuilder] Expected layers to contain at least one configuration. Layer: {0}", m_LayerPath),
            m_LayerTemplate.Get());
        return kNoConfig;
    }
    // One full turn of the ring at most, so a speed that nothing suits ends in the error below and
    // not in an endless loop. The position stays on the configuration that is returned, whereas
    // the other overload leaves it one past.
    for (size_t tries = 0; tries < m_ConfigOrder.size(); ++tries) {
        AdvanceConfigOrder();
        const int candidate = m_ConfigOrder[m_ConfigOrderPos];
        if (m_LayerTemplate->GetConfiguration(candidate).IsSpeedInRange(speed))
            return candidate;
    }
    Log::Error(Format("[TrackBuilder] Expected layers to contain a configuration for all speeds. Speed:{0} Layer: {1}",
                      speed, m_LayerPath),
               m_LayerTemplate.Get());
    return kNoConfig;
}

void TrackLayerMeta::ShuffleConfigOrder(IQWRandom& random)
{
    if (m_ConfigOrder.size() < 2)
        return;
    // Keeps the shuffle from leaving the same configuration at the current position. If 0, 1, 2 at
    // position 0 becomes 0, 2, 1, the position moves to 1 and points at 2.
    const int before = m_ConfigOrder[m_ConfigOrderPos];
    QWRandomUtils::Shuffle(random, m_ConfigOrder);
    if (m_ConfigOrder[m_ConfigOrderPos] == before)
        AdvanceConfigOrder();
}

void TrackLayerMeta::ShuffleConfigsDeterministic(IQWRandom& random)
{
    // Sorting and rewinding wipe out what earlier shuffles and deals left behind; otherwise the
    // same random sequence could give different orders.
    std::ranges::sort(m_ConfigOrder);
    m_ConfigOrderPos = 0;
    ShuffleConfigOrder(random);
}

void TrackLayerMeta::AddTrack(std::string_view trackPath, const Ref<TrackBase>& trackTemplate,
                              const Ref<TrackBase>& trackInstance)
{
    if (HasCacheForTrack(trackPath))
        throw std::invalid_argument(Format("{0} has been fitted to {1} already", m_LayerPath, trackPath));
    const auto cache = std::make_shared<const TrackLayerCache>(m_LayerPath, m_LayerTemplate, std::string(trackPath),
                                                               trackTemplate, trackInstance);
    m_TrackLayerCaches.emplace(trackPath, cache);
    // The two maxima are independent and may come from different pieces: 4 iterations over 50 and
    // 2 over 80 give {4, 80}.
    m_MaxLayerRepetition = std::max(m_MaxLayerRepetition, cache->iterations);
    m_MaxTrackLength = std::max(m_MaxTrackLength, cache->trackLength);
}

void TrackLayerMeta::AddRejectedTrack(std::string_view trackPath, SkippedReason reasons)
{
    // Reasons accumulate over repeated calls: NoCompatibleTracks (8) and then
    // NoSimilarTrackLengths (16) leave 24.
    m_RejectedTrackReasons[trackPath] |= reasons;
}

TrackLayerCachePtr TrackLayerMeta::TryGetTrackLayerCache(std::string_view trackPath, SkippedReason& reason) const
{
    if (const TrackLayerCachePtr* cache = m_TrackLayerCaches.Find(trackPath)) {
        reason = {};
        return *cache;
    }
    // A fitted piece wins over any recorded rejection. Unknown means that the path was neither
    // fitted nor rejected.
    const SkippedReason* recorded = m_RejectedTrackReasons.Find(trackPath);
    reason = recorded ? *recorded : SkippedReason::Unknown;
    return nullptr;
}

bool TrackLayerMeta::HasTracks(TrackCategory require, TrackCategory exclude) const
{
    return std::ranges::any_of(std::views::values(m_TrackLayerCaches), [&](const TrackLayerCachePtr& cache) {
        return cache->trackTemplate->MeetsTrackRequirements(require, exclude);
    });
}

void TrackLayerMeta::ConstructAssetRequirements(DecorationLevel level, float viewableDistance, float sampleStep)
{
    m_AssetRequirements = m_LayerTemplate->ConstructAssetRequirements(level, viewableDistance, sampleStep);
}

void TrackLayerMeta::ConstructObjectRequirements(DecorationLevel level, float objectDistance, float sampleStep)
{
    m_ObjectRequirements = m_LayerTemplate->ConstructObjectRequirements(level, objectDistance, sampleStep);
}

void TrackLayerMeta::ResetCounts()
{
    m_AssetRequirements.clear();
    m_ObjectRequirements.clear();
}

}  // namespace grumm
