/*
 * Edits a layer and previews it. A configuration is known to objects only by its index, as a bit
 * in their flags, so moving or removing one also rewrites the flags of the layer's objects. The
 * reference's splines are baked into a cache by name: SetRefTrack and SetDynamicLength drop it,
 * BuildCachedSplines fills it, and lookups and gizmos read it. Previews go another way:
 * BuildPreview supplies services, and TestBuildLayer fits the layer to a piece with a
 * TrackLayerCache and creates a view for each object and repetition.
 */
#include "bundles/pools/UnpooledAssetProvider.h"
#include "engine/render/DebugLines.h"
#include "track/builder/layers/TrackLayer.h"
#include "track/builder/views/ViewFactories.h"
#include "track/pieces/DynamicTrack.h"
#include "track/pieces/splines/BakedSplineFactory.h"

namespace grumm {

namespace {

constexpr int kLocalSplineGranularity = 1000;
// Removing a configuration shifts only the low half of the flags, and sets this bit. Stored layers carry the result.
constexpr int kShiftedFlags = 0xFFFF;
constexpr int kRemovalFlag = 1 << 30;

Static<bool> s_IsAuthoring;

// The views of a preview keep their services, and with those the provider of their assets.
struct PreviewServices final : TrackServiceProvider {
    // The members are constructed before this body runs, so `assets` exists by the time the
    // reference to it is taken.
    PreviewServices() { themedAssetProvider = Ref<UnpooledAssetProvider>(assets); }

    UnpooledAssetProvider assets;
};

template <class Change>
void ChangeConfigFlags(const TrackLayer& layer, Change change)
{
    // Inactive objects are included, so their flags stay in step with the configurations too.
    for (const Ref<ITrackObjectData>& data : layer.GetAllTrackData(false))
        data->SetActiveConfigs(change(data->ActiveConfigs()));
}

}  // namespace

bool TrackLayer::IsAuthoring()
{
    return *s_IsAuthoring;
}

void TrackLayer::SetAuthoring(bool authoring)
{
    *s_IsAuthoring = authoring;
}

int TrackLayer::AddConfiguration(std::string name, int index)
{
    configurations.push_back({.name = std::move(name)});
    int at = ConfigurationCount() - 1;
    // The new entry sinks one place at a time, which keeps the others in order and carries the
    // objects' flags along. With three configurations and index 1 it is appended at 3, swapped
    // with 2 and then with 1, and 1 is returned. A negative index, or one past the end, leaves it
    // last.
    for (; index >= 0 && at > index; --at)
        SwapConfiguration(at, at - 1);
    return at;
}

void TrackLayer::SwapConfiguration(int a, int b)
{
    // Both lookups throw on a bad index before anything has changed, so names and flags cannot
    // drift apart.
    std::swap(configurations.at(a), configurations.at(b));
    ChangeConfigFlags(*this, [&](int flags) { return SwapBit(flags, a, b); });
    visualisationConfigMask = SwapBit(visualisationConfigMask, a, b);
}

int TrackLayer::SwapBit(int value, int a, int b)
{
    // Equal bits need no change, and differing ones are swapped by flipping both. For value 5
    // (binary 101) with a = 0 and b = 1 the bits differ, so 5 ^ 3 gives 6 (binary 110).
    const bool differ = ((value & ConfigFlag(a)) != 0) != ((value & ConfigFlag(b)) != 0);
    return differ ? value ^ (ConfigFlag(a) | ConfigFlag(b)) : value;
}

void TrackLayer::RemoveConfiguration(int index)
{
    if (index < 0 || index >= ConfigurationCount())
        throw std::out_of_range(Format("{0} has no configuration {1}", Name(), index));
    configurations.erase(configurations.begin() + index);

    const int removed = ConfigFlag(index);
    // The low-half bits above the removed one. The subtraction is done unsigned because the flag
    // of index 31 is the smallest int, and taking 1 from that would overflow. For index 1 this is
    // 0xFFFC: flags 13 (binary 1101) keep bit 0, bits 2 and 3 move down to 1 and 2, and the result
    // is 7 plus the removal bit.
    const int above = kShiftedFlags & ~(removed | static_cast<int>(static_cast<unsigned>(removed) - 1));
    ChangeConfigFlags(*this,
                      [&](int flags) { return (flags & ~(removed | above)) | (flags & above) >> 1 | kRemovalFlag; });
}

void TrackLayer::ClearAllObjectsConfigFlags(int flag)
{
    ChangeConfigFlags(*this, [&](int flags) { return flags & ~flag; });
}

void TrackLayer::SetAllObjectsConfigFlags(int flag)
{
    ChangeConfigFlags(*this, [&](int flags) { return flags | flag; });
}

const TrackLayer::Configuration* TrackLayer::GetFirstActiveConfiguration() const
{
    return GetFirstActiveConfiguration(visualisationConfigMask);
}

const TrackLayer::Configuration* TrackLayer::GetFirstActiveConfiguration(int mask) const
{
    const int index = GetFirstActiveConfigurationIdx(mask);
    // Points into `configurations`, so it must not be kept across a call that adds or removes one.
    return index < 0 ? nullptr : &configurations[index];
}

int TrackLayer::GetFirstActiveConfigurationIdx(int mask) const
{
    // The lowest set bit wins, so a mask of 6 gives index 1. Bits beyond the last configuration,
    // such as the one RemoveConfiguration sets, are passed over as long as the layer has no
    // configuration there.
    for (int index = 0; index < ConfigurationCount(); ++index) {
        if (mask & ConfigFlag(index))
            return index;
    }
    return -1;
}

void TrackLayer::CycleConfiguration()
{
    // Without this the remainder below would divide by zero.
    if (configurations.empty())
        return;
    // With none active the index is -1, so the first comes next. With three configurations and a
    // mask of 4 the index is 2, and 3 % 3 leads back to the first. A mask of several flags shrinks
    // to one.
    const int next = GetFirstActiveConfigurationIdx(visualisationConfigMask) + 1;
    visualisationConfigMask = ConfigFlag(next % ConfigurationCount());
}

void TrackLayer::SetDynamicLength(int length)
{
    // On a dynamic reference the baked lines are as long as the layer, so a new length makes them
    // stale. They are only dropped here; BuildCachedSplines has to be called to get them back.
    if (std::exchange(dynamicLength, length) != length)
        m_CachedLocalSplines.clear();
}

void TrackLayer::SetRefTrack(const Ref<TrackRefBase>& track)
{
    // A refused reference leaves the old one and its baked splines in place. Null is accepted and
    // clears both.
    if (track && !track->ValidateSetupForReference(true))
        return;
    refTrack = track;
    m_CachedLocalSplines.clear();
    if (IsAuthoring())
        BuildCachedSplines();
}

void TrackLayer::BuildCachedSplines()
{
    m_CachedLocalSplines.clear();
    for (const Ref<TrackRefSpline>& spline : GetAllSplines()) {
        // The cache is keyed by name, so only the first spline of a name is kept.
        if (m_CachedLocalSplines.contains(spline->Name())) {
            Log::Error(Format("Did not expect splines with duplicate names:{0} in refTrack:{1}", spline->Name(),
                              refTrack->Name()),
                       this);
            continue;
        }
        spline->Refresh();
        const BakedSplinePtr baked = BakeLocalSpline(*spline);
        baked->ShowControlPoints = baked->ShowApproximation = baked->ShowOrientation = baked->ShowTangents = false;
        m_CachedLocalSplines.emplace(spline->Name(), baked);
    }
}

// On a dynamic reference the layer is authored on straight lines as long as one repetition.
BakedSplinePtr TrackLayer::BakeLocalSpline(TrackRefSpline& spline) const
{
    const Transform& space = refTrack->GetTransform();
    if (!IsRefTrackDynamic())
        return BakedSplineFactory::Create(spline, space.WorldToLocal(), kLocalSplineGranularity);

    // Only the spline's first point is used, brought into the reference's space. The line runs
    // from there along z: a start of (1, 0, 0) and a length of 50 end at (1, 0, 50), with the same
    // rotation at both ends.
    const Vec3 start = space.InverseTransformPoint(spline.PointAt(0).Position());
    const Quat rotation = Inverse(space.Rotation()) * spline.PointAt(0).Rotation();
    return BakedSplineFactory::Create(std::array{start, start + Vec3(0, 0, dynamicLength)},
                                      std::array{rotation, rotation}, 1);
}

BakedSplinePtr TrackLayer::FindCachedLocalSpline(std::string_view name) const
{
    const BakedSplinePtr* spline = m_CachedLocalSplines.Find(name);
    return spline && !name.empty() ? *spline : nullptr;
}

TrackRefSplines TrackLayer::GetAllSplines() const
{
    return refTrack ? refTrack->Splines() : TrackRefSplines();
}

TrackRefSplines TrackLayer::GetAllLaneSplines() const
{
    TrackRefSplines lanes;
    if (refTrack)
        refTrack->FindConnectedLaneSplines(lanes, true);
    return lanes;
}

std::string TrackLayer::GetDefaultSpline() const
{
    // Needs a reference to be set; `at` throws if that has no input.
    return refTrack->inputs.at(0)->GetAlignment()->Name();
}

bool TrackLayer::IsMirrorable() const
{
    if (IsRefTrackDynamic())
        return true;
    // A static piece can be mirrored only when it is a plain run, with one way in, one way out,
    // and the same alignment and lanes at both. Comparing the lane counts first keeps the lane
    // test from asking the output for a lane it lacks.
    if (!refTrack || refTrack->inputs.size() != 1 || refTrack->outputs.size() != 1)
        return false;
    const TrackRefConnectionPoint& input = *refTrack->inputs[0];
    const TrackRefConnectionPoint& output = *refTrack->outputs[0];
    const auto runsThrough = [&](int lane) { return input.GetLane(lane) == output.GetLane(lane); };
    return input.laneCount() == output.laneCount() && input.GetAlignment() == output.GetAlignment() &&
           std::ranges::all_of(std::views::iota(0, input.laneCount()), runsThrough);
}

Context TrackLayer::VisualisationThemeContext() const
{
    if (visualisationThemeOverride.Count() > 0)
        return visualisationThemeOverride;
    return visualisationThemeIdentifier.empty() ? Context() : FindTrackLayerVisualisation(visualisationThemeIdentifier);
}

bool TrackLayer::IsVisualisationThemeContextValid() const
{
    const Context context = VisualisationThemeContext();
    // none_of is true for a context without themes, so the count has to be tested as well.
    return context.Count() > 0 && std::ranges::none_of(context.Themes(), std::ranges::empty);
}

Ref<ITrackObjectLayerView> TrackLayer::AddLayerViewForData(ITrackObjectData& data)
{
    const auto view = TrackObjectLayerViewFactory::Instance().AddViewForData(data.GetObject(), data);
    Transform& transform = data.GetTransform();
    // The parent is set first, because the local position and rotation that follow are relative to
    // it.
    transform.SetParent(TrackObjects());
    transform.SetLocalPosition(kZero);
    transform.SetLocalRotation(kNoRotation);
    return view;
}

void TrackLayer::RefreshDataImmediately()
{
    // The splines come first, so that the views refresh with the new ones in place.
    BuildCachedSplines();
    for (const Ref<ITrackObjectLayerView>& view : GetComponentsInChildren<ITrackObjectLayerView>(Inactive::Include))
        view->RefreshAll(true);
}

void TrackLayer::TestBuildLayer(const Ref<TrackBase>& track, const TrackServiceProviderPtr& services,
                                const Context& themeContext, DecorationLevel /*level*/, const Ref<Transform>& target)
{
    // The piece on show is both template and measured instance, so repetitions and stretch are
    // worked out for it alone.
    const auto cache = std::make_shared<const TrackLayerCache>("", this, "", track, track);
    // Configuration and quality flags are not consulted here, only whether the objects are active.
    for (const Ref<ITrackObjectData>& data : TrackObjects()->GetComponentsInChildren<ITrackObjectData>()) {
        for (int iteration = 0; iteration < cache->iterations; ++iteration) {
            const Ref<SceneObject> object = SceneObject::Create(data->Name(), target);
            const auto view = TrackObjectTrackViewFactory::Instance().AddViewForData(*object, *data);
            if (!view)
                continue;
            view->OnAppliedToTrack({track, services, cache, themeContext, data, cache->OffsetOfIteration(iteration),
                                    kMaxFloat, cache->scale});
            view->UpdateAssetsInRange(0, kMaxFloat, kMaxFloat);
        }
    }
}

void TrackLayer::BuildPreview(TrackBase& track, const Context& themeContext, DecorationLevel level,
                              const Ref<Transform>& target)
{
    TestBuildLayer(track, std::make_shared<PreviewServices>(), themeContext, level, target);
}

void TrackLayer::OnActivated()
{
    DebugLines::Gizmos().Subscribe(this, &TrackLayer::DrawGizmos);
}

void TrackLayer::OnDeactivated()
{
    // Must mirror OnActivated, or the gizmo event would go on calling a deactivated layer.
    DebugLines::Gizmos().Unsubscribe(this, &TrackLayer::DrawGizmos);
}

void TrackLayer::DrawGizmos()
{
    const Transform& space = GetTransform();
    if (IsRefTrackDynamic())
        DebugLines::Line(space.Position(), space.TransformPoint(Vec3(0, 0, dynamicLength)), Color::Red());

    for (const auto& [name, spline] : m_CachedLocalSplines) {
        // At least one step, so the division below is never by zero. Both ends are drawn: 2 steps
        // give the parameters 0, 0.5 and 1.
        const int steps = std::max(spline->Count() * spline->Granularity(), 1);
        std::vector<Vec3> points;
        for (int step = 0; step <= steps; ++step)
            points.push_back(space.TransformPoint(spline->InterpolateFast(float(step) / float(steps))));
        GizmosDrawLine(points, Color::Green());
    }
}

void TrackLayer::GizmosDrawLine(std::span<const Vec3> points, Color color)
{
    // Starting at 1 means that an empty span or a single point draws nothing.
    for (size_t i = 1; i < points.size(); ++i)
        DebugLines::Line(points[i - 1], points[i], color);
}

}  // namespace grumm
