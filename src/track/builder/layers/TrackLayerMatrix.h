#pragma once

#include "track/builder/TrackNodePool.h"
#include "track/builder/layers/TrackLayerMatrixData.h"
#include "track/builder/layers/TrackLayerMeta.h"

namespace grumm {

// The layers of one kind and theme, fitted to the builder's pieces, and what they need of the pools.
class TrackLayerMatrix : public Component {
    TYPE(TrackLayerMatrix, Component);

public:
    using SkippedReason = grumm::SkippedReason;

    // What layers are fitted against.
    struct Fitting {
        Context matrixContext;                  // where the layers are loaded from
        std::vector<Context> possibleContexts;  // a layer that none of these admits is dropped
        Ref<TrackLayerMatrixData> data;
        TrackPoolMap trackPools;
        DecorationLevel level{};
    };

    // The stretches of track, in metres, for which the pools must hold enough, and how far apart they are sampled.
    struct Sampling {
        float assetDistance;
        float objectDistance;
        float step;
    };

    // Loads and fits every layer. One that fits no piece is dropped without a word. Throws for a layer listed twice.
    Routine SetData(Fitting fitting, YieldTimerPtr timer);

    // In the order in which their fitting ended.
    const std::vector<TrackLayerMetaPtr>& LayerMetas() const { return m_LayerMetas; }
    // Null when there is none. Only FindLayerEntry answers before SetData has ended.
    TrackLayerMetaPtr TryGetMeta(std::string_view layerPath) const;
    TrackLayerMetaPtr FindLayerEntry(std::string_view layerPath) const;
    bool HasMeta(std::string_view layerPath) const { return m_LayerMetaDict.contains(layerPath); }

    // A node carries one layer of a matrix, so the matrix needs what its hungriest layer needs.
    Routine BuildPoolRequirements(DecorationLevel level, Sampling sampling, YieldTimerPtr timer,
                                  ProgressReport onProgress = nullptr);
    bool AreAssetRequirementsBuilt() const { return m_AreRequirementsBuilt; }
    // Forgets the counts of the single layers, not the matrix's own.
    void ResetPoolRequirements();
    // A node carries a layer of each matrix, so their needs add up.
    static OrderedMap<std::string, AssetRequirement>
    CombineAssetRequirements(std::span<const Ref<TrackLayerMatrix>> matrices);
    static OrderedMap<const Type*, TypeRequirement>
    CombineTypeRequirements(std::span<const Ref<TrackLayerMatrix>> matrices);

    // Throws one ValidationException for all the layers that miss an asset in this context.
    void ValidateForTheme(const Context& context) const;

    // The owner may scale these before it has the pools filled.
    std::vector<AssetRequirement> assetReqs;
    std::vector<TypeRequirement> objReqs;

private:
    // `fitting` outlives the job.
    Routine CreateTrackLayerMeta(const Fitting* fitting, TrackLayerMatrixData::LayerEntry row, YieldTimerPtr timer);
    Ref<TrackLayer> MakeWorkingCopy(const Ref<TrackLayer>& original);
    void GenerateDictionaries();

    std::vector<TrackLayerMetaPtr> m_LayerMetas;
    OrderedMap<std::string, TrackLayerMetaPtr> m_LayerMetaDict;
    bool m_AreRequirementsBuilt = false;
};

}  // namespace grumm
