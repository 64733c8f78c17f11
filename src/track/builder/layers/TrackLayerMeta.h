#pragma once

#include "track/builder/layers/TrackLayer.h"
#include "track/builder/layers/TrackLayerCache.h"

namespace grumm {

class IQWRandom;

// Why a layer was not fitted to a piece.
FLAGS(SkippedReason, NotEnabledForAnyMatrixTrackSets = 2, ValidTracksArentInTrackSet = 4, NoCompatibleTracks = 8,
      NoSimilarTrackLengths = 16, NoEnabledLayerConfigs = 32, NoRequiredThemesUsed = 64, AllThemeContextsExcluded = 128,
      Unknown = 1 << 30);

// A layer made ready for a run: the pieces that it fits, the objects of each configuration, and the order in which the
// configurations are dealt. Nodes may keep it after its matrix was unloaded; its layer and objects are then gone.
class TrackLayerMeta {
public:
    // The objects of one configuration at the meta's decoration level.
    struct ConfigCache {
        void Set(int index, TrackObjectDataList objects);
        int ConfigFlag() const { return TrackLayer::ConfigFlag(configIdx); }
        // Positions in orderedTrackObjectData, ascending.
        std::span<const int> GetDataIndexesForGroup(std::string_view group) const;

        int configIdx = 0;
        TrackObjectDataList orderedTrackObjectData;
        OrderedMap<std::string, std::vector<int>> contiguousGroupIdxs;
    };

    static constexpr int kNoConfig = -1;

    void Initialise(std::string path, Ref<TrackLayer> layer, DecorationLevel level, IQWRandom& random);

    const std::string& LayerPath() const { return m_LayerPath; }
    // The matrix's own copy, with its mirrored configurations.
    const Ref<TrackLayer>& LayerTemplate() const { return m_LayerTemplate; }
    DecorationLevel GetDecorationLevel() const { return m_DecorationLevel; }
    const ConfigCache& GetConfigCache(int configIdx) const { return m_ConfigCaches.at(configIdx); }

    // Reads the dealing order and then advances it.
    int DequeueConfigIdx();
    // Advances to the next configuration that suits the speed. Logs an error when it gives kNoConfig.
    int DequeueConfigIdx(float speed);
    void ShuffleConfigOrder(IQWRandom& random);
    // The outcome depends on `random` alone.
    void ShuffleConfigsDeterministic(IQWRandom& random);

    // Throws when the layer has been fitted to that path before.
    void AddTrack(std::string_view trackPath, const Ref<TrackBase>& trackTemplate, const Ref<TrackBase>& trackInstance);
    void AddRejectedTrack(std::string_view trackPath, SkippedReason reasons);
    // By track path, in the order of fitting.
    const OrderedMap<std::string, TrackLayerCachePtr>& TrackLayerCaches() const { return m_TrackLayerCaches; }
    bool HasCacheForTrack(std::string_view trackPath) const { return m_TrackLayerCaches.contains(trackPath); }
    // Null when the layer does not fit; `reason` then says why.
    TrackLayerCachePtr TryGetTrackLayerCache(std::string_view trackPath, SkippedReason& reason) const;
    bool HasTracks(TrackCategory require, TrackCategory exclude) const;
    std::pair<int, float> GetMaxIterationsAndLength() const { return {m_MaxLayerRepetition, m_MaxTrackLength}; }

    void ConstructAssetRequirements(DecorationLevel level, float viewableDistance, float sampleStep);
    void ConstructObjectRequirements(DecorationLevel level, float objectDistance, float sampleStep);
    const TrackLayer::AssetCounts& AssetRequirements() const { return m_AssetRequirements; }
    const TrackLayer::ObjectCounts& ObjectRequirements() const { return m_ObjectRequirements; }
    void ResetCounts();

private:
    void AdvanceConfigOrder() { m_ConfigOrderPos = (m_ConfigOrderPos + 1) % m_ConfigOrder.size(); }

    std::string m_LayerPath;
    Ref<TrackLayer> m_LayerTemplate;
    DecorationLevel m_DecorationLevel{};
    int m_MaxLayerRepetition = 0;
    float m_MaxTrackLength = 0;
    OrderedMap<std::string, TrackLayerCachePtr> m_TrackLayerCaches;
    OrderedMap<std::string, SkippedReason> m_RejectedTrackReasons;
    std::vector<ConfigCache> m_ConfigCaches;
    TrackLayer::AssetCounts m_AssetRequirements;
    TrackLayer::ObjectCounts m_ObjectRequirements;
    std::vector<int> m_ConfigOrder;
    size_t m_ConfigOrderPos = 0;
};

using TrackLayerMetaPtr = std::shared_ptr<TrackLayerMeta>;

}  // namespace grumm
