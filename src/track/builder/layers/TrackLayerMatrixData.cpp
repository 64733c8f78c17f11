/*
 * Keeps the flags in each layer row in step with the list of track sets. Inserting, removing or
 * swapping a set first checks that every row is as wide as that list, then changes the list and
 * each row at the same index. The track queries go the other way: they walk a row's flags and
 * gather the pieces of the sets that are enabled.
 */
#include "track/builder/layers/TrackLayerMatrixData.h"

#include "engine/core/Find.h"

namespace grumm {

namespace {

void CheckIndex(int index, size_t end)
{
    if (index < 0 || static_cast<size_t>(index) >= end)
        throw std::out_of_range(Format("There is no track set {0}", index));
}

}  // namespace

DESCRIBE(TrackLayerMatrixData::TrackSetEntry)
{
    FIELD(name);
    FIELD(tracks);
}

DESCRIBE(TrackLayerMatrixData::LayerEntry)
{
    NAMED_FIELD(trackLayerPath, "layer");
    FIELD(ignoreLayer);
    FIELD(enabled);
}

DESCRIBE(TrackLayerMatrixData)
{
    FIELD(trackSets);
    FIELD(layers);
}

void TrackLayerMatrixData::InsertTrackSet(int index, TrackSetEntry entry)
{
    // This has to come first, since `begin() + index` would run past the end of a row that is
    // shorter than the set list.
    ValidateEntryCount();
    // An index equal to the number of sets appends: with 3 sets, 3 is accepted here but refused by
    // RemoveTrackSet.
    CheckIndex(index, trackSets.size() + 1);
    trackSets.insert(trackSets.begin() + index, std::move(entry));
    for (LayerEntry& row : layers)
        row.enabled.insert(row.enabled.begin() + index, false);
}

void TrackLayerMatrixData::RemoveTrackSet(int index)
{
    ValidateEntryCount();
    CheckIndex(index, trackSets.size());
    trackSets.erase(trackSets.begin() + index);
    for (LayerEntry& row : layers)
        row.enabled.erase(row.enabled.begin() + index);
}

void TrackLayerMatrixData::SwapTrackSet(int a, int b)
{
    ValidateEntryCount();
    // `at` throws for a bad index before anything is swapped, so the unchecked row accesses below
    // stay in range.
    std::swap(trackSets.at(a), trackSets.at(b));
    // Indexing a vector<bool> yields temporary proxies, which std::swap cannot bind as references,
    // hence the static member swap.
    for (LayerEntry& row : layers)
        std::vector<bool>::swap(row.enabled[a], row.enabled[b]);
}

void TrackLayerMatrixData::AddLayer(std::string path)
{
    layers.push_back({.trackLayerPath = std::move(path), .enabled = std::vector<bool>(trackSets.size())});
}

void TrackLayerMatrixData::RemoveLayer(const LayerEntry& entry)
{
    // Rows are matched by address, so `entry` must be an element of `layers`; an equal copy
    // removes nothing.
    const auto row = std::ranges::find_if(layers, [&](const LayerEntry& candidate) { return &candidate == &entry; });
    if (row != layers.end())
        layers.erase(row);
}

TrackLayerMatrixData::LayerEntry* TrackLayerMatrixData::FindLayerEntry(std::string_view path)
{
    return FindOrNull(layers, path, &LayerEntry::trackLayerPath);
}

std::vector<std::string> TrackLayerMatrixData::GetTracksForLayer(std::string_view path) const
{
    const auto row = std::ranges::find(layers, path, &LayerEntry::trackLayerPath);
    std::vector<std::string> tracks;
    if (row == layers.end() || row->ignoreLayer)
        return tracks;
    // With sets {p, q}, {q} and {r} and flags 1, 1, 0 the result is p, q, q.
    for (size_t set = 0; set < trackSets.size(); ++set) {
        if (row->enabled.at(set))
            std::ranges::copy(trackSets[set].tracks, std::back_inserter(tracks));
    }
    return tracks;
}

OrderedMap<std::string, std::vector<std::string>> TrackLayerMatrixData::GetTracksForAllLayers() const
{
    OrderedMap<std::string, std::vector<std::string>> tracks;
    for (const LayerEntry& row : layers)
        tracks.emplace(row.trackLayerPath, GetTracksForLayer(row.trackLayerPath));
    return tracks;
}

void TrackLayerMatrixData::ValidateEntryCount() const
{
    for (const LayerEntry& row : layers) {
        if (row.enabled.size() != trackSets.size()) {
            throw ValidationException(Format("Track Set number({0}) does not match Layer entry information ({1})! Has "
                                             "SVN been merged? You will need to revert any merge, and re-apply your "
                                             "changes.",
                                             trackSets.size(), row.enabled.size()),
                                      GetObject());
        }
    }
}

}  // namespace grumm
