/*
 * Loads the layers that a data asset lists, fits each to the pieces in the track pools, and adds
 * up what their objects need from the asset and view pools. SetData runs one CreateTrackLayerMeta
 * job per row side by side; each job makes its own copy of a layer, mirrors it and keeps it only
 * if some piece fits. When all jobs are done the lookup by path is built. BuildPoolRequirements
 * then works from the kept layers, so it must come after SetData, and the Combine methods read its
 * results across several matrices.
 */
#include "track/builder/layers/TrackLayerMatrix.h"

#include "base/DebugUtil.h"
#include "base/random/QWSystemRandom.h"
#include "track/builder/TrackNode.h"
#include "track/builder/layers/SideBySide.h"
#include "track/pieces/DynamicTrack.h"

namespace grumm {

namespace {

using Fitting = TrackLayerMatrix::Fitting;
using LayerEntry = TrackLayerMatrixData::LayerEntry;

constexpr int kRealtimeMirrorsPerSlice = 4;
// How far an unstretched layer's length may be from its piece's, as a part of the former.
constexpr float kLengthTolerance = 0.1f;

void ReportMissingLayer(const Fitting& fitting, const LayerEntry& row)
{
    Log::Error(Format("ResMan Unable to load TrackLayer: {0} from any of these themes: {1} in TrackLayerMatrixData:{2}",
                      row.trackLayerPath, fitting.matrixContext, fitting.data->Name()),
               fitting.data.Get());
}

void ValidateAndGoOn(TrackLayer& layer)
{
    // A layer that fails its validation is logged and still used. Exceptions of other kinds pass
    // through.
    try {
        layer.RunValidation();
    } catch (const ValidationException& fault) {
        Log::Exception(fault, fault.SourceObject().Get());
    }
}

bool IsUsable(const TrackLayer& layer, std::span<const Context> contexts)
{
    // One context that does not exclude the layer, and one that meets its requirements, are
    // enough; they need not be the same. The HasAny tests matter when `contexts` is empty: all_of
    // is then true and none_of too, which would reject even layers without theme rules. A layer
    // without configurations is unusable, again because all_of is true for nothing.
    const auto excludes = [&](const Context& context) { return layer.HasExcludedTheme(context); };
    const auto satisfies = [&](const Context& context) { return layer.HasRequiredTheme(context); };
    if (layer.HasAnyThemeExclusions() && std::ranges::all_of(contexts, excludes))
        return false;
    if (layer.HasAnyThemeRequirements() && std::ranges::none_of(contexts, satisfies))
        return false;
    return !std::ranges::all_of(layer.configurations, &TrackLayer::Configuration::ignore);
}

bool HasSimilarLength(const TrackLayer& layer, const Ref<TrackBase>& piece)
{
    const Ref<DynamicTrack> dynamic = piece.As<DynamicTrack>();
    // Length matters only where a layer is laid once, unstretched, on a dynamic piece. The
    // tolerance is a part of the layer's length, so a layer of 50 accepts pieces from 45 to 55.
    if (!dynamic || layer.dynamicFillMode != DeformToSpline::Mode::OnceNoScale)
        return true;
    const auto length = static_cast<float>(layer.DynamicLength());
    return std::abs(dynamic->dynamicPath->Length() - length) <= kLengthTolerance * length;
}

// `reasons` runs on from piece to piece: a test that is not reached keeps the bit that an earlier piece left.
void FitToTrack(TrackLayerMeta& meta, const std::string& path, const TrackPoolMap& pools, SkippedReason& reasons)
{
    const auto passes = [&](bool condition, SkippedReason otherwise) {
        // A passed test clears its own bit, a failed one sets it, and the other bits stay as they
        // are.
        reasons = condition ? reasons & ~otherwise : reasons | otherwise;
        return condition;
    };
    const TrackLayer& layer = *meta.LayerTemplate();
    const Ref<TrackNodePool>* pool = pools.Find(path);
    const Ref<TrackNode> node = pool ? (*pool)->Specimen() : nullptr;

    // The order is needed: the later tests use `node`, which is null when the path has no pool or
    // the pool has no specimen.
    const bool fits = passes(bool(node), SkippedReason::ValidTracksArentInTrackSet) &&
                      passes(layer.IsTrackCompatible(*node->TrackInstance()), SkippedReason::NoCompatibleTracks) &&
                      passes(HasSimilarLength(layer, node->TrackInstance()), SkippedReason::NoSimilarTrackLengths);
    if (!fits)
        meta.AddRejectedTrack(path, reasons);
    else if (!meta.HasCacheForTrack(path))
        meta.AddTrack(path, (*pool)->TrackTemplate(), node->TrackInstance());
}

// `field` is the member in which a requirement holds its key.
template <class Requirement, class Key>
void RaiseToLayer(std::vector<Requirement>& needs, Key Requirement::*field, const OrderedMap<Key, int>& counts,
                  const std::string& layerPath)
{
    for (const auto& [key, count] : counts) {
        // Within a matrix a key gets the largest need of any single layer: 3 from one and 5 from
        // another give 5. Sum, by contrast, adds the needs of different matrices, so 5 and 4 give
        // 9.
        const auto found = std::ranges::find(needs, key, field);
        Requirement& need = found != needs.end() ? *found : needs.emplace_back();
        need.*field = key;
        need.maxInstances = std::max(need.maxInstances, count);
        if constexpr (DebugUtil::enabled)
            need.layerInstanceMap[layerPath] = count;
    }
}

template <class Requirement, class Key>
OrderedMap<Key, Requirement> Sum(std::span<const Ref<TrackLayerMatrix>> matrices,
                                 std::vector<Requirement> TrackLayerMatrix::*needs, Key Requirement::*field)
{
    OrderedMap<Key, Requirement> sums;
    for (const Ref<TrackLayerMatrix>& matrix : matrices) {
        for (const Requirement& need : *matrix.*needs) {
            // The first matrix to name a key creates its entry, which is why the key is written
            // into it each time.
            Requirement& sum = sums[need.*field];
            sum.*field = need.*field;
            sum.maxInstances += need.maxInstances;
        }
    }
    return sums;
}

}  // namespace

DESCRIBE(TrackLayerMatrix) {}

Routine TrackLayerMatrix::SetData(Fitting fitting, YieldTimerPtr timer)
{
    m_LayerMetas.clear();
    std::vector<Routine> jobs;
    // The jobs hold a pointer to `fitting`, which lives in this coroutine's frame, so they must
    // not outlive it. They are run to the end below.
    for (const LayerEntry& row : fitting.data->layers)
        jobs.push_back(CreateTrackLayerMeta(&fitting, row, timer));

    Routine all = RunSideBySide(std::move(jobs), timer);
    while (all.Step())
        co_yield all.Current();
    // Only now is the list complete. The jobs append to it as they finish, so its order need not
    // be that of the data.
    GenerateDictionaries();
}

// It never begins a new slice: that is left to whoever steps it, who knows when a frame has passed.
Routine TrackLayerMatrix::CreateTrackLayerMeta(const Fitting* fitting, LayerEntry row, YieldTimerPtr timer)
{
    // The row is taken by value, since a coroutine copies its value parameters but would keep only
    // the reference of a reference parameter across this pause.
    co_yield Wait::Frame();
    const ResourceRequestPtr request = ResMan::Instance()->TryLoadObjectWithContextAsync(
        fitting->matrixContext, row.trackLayerPath, AssetType::Of<TrackLayer>());
    // A null request skips the wait and is reported below as a missing layer.
    while (request && !request->IsDone()) {
        timer->ForceYield();
        co_yield Wait::Frame();
    }
    const Ref<TrackLayer> original = request ? request->Asset().As<TrackLayer>() : nullptr;
    // Tested before the ignore flag, so a missing layer is reported even when its row is ignored.
    if (!original)
        ReportMissingLayer(*fitting, row);
    if (!original || row.ignoreLayer)
        co_return;

    ValidateAndGoOn(*original);
    const Ref<TrackLayer> layer = MakeWorkingCopy(original);
    // The views go before the mirroring, because they sit on the same objects as the data and
    // would be duplicated with them. The loop walks a list made beforehand, so destroying and
    // pausing do not disturb it.
    for (const Ref<ITrackObjectLayerView>& view :
         layer->GetComponentsInChildren<ITrackObjectLayerView>(Inactive::Include)) {
        DestroyNow(view);
        if (timer->ShouldYield())
            co_yield Wait::Frame();
    }
    // In real time a slice makes at most four mirrored copies, even if the timer would allow more.
    // Otherwise only the timer sets the pace.
    Routine mirroring = layer->MirrorConfigs(timer, timer->IsRealtime() ? kRealtimeMirrorsPerSlice : -1);
    while (mirroring.Step())
        co_yield Wait::Frame();

    const auto meta = std::make_shared<TrackLayerMeta>();
    QWSystemRandom random;
    // Comes after the mirroring, so the layer handed over already has its twins.
    meta->Initialise(row.trackLayerPath, layer, fitting->level, random);
    if (!IsUsable(*layer, fitting->possibleContexts))
        co_return;

    SkippedReason reasons{};
    for (const std::string& path : fitting->data->GetTracksForLayer(row.trackLayerPath)) {
        if (timer->ShouldYield())
            co_yield Wait::Frame();
        FitToTrack(*meta, path, fitting->trackPools, reasons);
    }
    // A layer that fits no piece is dropped here, and lookups by its path then give null.
    if (!meta->TrackLayerCaches().empty())
        m_LayerMetas.push_back(meta);
}

// The copy is only read, so it is inactive from the start and none of its components ever wakes.
Ref<TrackLayer> TrackLayerMatrix::MakeWorkingCopy(const Ref<TrackLayer>& original)
{
    original->GetObject().SetActive(false);
    const Ref<TrackLayer> copy = Instantiate(original, GetTransform());
    original->GetObject().SetActive(true);
    copy->GetObject().SetName(original->Name());
    return copy;
}

void TrackLayerMatrix::GenerateDictionaries()
{
    m_LayerMetaDict.clear();
    for (const TrackLayerMetaPtr& meta : m_LayerMetas) {
        // emplace leaves an existing entry alone and reports false, which is how a path listed
        // twice is noticed.
        if (!m_LayerMetaDict.emplace(meta->LayerPath(), meta).second)
            throw ValidationException(Format("{0} lists a layer twice: {1}", Name(), meta->LayerPath()), GetObject());
    }
}

TrackLayerMetaPtr TrackLayerMatrix::TryGetMeta(std::string_view layerPath) const
{
    const TrackLayerMetaPtr* meta = m_LayerMetaDict.Find(layerPath);
    return meta ? *meta : nullptr;
}

TrackLayerMetaPtr TrackLayerMatrix::FindLayerEntry(std::string_view layerPath) const
{
    // Searches the list itself, so it finds a layer whose job has finished even before
    // GenerateDictionaries has run.
    const auto found = std::ranges::find(m_LayerMetas, layerPath, &TrackLayerMeta::LayerPath);
    return found == m_LayerMetas.end() ? nullptr : *found;
}

Routine TrackLayerMatrix::BuildPoolRequirements(DecorationLevel level, Sampling sampling, YieldTimerPtr timer,
                                                ProgressReport onProgress)
{
    // Gathered in locals and moved to the members at the end, so a run that is abandoned halfway
    // leaves the earlier requirements whole.
    std::vector<AssetRequirement> assets;
    std::vector<TypeRequirement> objects;
    for (size_t i = 0; i < m_LayerMetas.size(); ++i) {
        TrackLayerMeta& meta = *m_LayerMetas[i];
        meta.ConstructAssetRequirements(level, sampling.assetDistance, sampling.step);
        meta.ConstructObjectRequirements(level, sampling.objectDistance, sampling.step);
        RaiseToLayer(assets, &AssetRequirement::assetPath, meta.AssetRequirements(), meta.LayerPath());
        RaiseToLayer(objects, &TypeRequirement::type, meta.ObjectRequirements(), meta.LayerPath());

        // Reports the share done before this layer: with four layers 0, 0.25, 0.5 and 0.75, but
        // never 1.
        if (onProgress)
            onProgress(static_cast<float>(i) / static_cast<float>(m_LayerMetas.size()));
        if (timer->ShouldYield()) {
            co_yield Wait::Frame();
            // Unlike the loading jobs, this routine starts the timer's new slice itself.
            timer->ResumedFromYield();
        }
    }
    assetReqs = std::move(assets);
    objReqs = std::move(objects);
    m_AreRequirementsBuilt = true;
}

void TrackLayerMatrix::ResetPoolRequirements()
{
    // Only the metas are touched; assetReqs and objReqs keep what was last built.
    std::ranges::for_each(m_LayerMetas, &TrackLayerMeta::ResetCounts);
}

OrderedMap<std::string, AssetRequirement>
TrackLayerMatrix::CombineAssetRequirements(std::span<const Ref<TrackLayerMatrix>> matrices)
{
    return Sum(matrices, &TrackLayerMatrix::assetReqs, &AssetRequirement::assetPath);
}

OrderedMap<const Type*, TypeRequirement>
TrackLayerMatrix::CombineTypeRequirements(std::span<const Ref<TrackLayerMatrix>> matrices)
{
    return Sum(matrices, &TrackLayerMatrix::objReqs, &TypeRequirement::type);
}

void TrackLayerMatrix::ValidateForTheme(const Context& context) const
{
    std::string lines;
    for (const TrackLayerMetaPtr& meta : m_LayerMetas) {
        // Faults are collected over all layers, so that a single exception names every layer that
        // failed.
        try {
            meta->LayerTemplate()->ValidateForThemes({&context, 1});
        } catch (const ValidationException& fault) {
            FormatTo(lines, "{0}\n", fault.what());
        }
    }
    if (!lines.empty()) {
        throw ValidationException(
            Format("TrackLayerMatrix: {0} Failed validation for track layers:\n{1}", Name(), lines), GetObject());
    }
}

}  // namespace grumm
