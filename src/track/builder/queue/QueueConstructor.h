#pragma once

#include "track/builder/layers/TrackLayerMeta.h"
#include "track/builder/queue/TrackQueueItem.h"

namespace grumm {

class TrackBuilder;
struct EndlessTrackCriteriaData;

// Chooses the next pieces and the four layers of each, from what the builder has fitted together. Layers are dealt in
// turn from a shuffled list, so none comes twice before all have come once.
class QueueConstructor {
public:
    // What a piece must be able to carry. With LaneItems the layer is chosen first, and then a piece for it.
    FLAGS(LayerType, LaneItems = 1, BaseMeshes = 2);
    FLAGS(LayerRejection, LayerCategoryRequirementsNotMet = 1, LayerCategoryExcluded = 2,
          NoCacheForSpecifiedTrackPath = 16, LayerPathDidNotMatchSpec = 32, TrackCategoryRequirementsNotMet = 64,
          TrackCategoriesExcluded = 128, LayersRequiredUnavailable = 256, ThemeExcluded = 512, NoRequiredTheme = 1024);
    FLAGS(ErrorReport, NoLaneItemsAvailable = 1, NoTracksAvailable = 2, LaneItemsRepeated = 4, Any = 65535);
    FLAGS(LogReporting, AvailableLaneitems = 1, DetailedLayerRejections = 2);
    static constexpr LogReporting kLogReporting_None{};
    static constexpr LogReporting kLogReporting_All{3};
    static constexpr int kNoLimit = -1;

    using Metas = std::span<const TrackLayerMetaPtr>;
    // By track path. The keys point into the metas, and last no longer.
    using TrackAvailability = OrderedMap<std::string_view, LayerType>;

    // What a layer of one kind must be, and the pieces that it must fit. Empty texts ask for nothing.
    struct LayerFilter {
        LayerCategory layerCatsRequire{};
        LayerCategory layerCatsExclude{};
        TrackCategory trackCatsRequire{};
        TrackCategory trackCatsExclude{};
        std::string_view layerPathContains;
        std::string_view restrictToTrackPath;
        // With an availability, one of the layer's pieces must offer one of these kinds.
        LayerType layersRequired{};
        const TrackAvailability* trackAvailability = nullptr;
    };

    QueueConstructor(int maxScratchSize, LogReporting logReporting);

    // Pushes pieces until their lengths reach `targetLength` or their number `targetCount`; either may be kNoLimit.
    // Gives their length and raises `tracksAdded` by their number. On failure it gives 0. Throws when the queue is
    // full.
    float EnqueueTracks(TrackQueue& queue, int& tracksAdded, IQWRandom& random, const TrackBuilder& builder,
                        const Context& themeContext, const EndlessTrackCriteriaData& criteria, float targetLength,
                        int targetCount, const TrackUserData& userData);

    // Lists the layers that pass, and why each of `metas` did not. A layer must have all the required categories.
    // With `slowDescriptiveErrors` every reason is found, not only the first few.
    static void PopulateMetaList(std::vector<const TrackLayerMeta*>& passed, std::vector<LayerRejection>& rejections,
                                 Metas metas, const Context& themeContext, const LayerFilter& filter,
                                 bool slowDescriptiveErrors);
    // Sets `flag` for each piece that a suitable layer fits. Here one required category is enough.
    static void ConstructTrackAvailabilityList(TrackAvailability& tracks, Metas metas, LayerType flag,
                                               const LayerFilter& filter, std::string_view trackPathContains);
    static void CompileValidRejectReport(std::string& report, Metas metas, std::span<const LayerRejection> rejections);
    static void LogError(std::string_view message, const Object* context = nullptr);

    bool InUse() const { return m_InUse; }

    LogReporting logReportingLevel;

private:
    struct Request;

    bool Enqueue(Request& request);
    void FindAvailableTracks(const Request& request);
    bool PushByLaneItem(Request& request);
    void PushAtRandom(Request& request);
    const TrackLayerCache& ChooseTrack(const TrackLayerMeta& meta, IQWRandom& random);
    bool AssignLayers(const Request& request);
    // False when no layer suits the piece.
    bool DealLayers(const Request& request, Metas metas, LayerFilter filter, std::string_view trackPath,
                    std::string TrackQueueItem::*slot);
    void FilterLayers(const Request& request, Metas metas, const LayerFilter& filter);

    void ReportNoCombination(const Request& request) const;
    void ReportNoLaneItem(const Request& request) const;
    void ReportSearchedLaneItems(const Request& request) const;
    void ReportRepeat(const Request& request) const;
    void ReportNoBaseMesh(const Request& request, std::string_view trackPath) const;
    std::string ListLayers(Metas metas) const;

    bool m_InUse = false;
    std::vector<const TrackLayerMeta*> m_MetaListScratch;
    std::vector<LayerRejection> m_MetaListRejectionScratch;
    TrackAvailability m_CombinedTrackAvailability;
    TrackAvailability m_LaneitemTrackAvailability;
    TrackAvailability m_BasemeshTrackAvailability;
    std::vector<const TrackLayerCache*> m_TrackLayerCacheAvailability;
    std::vector<std::string_view> m_TracksAddedScratch;
};

// What one request to the queue constructor asks for. No categories and an empty text ask for nothing.
struct EndlessTrackCriteriaData {
    RECORD(EndlessTrackCriteriaData);
    using LayerType = QueueConstructor::LayerType;
    using ErrorReport = QueueConstructor::ErrorReport;

    LayerType layersRequired = LayerType::LaneItems | LayerType::BaseMeshes;
    ErrorReport errorReporting = ErrorReport::Any;
    TrackCategory trackCatsRequire{};
    TrackCategory trackCatsExclude{};
    std::string trackPathContains{};
    std::string laneItemPathContains{};
    LayerCategory laneItemsRequire{};
    LayerCategory laneItemsExclude{};
    std::string baseMeshPathContains{};
    LayerCategory baseMeshesRequire{};
    LayerCategory baseMeshesExclude{};
    LayerCategory decorationsRequire{};
    LayerCategory decorationsExclude{};
    LayerCategory boostLayerRequire{};
    LayerCategory boostLayerExclude{};
};

}  // namespace grumm
