/*
 * Writes the texts that tell why a queue request failed or had to repeat itself. Most reports
 * first check a flag, from the request's criteria or from the constructor's own log level, and
 * return before any text is built. They then join a dump of the criteria with a list of layers and
 * the reasons for their rejection. That list is read from the scratch of the last filter, so a
 * report must run before another kind of layer is filtered.
 */
#include "debugconsole/Starwick.h"
#include "track/builder/queue/QueueRequest.h"

namespace grumm {

namespace {

// The optional parts of a criteria dump. Theme, categories and required kinds are written even
// when no part is asked for.
FLAGS(Dump, Targets = 1, BoostLines = 2, Everything = Targets | BoostLines);

template <class T>
std::string Line(std::string_view name, const T& value)
{
    // The line break comes first, so lines can be joined without a separator: the name `a` with
    // the value 3 gives a new line with ` a: 3`.
    return Format("\n {0}: {1}", name, value);
}

// All of a request but its path filters.
std::string DumpCriteria(const auto& request, Dump parts)
{
    // `request` is declared with auto because QueueConstructor::Request is private, and a free
    // function cannot name it.
    const EndlessTrackCriteriaData& criteria = request.criteria;
    std::string text = Line("pThemeContext", request.themeContext);
    if (HasAny(parts, Dump::Targets))
        text += Line("pQueueTargetLength", request.targetLength) + Line("pQueueTargetCount", request.targetCount);
    text += "\n";
    text += Line("pTrackCatsRequire", criteria.trackCatsRequire);
    text += Line("pTrackCatsExclude", criteria.trackCatsExclude);
    text += "\n";
    text += Line("pLayersRequired", criteria.layersRequired);
    text += "\n";
    text += Line("pLaneItemsRequire", criteria.laneItemsRequire);
    text += Line("pLaneItemsExclude", criteria.laneItemsExclude);
    text += Line("pBaseMeshesRequire", criteria.baseMeshesRequire);
    text += Line("pBaseMeshesExclude", criteria.baseMeshesExclude);
    text += Line("pDecorationsRequire", criteria.decorationsRequire);
    text += Line("pDecorationsExclude", criteria.decorationsExclude);
    if (HasAny(parts, Dump::BoostLines)) {
        text += Line("pBoostLayerRequire", criteria.boostLayerRequire);
        text += Line("pBoostLayerExclude", criteria.boostLayerExclude);
    }
    return text + "\n";
}

// Adds the path filters of lane items and base meshes. The one for track paths is left to
// ReportNoCombination.
std::string DumpWithFilters(const auto& request, Dump parts)
{
    return DumpCriteria(request, parts) + Line("pLaneItemPathContains", request.criteria.laneItemPathContains) +
           Line("pBaseMeshPathContains", request.criteria.baseMeshPathContains);
}

}  // namespace

void QueueConstructor::LogError(std::string_view message, const Object* context)
{
    // Passes on only whether there is a context, not the object itself.
    Starwick::LogError(message, context != nullptr);
}

void QueueConstructor::CompileValidRejectReport(std::string& report, Metas metas,
                                                std::span<const LayerRejection> rejections)
{
    // Appends to `report` and keeps what it already holds. There must be an entry in `rejections`
    // for each of `metas`, in the same order, as PopulateMetaList leaves them.
    std::string valid;
    std::string rejected;
    for (size_t i = 0; i < metas.size(); ++i) {
        // The number shown is the position in `metas`, so a gap in one list is filled in the
        // other.
        if (rejections[i] == LayerRejection{})
            FormatTo(valid, "\n  {0:d3} {1}", i, metas[i]->LayerPath());
        else
            FormatTo(rejected, "\n  {0:d3} {1,-100}{2}", i, metas[i]->LayerPath(), rejections[i]);
    }
    // Counted from the flags. For 3 layers of which one is rejected, the headings show 2/3 and
    // 1/3.
    const auto validCount = std::ranges::count(rejections, LayerRejection{});
    FormatTo(report, "\n\nValid {0}/{1} :{2}", validCount, metas.size(), valid);
    // std::ssize keeps the subtraction signed, to match the count.
    FormatTo(report, "\n\nRejections{0}/{1} :{2}", std::ssize(metas) - validCount, metas.size(), rejected);
}

// `metas` are those that were filtered last.
std::string QueueConstructor::ListLayers(Metas metas) const
{
    // Any other list would be paired with reasons that are not its own.
    std::string report;
    CompileValidRejectReport(report, metas, m_MetaListRejectionScratch);
    return report;
}

// Lists no layers: at this point the request has not filtered any, so the scratch would still hold
// the reasons of an earlier one.
void QueueConstructor::ReportNoCombination(const Request& request) const
{
    if (!request.Reports(ErrorReport::NoTracksAvailable))
        return;
    LogError("No track and layer combinations available for TrackQueue specifications. Check earlier output from "
             "TrackBuilder about layers that are skipped. Then check check desired track is in the TrackSet, and check "
             "the layers are available and enabled for tracks in the layermatrix objects used by the TrackBuilder. "
             "Check ThemeContext has basemesh layers built for compatible tracks. Requirements were:\n" +
             DumpWithFilters(request, {}) + Line("pTrackPathContains", request.criteria.trackPathContains));
}

void QueueConstructor::ReportNoLaneItem(const Request& request) const
{
    // The criteria can silence the message, but the request fails all the same.
    if (!request.Reports(ErrorReport::NoLaneItemsAvailable))
        return;
    // Unless DetailedLayerRejections is set, each layer shows only the reasons of the first group
    // of tests it failed.
    LogError("No LaneItem layer & Track combo matched requirements. Check it has been added to the layer matrices, "
             "also check the track categories, track set, and Layer categories. Requirements & Rejection reasons:\n" +
             DumpWithFilters(request, Dump::Everything) + "\n\n" + ListLayers(request.laneItems));
}

void QueueConstructor::ReportSearchedLaneItems(const Request& request) const
{
    // Depends on the constructor's log level and not on the request's errorReporting, since this
    // is information and not a failure.
    if (!HasAny(logReportingLevel, LogReporting::AvailableLaneitems))
        return;
    Log::Info(Format("[Track] Searched available Laneitems {0}:\n\n\nCriteria:\n", m_MetaListScratch.size()) +
              DumpWithFilters(request, Dump::Everything) + ListLayers(request.laneItems));
}

// Called each time the search starts its list again. With 3 layers and 10 pieces that is after 3,
// 6 and 9 pieces.
void QueueConstructor::ReportRepeat(const Request& request) const
{
    if (!request.Reports(ErrorReport::LaneItemsRepeated))
        return;
    // The search loop runs no filter of its own, so the count and the list still describe the lane
    // items.
    LogError(Format("Track QueueConstructor had to repeat laneItem layers to fill length:{0} meters or track "
                    "count:{1}. Found {2} valid lane item layers & valid tracks using spec:\n",
                    request.targetLength, request.targetCount, m_MetaListScratch.size()) +
             DumpWithFilters(request, Dump::Targets) + "\n\n" + ListLayers(request.laneItems));
}

void QueueConstructor::ReportNoBaseMesh(const Request& request, std::string_view trackPath) const
{
    // No flag silences this one. It is called straight after the base-mesh deal for `trackPath`
    // came back empty, while the scratch still holds the reasons for that piece.
    LogError(Format("No {0} layer & Track combination fits requirements. Check track categories, track set, Layer "
                    "categories, and layer matrix.:\n",
                    LayerType::BaseMeshes) +
             DumpCriteria(request, Dump::Everything) +
             Line("pLaneItemNameContains", request.criteria.laneItemPathContains) +
             Line("pRestrictToTrackPath", trackPath) + "\n\n" + ListLayers(request.baseMeshes));
}

}  // namespace grumm
