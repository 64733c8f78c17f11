/*
 * Describes the fields of the authored track settings and checks them; BuildTrackPools runs the
 * builder data's check before it makes a pool.
 */
#include "track/builder/TrackBuilderData.h"

namespace grumm {

DESCRIBE(TrackTemplateInfo)
{
    FIELD(trackTemplatePath);
    FIELD(instances);
}

DESCRIBE(TrackSet)
{
    FIELD(entries);
}

DESCRIBE(TrackBuilderData)
{
    FIELD(trackSet);
    FIELD(laneitemMatrixPath);
    FIELD(boostLayerMatrixPath);
    FIELD(baseMeshMatrixPath);
    FIELD(decorationMatrixPath);
    FIELD(trackNodesAhead);
    FIELD(trackNodesBehind);
}

// Compares paths exactly and gives the first match, so a later duplicate is not seen here.
int TrackSet::FindIndexOfTrack(std::string_view trackPath) const
{
    const auto found = std::ranges::find(entries, trackPath, &TrackTemplateInfo::trackTemplatePath);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

void TrackSet::RunValidation()
{
    // Also true for a set without entries, which therefore fails too.
    if (std::ranges::none_of(entries, [](const TrackTemplateInfo& entry) { return entry.instances > 0; }))
        throw ValidationException("Expected Track Set:" + Name() + " to have tracks with some instances > 0 ", this);
}

void TrackBuilderData::RunValidation()
{
    // Comes first, as the next check reads the set.
    if (!trackSet)
        throw ValidationException(Name() + " has no Track Set", GetObject());
    // Names only the first such entry, and counts those with 0 instances as well.
    if (const int index = trackSet->FindIndexOfTrack(""); index >= 0) {
        throw ValidationException(Format("Track Set:{0} has no template path at index {1}", trackSet->Name(), index),
                                  trackSet->GetObject());
    }
}

}  // namespace grumm
