#pragma once

#include "base/Validation.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// Says which layers of one kind may be laid on which pieces: a column for each set of pieces, a row for each layer.
class TrackLayerMatrixData : public Component, public IValidatable {
    TYPE(TrackLayerMatrixData, Component);

public:
    struct TrackSetEntry {
        RECORD(TrackSetEntry);

        std::string name;
        std::vector<std::string> tracks;  // themed paths of piece templates
    };

    struct LayerEntry {
        RECORD(LayerEntry);

        std::string trackLayerPath;
        bool ignoreLayer = false;
        std::vector<bool> enabled;  // one for each set
    };

    // These keep every row as long as there are sets.
    void AddTrackSet(TrackSetEntry entry) { InsertTrackSet(static_cast<int>(trackSets.size()), std::move(entry)); }
    void InsertTrackSet(int index, TrackSetEntry entry);
    void RemoveTrackSet(int index);
    void SwapTrackSet(int a, int b);
    void AddLayer(std::string path);
    void RemoveLayer(const LayerEntry& entry);

    // Null when there is no such row.
    LayerEntry* FindLayerEntry(std::string_view path);
    // The pieces of every set that the row enables, repeats included. None for a row that is ignored or missing.
    std::vector<std::string> GetTracksForLayer(std::string_view path) const;
    OrderedMap<std::string, std::vector<std::string>> GetTracksForAllLayers() const;

    void RunValidation() override { ValidateEntryCount(); }
    void ValidateEntryCount() const;

    std::vector<TrackSetEntry> trackSets;
    std::vector<LayerEntry> layers;
};

}  // namespace grumm
