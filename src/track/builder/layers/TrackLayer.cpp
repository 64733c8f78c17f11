/*
 * Tests a layer and its objects against themes, categories, quality and distance, and works out
 * how many pooled assets and views the layer can need at once. For the needs, CreateSamplesOfData
 * cuts the layer into windows, LargestNeeds counts each window once per configuration, and the
 * static Construct methods count the objects that IsTrackDataActive lets through. MirrorConfigs
 * changes the layer itself by adding configurations and objects, so it must have run to its end
 * before the needs are counted if the mirrored twins are to be included.
 */
#include "track/builder/layers/TrackLayer.h"

#include "base/scene/TransformExtensions.h"
#include "track/builder/views/ViewFactories.h"
#include "track/pieces/DynamicTrack.h"

namespace grumm {

namespace {

// One shared name is enough. An empty list of names gives false, which HasRequiredTheme has to
// allow for.
bool NamesThemeOf(const std::vector<std::string>& names, const Context& context)
{
    return std::ranges::find_first_of(names, context.Themes()) != names.end();
}

void CollectTouching(const TrackObjectDataList& objects, float start, float end, TrackObjectDataList& found)
{
    // Both bounds are inclusive, so an object that merely touches the window is taken. Matches are
    // appended to what `found` already holds, which lets one sample gather several stretches.
    std::ranges::copy_if(objects, std::back_inserter(found), [&](const Ref<ITrackObjectData>& data) {
        const float origin = data->LayerSplineDist();
        return origin + data->PoolingRangeMin() <= end && origin + data->PoolingRangeMax() >= start;
    });
}

// The largest count of each key that `count` finds in any one configuration of any one sample.
template <class Dictionary, class Count>
auto LargestNeeds(const std::vector<TrackObjectDataList>& samples, int configurationCount, Count count)
{
    Dictionary largest;
    Dictionary pass;
    for (const TrackObjectDataList& sample : samples) {
        for (int config = 0; config < configurationCount; ++config) {
            // Each pass starts from nothing, so needs are compared between configurations and
            // samples and not added up. If one pass needs 3 of an asset and another 5, the result
            // is 5, not 8.
            pass.Clear();
            count(pass, sample, TrackLayer::ConfigFlag(config));
            largest.MergeMaximumValues(pass);
        }
    }
    return largest.AssetCounts();
}

Ref<ITrackObjectData> MakeMirroredCopy(const Ref<ITrackObjectData>& original)
{
    const Ref<ITrackObjectData> copy = Instantiate(original, original->GetTransform().Parent());
    copy->GetObject().SetName(original->Name());
    // The copy starts in no configuration; MirrorConfigs then adds the flag of each twin that
    // needs it.
    copy->SetActiveConfigs(0);
    copy->MirrorAboutSpline();
    return copy;
}

}  // namespace

DESCRIBE(TrackLayer::Configuration)
{
    FIELD(name);
    FIELD(ignore);
    FIELD(minSpeed);
    FIELD(maxSpeed);
    FIELD(mirrorable);
}

DESCRIBE(TrackLayer)
{
    FIELD(refTrack);
    FIELD(hideGizmos);
    FIELD(configurations);
    FIELD(visualisationQuality);
    FIELD(notes);
    FIELD(categoryFlags);
    FIELD(excludeThemes);
    FIELD(requiredThemes);
    FIELD(dynamicLength);
    FIELD(dynamicFillMode);
    FIELD(visualisationThemeIdentifier);
    FIELD(visualisationThemeOverride);
    FIELD(showPipeBend);
}

DESCRIBE(GameTrackLayer) {}

Context GameTrackLayer::FindTrackLayerVisualisation(std::string_view identifier) const
{
    const Ref<ITrackGame> game = ITrackGame::Current();
    return game ? game->FindTrackLayerVisualisation(identifier) : Context();
}

bool TrackLayer::HasConfigurationsForSpeed(float speed) const
{
    return std::ranges::any_of(configurations, [&](const Configuration& c) { return c.IsSpeedInRange(speed); });
}

bool TrackLayer::MeetsLayerRequirements(LayerCategory require, LayerCategory exclude) const
{
    // An empty `require` accepts any layer. An excluded category outweighs a required one: a layer
    // in both A and B fails when A is required and B excluded.
    return (require == LayerCategory{} || HasAny(categoryFlags, require)) && !HasAny(categoryFlags, exclude);
}

bool TrackLayer::HasExcludedTheme(const Context& context) const
{
    return NamesThemeOf(excludeThemes, context);
}

bool TrackLayer::HasRequiredTheme(const Context& context) const
{
    return !HasAnyThemeRequirements() || NamesThemeOf(requiredThemes, context);
}

bool TrackLayer::IsRefTrackDynamic() const
{
    return Cast<DynamicTrackRef>(refTrack.Get()) != nullptr;
}

bool TrackLayer::IsTrackCompatible(const TrackBase& track) const
{
    return track.reference() == refTrack;
}

Ref<Transform> TrackLayer::TrackObjects() const
{
    return Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(GetTransform(), "Track Objects");
}

TrackObjectDataList TrackLayer::GetAllTrackData(bool sorted) const
{
    TrackObjectDataList objects = TrackObjects()->GetComponentsInChildren<ITrackObjectData>(Inactive::Include);
    if (!sorted)
        return objects;
    // Distance along the spline orders objects on a dynamic reference; on a static one it is the
    // straight distance from the layer's origin, left squared because that gives the same order.
    // The sort is stable, so objects at equal distance keep the order in which they were found.
    const bool isDynamic = IsRefTrackDynamic();
    const Vec3 origin = GetTransform().Position();
    std::ranges::stable_sort(objects, {}, [&](const Ref<ITrackObjectData>& data) {
        return isDynamic ? data->LayerSplineDist() : SqrMagnitude(data->GetTransform().Position() - origin);
    });
    return objects;
}

bool TrackLayer::IsTrackDataActive(const ITrackObjectData& data, int configFlags, DecorationLevel level)
{
    return IsTrackDataActive(data, configFlags, FlagOf(level));
}

bool TrackLayer::IsTrackDataActive(const ITrackObjectData& data, int configFlags, DecorationLevelFlags levels)
{
    // Sharing one configuration flag and one quality flag is enough, and a mask of 0 matches
    // nothing. The object's own switch is asked, not that of its parents, because TrackLayerMatrix
    // works on copies whose root is inactive.
    return (data.ActiveConfigs() & configFlags) != 0 && HasAny(data.ActiveQualityFlags(), levels) &&
           data.GetObject().IsActiveSelf();
}

bool TrackLayer::IsInRange(float extentStart, float extentEnd, float layerScale, float distance, float rangeAhead,
                           float rangeBehind, RangeType type)
{
    // Only the extent is scaled. An extent of -2 to 3 at scale 2 becomes -4 to 6; with distance
    // 10, 5 behind and 20 ahead, the window is 5 to 30. That is in range for Partial, since 5 < 6
    // and 30 > -4, but not for Complete, since 5 is not below -4. The comparisons are strict, so
    // extents that only touch the window are out.
    const float start = extentStart * layerScale;
    const float end = extentEnd * layerScale;
    const float windowStart = distance - rangeBehind;
    const float windowEnd = distance + rangeAhead;
    if (type == RangeType::Partial)
        return windowStart < end && windowEnd > start;
    return windowStart < start && windowEnd > end;
}

bool TrackLayer::IsInRange(const ITrackObjectData& data, float layerScale, float distance, float rangeAhead,
                           float rangeBehind, RangeType type)
{
    return IsInRange(data.PoolingRangeMin(), data.PoolingRangeMax(), layerScale, distance, rangeAhead, rangeBehind,
                     type);
}

std::vector<TrackObjectDataList> TrackLayer::CreateSamplesOfData(float length, float step) const
{
    const auto layerLength = static_cast<float>(dynamicLength);
    const TrackObjectDataList objects = GetAllTrackData(false);
    // A step of 0 or less gives a single sample that starts at 0. It also keeps the loop below
    // from standing still.
    const float stride = step > 0 ? step : layerLength;
    std::vector<TrackObjectDataList> samples;
    for (float start = 0; start < layerLength; start += stride) {
        TrackObjectDataList& sample = samples.emplace_back();
        CollectTouching(objects, start, std::min(start + length, layerLength), sample);
        // What reaches past the layer's end starts again at 0, as often as needed. With a layer of
        // 50, a window of 120 from 0 covers 0 to 50, 0 to 50 and 0 to 20, so an object at 10 is
        // listed three times, once for each repetition in view.
        for (float rest = start + length - layerLength; rest > 0; rest -= layerLength)
            CollectTouching(objects, 0, std::min(rest, layerLength), sample);
    }
    return samples;
}

TrackLayer::AssetCounts TrackLayer::ConstructAssetRequirements(DecorationLevel level, float maxViewableDistance,
                                                               float sampleStep) const
{
    return LargestNeeds<AssetRequirementDictionary>(
        CreateSamplesOfData(maxViewableDistance, sampleStep), ConfigurationCount(),
        [&](IAssetRequirementBuilder& pass, const TrackObjectDataList& sample, int configFlag) {
            // The arguments select the static overload, which counts one sample for one
            // configuration.
            ConstructAssetRequirements(pass, sample, configFlag, level, maxViewableDistance);
        });
}

TrackLayer::ObjectCounts TrackLayer::ConstructObjectRequirements(DecorationLevel level, float maxViewableDistance,
                                                                 float sampleStep) const
{
    return LargestNeeds<ObjectRequirementDictionary>(
        CreateSamplesOfData(maxViewableDistance, sampleStep), ConfigurationCount(),
        [&](IObjectRequirementBuilder& pass, const TrackObjectDataList& sample, int configFlag) {
            ConstructObjectRequirements(pass, sample, configFlag, level);
        });
}

void TrackLayer::ConstructAssetRequirements(IAssetRequirementBuilder& builder, const TrackObjectDataList& objects,
                                            int configMask, DecorationLevel level, float maxViewableDistance)
{
    for (const Ref<ITrackObjectData>& data : objects) {
        if (IsTrackDataActive(*data, configMask, level))
            data->AddAssetPoolRequirements(builder, maxViewableDistance);
    }
}

void TrackLayer::ConstructObjectRequirements(IObjectRequirementBuilder& builder, const TrackObjectDataList& objects,
                                             int configMask, DecorationLevel level)
{
    for (const Ref<ITrackObjectData>& data : objects) {
        if (!IsTrackDataActive(*data, configMask, level))
            continue;
        // An object can need a view on the piece as well as types of its own. Without a view class
        // only the latter are counted.
        if (const Type* viewType = TrackObjectTrackViewFactory::Instance().ViewTypeForData(*data))
            builder.Add(viewType);
        data->AddObjectTypeRequirements(builder);
    }
}

Routine TrackLayer::MirrorConfigs(YieldTimerPtr timer, int maxInstantiationsPerSlice)
{
    // The list is taken once, before any copy exists, so copies are not mirrored again. `copies`
    // runs parallel to it: an original gets at most one copy, shared by all the twins it appears
    // in.
    const TrackObjectDataList originals = GetAllTrackData(false);
    TrackObjectDataList copies(originals.size());
    // Fixed before the loop, because each twin is appended to `configurations` and would otherwise
    // be mirrored in turn. With two mirrorable configurations the twins get indices 2 and 3; an
    // object with flags 3 keeps them, and its copy ends with 4 | 8 = 12.
    const int authoredCount = ConfigurationCount();
    int instantiations = 0;

    for (int source = 0; source < authoredCount; ++source) {
        if (!configurations[source].mirrorable)
            continue;
        const int mirroredFlag = AddMirroredConfiguration(source);
        for (size_t i = 0; i < originals.size() && mirroredFlag != 0; ++i) {
            ITrackObjectData& original = *originals[i];
            // Stored flags may already contain the twin's bit. Left there, it would show the
            // original in the twin beside its mirrored copy.
            original.SetActiveConfigs(original.ActiveConfigs() & ~mirroredFlag);
            if ((original.ActiveConfigs() & ConfigFlag(source)) == 0 || !CanMirror(original))
                continue;
            if (!copies[i]) {
                copies[i] = MakeMirroredCopy(original);
                ++instantiations;
            }
            copies[i]->SetActiveConfigs(copies[i]->ActiveConfigs() | mirroredFlag);

            // The pause comes after the copy has its flag, so no half-finished object is left
            // between slices. The count of copies starts afresh after each pause.
            if (timer->ShouldYield() ||
                (maxInstantiationsPerSlice > 0 && instantiations >= maxInstantiationsPerSlice)) {
                co_yield Wait::Frame();
                instantiations = 0;
            }
        }
    }
}

// Gives the twin's flag, or 0 when the flags are used up.
int TrackLayer::AddMirroredConfiguration(int source)
{
    // Taken as a copy, since push_back may move the elements and leave a reference dangling.
    Configuration twin = configurations[source];
    if (ConfigurationCount() >= kMaxConfigurations) {
        Log::Error(Format("[TrackBuilder] No room to mirror configuration:{0} in layer:{1}", twin.name, Name()), this);
        return 0;
    }
    twin.name += "(Mirrored)";
    configurations.push_back(std::move(twin));
    return ConfigFlag(ConfigurationCount() - 1);
}

bool TrackLayer::CanMirror(const ITrackObjectData& data) const
{
    // Judged by the spline's name alone: none, or one that begins with "Align", passes. Any other
    // object is logged and gets no copy, so the twin lacks it.
    const std::string& spline = data.SplineName();
    if (spline.empty() || spline.starts_with("Align"))
        return true;
    Log::Error(Format("[TrackBuilder] Mirroring will probably not be about the track center if the object's spline:{0} "
                      "is not a central alignment spline. TrackObjectData: {1} in layer:{2}",
                      spline, data.Name(), Name()),
               &data);
    return false;
}

}  // namespace grumm
