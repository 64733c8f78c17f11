/*
 * Chooses track pieces for a queue and then hands out layers to them. A request first fetches four
 * layer lists and works out which piece paths the required kinds can share. Pieces are then
 * pushed, either by going through the lane-item layers that pass a filter or, when no lane item is
 * required, by drawing paths at random. Base meshes, decorations and boost layers are dealt path
 * by path once the last piece is pushed. The scratch lists are members shared by these steps, so a
 * filter's result holds only until the next filter runs.
 */
#include "track/builder/queue/QueueConstructor.h"

#include "base/random/RandomUtils.h"
#include "engine/core/Strings.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/queue/QueueRequest.h"

namespace grumm {

namespace {

using LayerFilter = QueueConstructor::LayerFilter;
using LayerRejection = QueueConstructor::LayerRejection;
using MatrixLayer = ThemedLayerMatrices::MatrixLayer;

// Ends a lane-item search whose pieces do not add up to the target length, for example because
// their length is 0. PushAtRandom does not use it.
constexpr int kSearchLimit = 1001;

size_t RandomIndex(IQWRandom& random, size_t count)
{
    // The cast comes before the remainder because a negative number would otherwise give a useless
    // index: -1 becomes 4294967295, which for a count of 10 gives 5. The count must not be 0.
    return static_cast<unsigned>(random.NextInt()) % count;
}

// A matrix that is missing counts as one without layers.
QueueConstructor::Metas FetchLayers(const ThemedLayerMatrices& matrices, const Context& context, MatrixLayer kind,
                                    std::string_view name)
{
    // The span that is returned owns nothing, so it can be used only as long as the matrix's list
    // lives.
    if (const Ref<TrackLayerMatrix> matrix = matrices.GetMatrixWithContext(context, kind))
        return matrix->LayerMetas();
    QueueConstructor::LogError(Format("Expected {0} to be loaded in Trackbuilder for theme: {1}", name, context));
    return {};
}

// Turns a test into flags that can be joined with |. A test that passes adds nothing, so a result
// without flags means that all tests passed.
LayerRejection Unless(bool passes, LayerRejection reason)
{
    return passes ? LayerRejection{} : reason;
}

// The tests are joined with |, which does not stop at the first failure, so all reasons of this
// group are found together. A layer that lacks a category and has the wrong path gets 1 | 32 = 33.
LayerRejection RejectByLayer(const TrackLayerMeta& meta, const LayerFilter& filter)
{
    using enum LayerRejection;
    const TrackLayer& layer = *meta.LayerTemplate();
    return Unless(layer.HasCategories(filter.layerCatsRequire), LayerCategoryRequirementsNotMet) |
           Unless(!HasAny(layer.categoryFlags, filter.layerCatsExclude), LayerCategoryExcluded) |
           Unless(Contains(meta.LayerPath(), filter.layerPathContains), LayerPathDidNotMatchSpec) |
           Unless(filter.restrictToTrackPath.empty() || meta.HasCacheForTrack(filter.restrictToTrackPath),
                  NoCacheForSpecifiedTrackPath);
}

LayerRejection RejectByTheme(const TrackLayer& layer, const Context& context)
{
    // Two separate flags, since a theme can be ruled out by name or simply not be among those the
    // layer asks for.
    return Unless(!layer.HasExcludedTheme(context), LayerRejection::ThemeExcluded) |
           Unless(layer.HasRequiredTheme(context), LayerRejection::NoRequiredTheme);
}

bool HasAvailableTrack(const TrackLayerMeta& meta, const LayerFilter& filter)
{
    // Without an availability map there is nothing to look up. This is the case for the filters of
    // DealLayers, which restrict the layer to one path instead.
    if (!filter.trackAvailability || filter.layersRequired == QueueConstructor::LayerType{})
        return true;
    return std::ranges::any_of(std::views::keys(meta.TrackLayerCaches()), [&](const std::string& path) {
        const QueueConstructor::LayerType* offered = filter.trackAvailability->Find(path);
        // One shared kind is enough: if LaneItems and BaseMeshes are both asked for, a piece that
        // offers only one of them still counts. FindAvailableTracks has already dropped the pieces
        // that lack a required kind.
        return offered && HasAny(*offered, filter.layersRequired);
    });
}

// Each test may be met by a different piece.
LayerRejection RejectByTracks(const TrackLayerMeta& meta, const LayerFilter& filter)
{
    using enum LayerRejection;
    // HasTracks is asked once for each condition, so that the flags can tell which of the two
    // failed.
    return Unless(meta.HasTracks(filter.trackCatsRequire, {}), TrackCategoryRequirementsNotMet) |
           Unless(meta.HasTracks({}, filter.trackCatsExclude), TrackCategoriesExcluded) |
           Unless(HasAvailableTrack(meta, filter), LayersRequiredUnavailable);
}

void ReportDuplicates(QueueConstructor::Metas metas, const std::string& layerPath)
{
    // The layer itself is in the list, so a count of 1 is normal. PopulateMetaList asks for each
    // entry, so a layer that is listed twice is also reported twice.
    if (const auto count = std::ranges::count(metas, layerPath, &TrackLayerMeta::LayerPath); count > 1)
        QueueConstructor::LogError(Format("Layer {0} is listed {1} times", layerPath, count));
}

}  // namespace

// Names the fields in the order in which the struct declares them. A new field needs a line of its
// own here.
DESCRIBE(EndlessTrackCriteriaData)
{
    FIELD(layersRequired);
    FIELD(errorReporting);
    FIELD(trackCatsRequire);
    FIELD(trackCatsExclude);
    FIELD(trackPathContains);
    FIELD(laneItemPathContains);
    FIELD(laneItemsRequire);
    FIELD(laneItemsExclude);
    FIELD(baseMeshPathContains);
    FIELD(baseMeshesRequire);
    FIELD(baseMeshesExclude);
    FIELD(decorationsRequire);
    FIELD(decorationsExclude);
    FIELD(boostLayerRequire);
    FIELD(boostLayerExclude);
}

LayerFilter QueueConstructor::Request::Filter(LayerCategory require, LayerCategory exclude,
                                              std::string_view pathContains) const
{
    // The values are matched by position, so their order must follow the members of LayerFilter.
    // The empty text is restrictToTrackPath, which DealLayers sets later, and trackAvailability
    // stays null until PushByLaneItem sets it. The criteria's trackPathContains has no place here
    // and is applied while the availability lists are built.
    return {require,      exclude, criteria.trackCatsRequire, criteria.trackCatsExclude,
            pathContains, {},      criteria.layersRequired};
}

// Serves both the search for available pieces and the later choice of layers, so that the two ask
// for the same things.
LayerFilter QueueConstructor::Request::LaneItemFilter() const
{
    return Filter(criteria.laneItemsRequire, criteria.laneItemsExclude, criteria.laneItemPathContains);
}

LayerFilter QueueConstructor::Request::BaseMeshFilter() const
{
    return Filter(criteria.baseMeshesRequire, criteria.baseMeshesExclude, criteria.baseMeshPathContains);
}

// Adds one new item at the back and gives it to the caller, who may fill in its layers. The queue
// shares ownership, so the reference outlives the local pointer.
TrackQueueItem& QueueConstructor::Request::Push(std::string_view trackPath, float trackLength)
{
    const auto item = std::make_shared<TrackQueueItem>();
    item->trackTemplatePath = trackPath;
    item->themeContext = themeContext;
    item->approxLength = trackLength;
    item->userData = userData;
    // The counters follow the push, so a push that throws is not counted. Item() finds this call's
    // pieces by counting `pushed` back from the end of the queue.
    queue.PushBack(item);
    ++pushed;
    length += trackLength;
    return *item;
}

QueueConstructor::QueueConstructor(int maxScratchSize, LogReporting logReporting) : logReportingLevel(logReporting)
{
    // This only reserves room, and the lists may still grow beyond it. A negative size would turn
    // into a huge one here, and reserve would throw.
    const auto size = static_cast<size_t>(maxScratchSize);
    m_MetaListScratch.reserve(size);
    m_MetaListRejectionScratch.reserve(size);
    m_TrackLayerCacheAvailability.reserve(size);
    m_CombinedTrackAvailability.reserve(2 * size);
    m_LaneitemTrackAvailability.reserve(2 * size);
    m_BasemeshTrackAvailability.reserve(2 * size);
    m_TracksAddedScratch.reserve(2 * size);
}

float QueueConstructor::EnqueueTracks(TrackQueue& queue, int& tracksAdded, IQWRandom& random,
                                      const TrackBuilder& builder, const Context& themeContext,
                                      const EndlessTrackCriteriaData& criteria, float targetLength, int targetCount,
                                      const TrackUserData& userData)
{
    Request request{queue, random, builder, themeContext, criteria, targetLength, targetCount, userData};
    m_InUse = true;
    const bool succeeded = Enqueue(request);
    m_InUse = false;
    // On failure `tracksAdded` keeps its value. A result of 0 can also come from a success that
    // pushed nothing, as with a targetCount of 0.
    if (!succeeded)
        return 0;
    tracksAdded += request.pushed;
    return request.length;
}

bool QueueConstructor::Enqueue(Request& request)
{
    const Ref<ThemedLayerMatrices>& matrices = request.builder.GetThemedLayerMatrices();
    const Context& context = request.themeContext;
    // Checked before anything is fetched or any scratch list is changed, since all the choices
    // below are made from the matrices of this theme.
    if (!matrices || !matrices->AreMatricesLoadedForContext(context)) {
        LogError(Format("TrackBuilder needs theme context:{0} building as builder.themedLayerMatrices does not have "
                        "anything built/loaded",
                        context));
        return false;
    }
    request.laneItems = FetchLayers(*matrices, context, MatrixLayer::Laneitems, "laneitemMatrix");
    request.boostLayers = FetchLayers(*matrices, context, MatrixLayer::Boost, "boostLayerMatrix");
    request.baseMeshes = FetchLayers(*matrices, context, MatrixLayer::BaseMeshes, "baseMeshMatrix");
    request.decorations = FetchLayers(*matrices, context, MatrixLayer::Decorations, "decorationMatrix");

    FindAvailableTracks(request);
    // Must come before the pushing: RandomIndex would divide by zero on an empty map.
    if (m_CombinedTrackAvailability.empty()) {
        ReportNoCombination(request);
        return false;
    }
    // When a lane item is required the layer leads and the piece follows from it, so each layer
    // gets its turn. Otherwise the piece is drawn directly and its laneitem stays empty.
    if (!request.Requires(LayerType::LaneItems))
        PushAtRandom(request);
    else if (!PushByLaneItem(request))
        return false;
    // Comes last because layers are dealt in turn over all pieces of the same path, so these must
    // all be in the queue.
    return AssignLayers(request);
}

void QueueConstructor::FindAvailableTracks(const Request& request)
{
    // The maps outlive the request, and their keys are views into the metas of the last one, so
    // old entries must go first.
    m_LaneitemTrackAvailability.clear();
    m_BasemeshTrackAvailability.clear();
    m_CombinedTrackAvailability.clear();
    ConstructTrackAvailabilityList(m_LaneitemTrackAvailability, request.laneItems, LayerType::LaneItems,
                                   request.LaneItemFilter(), request.criteria.trackPathContains);
    ConstructTrackAvailabilityList(m_BasemeshTrackAvailability, request.baseMeshes, LayerType::BaseMeshes,
                                   request.BaseMeshFilter(), request.criteria.trackPathContains);

    // Keeps a path if the other kind is not required or offers the path too, and joins the flags
    // of both. Suppose A has lane items, C has base meshes and B has both. If both kinds are
    // required, only B stays, with 1 | 2 = 3. If only LaneItems is required, A stays with 1 and B
    // with 3, while C is dropped.
    const auto combine = [&](const TrackAvailability& tracks, const TrackAvailability& others, LayerType otherKind) {
        for (const auto& [path, kind] : tracks) {
            if (!request.Requires(otherKind) || others.contains(path))
                m_CombinedTrackAvailability[path] |= kind;
        }
    };
    combine(m_LaneitemTrackAvailability, m_BasemeshTrackAvailability, LayerType::BaseMeshes);
    combine(m_BasemeshTrackAvailability, m_LaneitemTrackAvailability, LayerType::LaneItems);
}

void QueueConstructor::ConstructTrackAvailabilityList(TrackAvailability& tracks, Metas metas, LayerType flag,
                                                      const LayerFilter& filter, std::string_view trackPathContains)
{
    // Adds to `tracks` without clearing it. Themes are not tested here, and the category test is
    // looser than in RejectByLayer, so a piece may be listed for a layer that is rejected later.
    for (const TrackLayerMetaPtr& meta : metas) {
        if (!meta->LayerTemplate()->MeetsLayerRequirements(filter.layerCatsRequire, filter.layerCatsExclude) ||
            !Contains(meta->LayerPath(), filter.layerPathContains))
            continue;
        for (const auto& [path, cache] : meta->TrackLayerCaches()) {
            // Both category conditions are put to the same piece here, unlike in RejectByTracks.
            if (Contains(path, trackPathContains) &&
                cache->trackTemplate->MeetsTrackRequirements(filter.trackCatsRequire, filter.trackCatsExclude))
                tracks[path] |= flag;
        }
    }
}

void QueueConstructor::PopulateMetaList(std::vector<const TrackLayerMeta*>& passed,
                                        std::vector<LayerRejection>& rejections, Metas metas,
                                        const Context& themeContext, const LayerFilter& filter,
                                        bool slowDescriptiveErrors)
{
    // Both lists are rebuilt. `passed` borrows its pointers from `metas`, so it must not be used
    // after they are gone.
    passed.clear();
    rejections.clear();
    for (const TrackLayerMetaPtr& meta : metas) {
        if (slowDescriptiveErrors)
            ReportDuplicates(metas, meta->LayerPath());
        // The tests run in three groups. In the quick mode a layer that fails one group skips the
        // rest, so its flags show only the reasons of the first group that failed.
        LayerRejection reasons = RejectByLayer(*meta, filter);
        if (slowDescriptiveErrors || reasons == LayerRejection{})
            reasons |= RejectByTheme(*meta->LayerTemplate(), themeContext);
        if (slowDescriptiveErrors || reasons == LayerRejection{})
            reasons |= RejectByTracks(*meta, filter);

        // Layers that pass get an entry too, without flags, so that rejections[i] always belongs
        // to metas[i]. CompileValidRejectReport relies on this.
        rejections.push_back(reasons);
        if (reasons == LayerRejection{})
            passed.push_back(meta.get());
    }
}

void QueueConstructor::FilterLayers(const Request& request, Metas metas, const LayerFilter& filter)
{
    // Overwrites the result of the previous filter. A report that lists layers must therefore be
    // written before the next call.
    PopulateMetaList(m_MetaListScratch, m_MetaListRejectionScratch, metas, request.themeContext, filter,
                     HasAny(logReportingLevel, LogReporting::DetailedLayerRejections));
}

bool QueueConstructor::PushByLaneItem(Request& request)
{
    LayerFilter filter = request.LaneItemFilter();
    // Ties the layers to the pieces found earlier, so that ChooseTrack has at least one to pick
    // for each layer that passes. It also brings in the criteria's trackPathContains.
    filter.trackAvailability = &m_CombinedTrackAvailability;
    FilterLayers(request, request.laneItems, filter);
    if (m_MetaListScratch.empty()) {
        ReportNoLaneItem(request);
        return false;
    }
    ReportSearchedLaneItems(request);
    QWRandomUtils::Shuffle(request.random, m_MetaListScratch);

    while (!request.IsFilled()) {
        // Reaching the limit is logged but does not fail the request: the pieces pushed so far are
        // kept and get their layers.
        if (request.pushed >= kSearchLimit) {
            LogError(Format("[Track]  Search Breakout:{0}", request.pushed + 1));
            break;
        }
        // Goes round the shuffled list. With 3 layers the pieces take turns 0, 1, 2, 0, 1, and a
        // repeat is reported when the fourth is about to be chosen. The list must stay as it is
        // during the loop, so ChooseTrack collects its pieces in another one.
        const size_t turn = static_cast<size_t>(request.pushed) % m_MetaListScratch.size();
        if (turn == 0 && request.pushed > 0)
            ReportRepeat(request);
        const TrackLayerMeta& meta = *m_MetaListScratch[turn];
        const TrackLayerCache& fit = ChooseTrack(meta, request.random);
        request.Push(fit.trackTemplatePath, fit.trackLength).laneitem = meta.LayerPath();
    }
    return true;
}

// Draws one of the pieces that the layer fits and that are also in the combined map.
const TrackLayerCache& QueueConstructor::ChooseTrack(const TrackLayerMeta& meta, IQWRandom& random)
{
    m_TrackLayerCacheAvailability.clear();
    for (const auto& [path, cache] : meta.TrackLayerCaches()) {
        if (m_CombinedTrackAvailability.contains(path))
            m_TrackLayerCacheAvailability.push_back(cache.get());
    }
    // The filter in PushByLaneItem lets through only layers with such a piece, so this fires only
    // if the filter and the map no longer agree.
    if (m_TrackLayerCacheAvailability.empty())
        throw std::logic_error("Expected a TrackLayer to have a valid track at this point in QueueConstruction query");
    return *m_TrackLayerCacheAvailability[RandomIndex(random, m_TrackLayerCacheAvailability.size())];
}

void QueueConstructor::PushAtRandom(Request& request)
{
    // At least one target must be set, because IsFilled stays false when both are kNoLimit. Each
    // draw is independent, so the same path may come several times in a row.
    while (!request.IsFilled()) {
        const size_t choice = RandomIndex(request.random, m_CombinedTrackAvailability.size());
        const std::string_view path = m_CombinedTrackAvailability.begin()[static_cast<ptrdiff_t>(choice)].first;
        // The map holds only paths and kinds, so the length has to come from the builder's pool.
        request.Push(path, request.builder.TryGetPool(path)->ApproxTrackLength());
    }
}

bool QueueConstructor::AssignLayers(const Request& request)
{
    const EndlessTrackCriteriaData& criteria = request.criteria;
    m_TracksAddedScratch.clear();
    for (int i = 0; i < request.pushed; ++i) {
        const std::string_view path = request.Item(i).trackTemplatePath;
        // DealLayers serves all pieces of a path at once, so each path is handled only when it
        // first appears. For A, B, A the first turn deals to both A pieces and the third is
        // skipped.
        if (std::ranges::count(m_TracksAddedScratch, path) > 0)
            continue;
        m_TracksAddedScratch.push_back(path);

        // The deal runs even if no base mesh is required, and then finding none just leaves the
        // slot empty. Decorations and boost layers are optional in any case, so their results are
        // ignored.
        if (!DealLayers(request, request.baseMeshes, request.BaseMeshFilter(), path, &TrackQueueItem::baseMesh) &&
            request.Requires(LayerType::BaseMeshes)) {
            ReportNoBaseMesh(request, path);
            return false;
        }
        DealLayers(request, request.decorations,
                   request.Filter(criteria.decorationsRequire, criteria.decorationsExclude), path,
                   &TrackQueueItem::decoration);
        DealLayers(request, request.boostLayers, request.Filter(criteria.boostLayerRequire, criteria.boostLayerExclude),
                   path, &TrackQueueItem::boostLayer);
    }
    return true;
}

bool QueueConstructor::DealLayers(const Request& request, Metas metas, LayerFilter filter, std::string_view trackPath,
                                  std::string TrackQueueItem::*slot)
{
    // `filter` is a copy, so the restriction does not reach the caller's. It leaves only layers
    // that have been fitted to this piece.
    filter.restrictToTrackPath = trackPath;
    FilterLayers(request, metas, filter);
    if (m_MetaListScratch.empty())
        return false;
    QWRandomUtils::Shuffle(request.random, m_MetaListScratch);

    // Counts only the pieces of this path, not all that were pushed. With 2 layers and 5 such
    // pieces the deal is a, b, a, b, a, whatever lies between them.
    size_t turn = 0;
    for (int i = 0; i < request.pushed; ++i) {
        if (TrackQueueItem& item = request.Item(i); item.trackTemplatePath == trackPath)
            item.*slot = m_MetaListScratch[turn++ % m_MetaListScratch.size()]->LayerPath();
    }
    return true;
}

}  // namespace grumm
