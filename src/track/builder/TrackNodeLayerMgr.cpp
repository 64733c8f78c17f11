/*
 * Shows, hides and destroys the pooled views of one layer on one track node. SetLayer fixes the
 * number of views: the configuration's objects, repeated for each iteration of the layer, so view
 * v is object v % count in iteration v / count. ForEachObject works out how far the hero is past
 * each object, and streaming and clearing both run through it. A slot holds a token and a view
 * while shown, and a destroyed mark that lasts until ResetViewStates. Views may call back into
 * this class, so slots are brought up to date before a view is told of a change.
 */
#include "track/builder/TrackNodeLayerMgr.h"

#include "bundles/pools/ObjectPoolGroup.h"
#include "track/builder/TrackNode.h"
#include "track/builder/views/ViewFactories.h"

namespace grumm {

namespace {

// Sky objects and indestructible ones survive every kind of clearing. UnderBoost also keeps what
// is visible during a boost, and BoostLandingPoint takes only objects that are to go when it ends.
bool CanBeDestroyed(const ITrackObjectData& data, TrackNodeLayerMgr::DestroyType type)
{
    using enum TrackNodeLayerMgr::DestroyType;
    if (data.Indestructable() || data.SkyMode() != eTrackObjectSkyMode::Floor)
        return false;
    if (type == UnderBoost)
        return !data.VisibleDuringBoost();
    return type != BoostLandingPoint || data.DestroyOnBoostEnd();
}

std::string ExplainMisfit(SkippedReason reason)
{
    if (reason == SkippedReason::Unknown) {
        return " Unknown. Layer & Track combination hasn't been specified in LayerMatrix, OR Track/Layer combination "
               "has been excluded, check log for warnings and errors on startup.";
    }
    return Format("Reason: {0} Check there are valid Track & Layer combinations in the Track Layer matrix", reason);
}

}  // namespace

DESCRIBE(TrackNodeLayerMgr) {}

void TrackNodeLayerMgr::Initialise(Ref<TrackNode> parentNode, TrackServiceProviderPtr serviceProvider)
{
    m_ParentNode = std::move(parentNode);
    m_ServiceProvider = std::move(serviceProvider);
}

void TrackNodeLayerMgr::SetLayer(TrackLayerMetaPtr meta, const Context& themeContext, int configIdx)
{
    // Comes before the checks, so a layer that can't be set leaves this empty and not with the old
    // layer.
    ClearLayer();
    const bool hasConfig = CheckConfigIdx(*meta, configIdx);
    TrackLayerCachePtr cache = FindLayerCache(*meta, themeContext);
    if (!hasConfig || !cache)
        return;

    // Held against the limit before it is narrowed to int below: 12 objects over 5 iterations need
    // 60 views.
    const int64_t views = std::ssize(meta->GetConfigCache(configIdx).orderedTrackObjectData) * cache->iterations;
    if (views > kMaxViews) {
        Log::Error(Format("Layer:{0} needs {1} views on {2}, and a layer can have {3}", meta->LayerPath(), views,
                          cache->trackTemplatePath, kMaxViews),
                   this);
        return;
    }
    m_LayerMeta = std::move(meta);
    m_LayerTrackCache = std::move(cache);
    m_LayerConfigIdx = configIdx;
    m_ThemeContext = themeContext;
    m_MaxLayerViews = static_cast<int>(views);
    if (std::ssize(m_Slots) < views)
        m_Slots.resize(static_cast<size_t>(views));
}

// Whoever dealt kNoConfig has said why.
bool TrackNodeLayerMgr::CheckConfigIdx(const TrackLayerMeta& meta, int configIdx) const
{
    const int count = meta.LayerTemplate()->ConfigurationCount();
    if (configIdx >= 0 && configIdx < count)
        return true;
    if (configIdx != TrackLayerMeta::kNoConfig) {
        Log::Error(Format("Provided Layer Config:{0} is out of range of Layer's configuration count:{1} Layer:{2}",
                          configIdx, count, meta.LayerPath()),
                   this);
    }
    return false;
}

TrackLayerCachePtr TrackNodeLayerMgr::FindLayerCache(const TrackLayerMeta& meta, const Context& themeContext) const
{
    const std::string& trackPath = m_ParentNode->TrackTemplatePath();
    SkippedReason reason{};
    TrackLayerCachePtr cache = meta.TryGetTrackLayerCache(trackPath, reason);
    if (!cache) {
        Log::Error(Format("Cannot set layer to track - {0}\n{1}\n{2}\n{3}", ExplainMisfit(reason), trackPath,
                          meta.LayerPath(), themeContext),
                   this);
    }
    return cache;
}

void TrackNodeLayerMgr::ClearLayer()
{
    // This call and the next count up to m_MaxLayerViews, so they must run before it is set to 0,
    // or views would stay out of their pools.
    ReturnAllViewObjects();
    ResetViewStates();
    m_MaxLayerViews = 0;
    m_LayerMeta = nullptr;
    m_LayerTrackCache = nullptr;
    m_LayerConfigIdx = TrackLayerMeta::kNoConfig;
    m_ThemeContext = {};
}

bool TrackNodeLayerMgr::KeepLayerIfLoaded()
{
    if (m_LayerMeta && !m_LayerMeta->LayerTemplate())
        ClearLayer();
    return HasLayer();
}

std::string_view TrackNodeLayerMgr::LayerPath() const
{
    return m_LayerMeta ? std::string_view(m_LayerMeta->LayerPath()) : std::string_view();
}

const Ref<ITrackObjectData>& TrackNodeLayerMgr::GetDataForViewId(int viewId) const
{
    if (viewId < 0 || viewId >= m_MaxLayerViews)
        throw std::out_of_range(Format("There is no view {0}", viewId));
    return Config().orderedTrackObjectData[viewId % ObjectCount()];
}

template <class Action>
void TrackNodeLayerMgr::ForEachObject(float distance, Action action)
{
    if (!KeepLayerIfLoaded())
        return;
    // A view may set off anything, even the culling of this node.
    const TrackLayerMetaPtr meta = m_LayerMeta;
    const TrackObjectDataList& objects = Config().orderedTrackObjectData;
    const int objectCount = ObjectCount();
    const bool isDynamic = m_ParentNode->IsDynamicTrack();
    const float scale = m_LayerTrackCache->scale;

    // Stops as soon as a callback has cleared the layer or set another, since the slots then no
    // longer match `objects`.
    for (int viewId = 0; viewId < m_MaxLayerViews && m_LayerMeta == meta; ++viewId) {
        if (m_Slots[viewId].isDestroyed)
            continue;
        ITrackObjectData& data = *objects[viewId % objectCount];
        // Where the object sits along the piece. On a dynamic one, an iteration offset of 60, a
        // scale of 2 and a spline distance of 5 give 70; a hero at 50 is then at -20, which is 20
        // m short of it.
        const float anchor =
            isDynamic ? m_LayerTrackCache->OffsetOfIteration(viewId / objectCount) + scale * data.LayerSplineDist()
                      : data.GetTransform().LocalPosition().z;
        Guarded(&data, [&] { action(viewId, data, distance - anchor); });
    }
}

void TrackNodeLayerMgr::UpdateViewAssetsInRange(float distance, const StreamingRanges& ranges,
                                                TrackLayer::RangeType rangeType)
{
    // Assets are not streamed farther out than their objects: 150 ahead with an object range of
    // 100 becomes 100.
    const float assetAhead = std::min(ranges.objectAhead, ranges.assetAhead);
    const float assetBehind = std::min(ranges.objectBehind, ranges.assetBehind);
    ForEachObject(distance, [&](int viewId, ITrackObjectData& data, float pastObject) {
        const bool isWanted = TrackLayer::IsInRange(data, m_LayerTrackCache->scale, pastObject, ranges.objectAhead,
                                                    ranges.objectBehind, rangeType) &&
                              (data.SkyMode() == eTrackObjectSkyMode::Floor || IsInSkyWindow(data, pastObject));
        const Slot& slot = m_Slots[viewId];
        // Either call may be refused for this frame and leave the slot as it was; the next update
        // then tries again.
        if (isWanted && !slot.token)
            ShowView(viewId, data);
        else if (!isWanted && slot.token)
            HideView(viewId, data);

        if (slot.view && slot.view->GetObject().IsActiveSelf())
            slot.view->UpdateAssetsInRange(pastObject, assetAhead, assetBehind);
    });
}

bool TrackNodeLayerMgr::IsInSkyWindow(const ITrackObjectData& data, float distance) const
{
    const Ref<ITrackGame> game = ITrackGame::Current();
    const std::optional<ITrackGame::SkyWindow> window = game ? game->GetSkyWindow() : std::nullopt;
    if (!window)
        return false;
    // Puts the object on the scale of the boost window: a hero at 500 and 40 m short of it gives
    // 540. With pooling limits of -10 and 10 at scale 1 it spans 530 to 550. A window from 535 to
    // 600 overlaps that, which is enough for SkyPartial, but doesn't contain it.
    const float origin = window->heroDistance - distance;
    const float start = origin + m_LayerTrackCache->scale * data.PoolingRangeMin();
    const float end = origin + m_LayerTrackCache->scale * data.PoolingRangeMax();
    if (data.SkyMode() == eTrackObjectSkyMode::SkyPartial)
        return window->boostStart <= end && window->boostEnd >= start;
    return window->boostStart <= start && window->boostEnd >= end;
}

void TrackNodeLayerMgr::ShowView(int viewId, ITrackObjectData& data)
{
    const Ref<TrackOptimiser> optimiser = TrackOptimiser::Instance();
    if (optimiser && !optimiser->CanEnableThisFrame(data))
        return;
    const Type* viewType = TrackObjectTrackViewFactory::Instance().ViewTypeForData(data);
    const Ref<AssetPool> pool = viewType ? m_ServiceProvider->objectPools->TryGetAssetPool(*viewType) : nullptr;
    if (!pool) {
        Log::Error(Format("Object Pool does not exist for type:{0} from object:{1} from Layer:{2}",
                          viewType ? viewType->Name() : "", data.Name(), LayerPath()),
                   this);
        return;
    }

    Slot& slot = m_Slots[viewId];
    slot.token = pool->Take();
    ++m_ActiveViewCount;
    slot.view = slot.token->GetAsset<ITrackObjectTrackView>();
    slot.view->GetTransform().SetParent(GetTransform(), Keep::LocalPose);
    slot.view->GetObject().SetActive(true);
    if (optimiser)
        optimiser->OnTrackObjectEnabled(data);
    // Comes last, because the view may call back: its token, view and count are recorded by now,
    // so RemoveView can take it away again.
    slot.view->OnAppliedToTrack({m_ParentNode->TrackInstance(), m_ServiceProvider, m_LayerTrackCache, m_ThemeContext,
                                 data, m_LayerTrackCache->OffsetOfIteration(viewId / ObjectCount()), kMaxFloat,
                                 m_LayerTrackCache->scale});
}

void TrackNodeLayerMgr::HideView(int viewId, const ITrackObjectData& data)
{
    // The optimiser has a say only on this path; RemoveView, when called directly, takes the view
    // off at once.
    if (const Ref<TrackOptimiser> optimiser = TrackOptimiser::Instance()) {
        if (!optimiser->CanDisableThisFrame(data))
            return;
        optimiser->OnTrackObjectDisabled(data);
    }
    RemoveView(viewId);
}

void TrackNodeLayerMgr::RemoveView(int viewId)
{
    Slot& slot = m_Slots.at(viewId);
    // The slot is emptied before the view is told, so a nested call for it finds no token and
    // neither counts nor returns it twice.
    const AssetTokenPtr token = std::exchange(slot.token, nullptr);
    const Ref<ITrackObjectTrackView> view = std::exchange(slot.view, nullptr);
    if (!token)
        return;
    --m_ActiveViewCount;
    // Whatever the view does, its pool must have it back.
    if (view)
        Guarded(view.Get(), [&] { view->OnRemovalFromTrack(); });
    token->Return();
}

void TrackNodeLayerMgr::ReturnAllViewObjects()
{
    // The slots aren't marked as destroyed, so the views can come back when they are wanted again.
    for (int viewId = 0; viewId < m_MaxLayerViews && m_ActiveViewCount > 0; ++viewId)
        RemoveView(viewId);
}

void TrackNodeLayerMgr::DestroyViewsInRange(float distance, const Clearing& clearing)
{
    ForEachObject(distance, [&](int viewId, const ITrackObjectData& data, float pastObject) {
        if (!CanBeDestroyed(data, clearing.destroyType))
            return;
        const Ref<ITrackObjectTrackView>& view = m_Slots[viewId].view;
        // A shown view answers for its own assets. One that isn't shown is judged by its data,
        // with no limit behind the hero, so objects already passed count as well.
        const bool isHit =
            view ? view->HasAssetsInRange(pastObject, clearing.rangeAhead, clearing.rangeBehind, clearing.rangeType)
                 : TrackLayer::IsInRange(data, m_LayerTrackCache->scale, pastObject, clearing.rangeAhead, kMaxFloat,
                                         clearing.rangeType);
        if (isHit) {
            DestroyView(viewId);
            DestroyGroup(data.ContiguousGroup());
        }
    });
}

void TrackNodeLayerMgr::DestroyView(int viewId)
{
    // Marked even when no view is shown; ForEachObject then passes the slot over, so it can't
    // stream in again before ResetViewStates.
    m_Slots[viewId].isDestroyed = true;
    RemoveView(viewId);
}

void TrackNodeLayerMgr::DestroyGroup(std::string_view contiguousGroup)
{
    DestroyGroupBut(contiguousGroup, nullptr);
}

void TrackNodeLayerMgr::InvincibleHitGroup(const Ref<ITrackObjectTrackView>& primaryTarget)
{
    const Ref<ITrackObjectData> data = primaryTarget ? primaryTarget->IData() : nullptr;
    // A contiguous child sets nothing off. Otherwise the rest of the group goes and the view that
    // was hit stays.
    if (data && !data->ContiguousChild())
        DestroyGroupBut(data->ContiguousGroup(), primaryTarget);
}

void TrackNodeLayerMgr::DestroyGroupBut(std::string_view contiguousGroup, const Ref<ITrackObjectTrackView>& spared)
{
    if (!HasLayer())
        return;
    const int objectCount = ObjectCount();
    for (const int index : Config().GetDataIndexesForGroup(contiguousGroup)) {
        // The group goes in every iteration: index 1 of 3 objects, with 12 views, takes views 1,
        // 4, 7 and 10.
        for (int viewId = index; viewId < m_MaxLayerViews; viewId += objectCount) {
            if (!spared || m_Slots[viewId].view != spared)
                DestroyView(viewId);
        }
    }
}

void TrackNodeLayerMgr::ResetViewStates()
{
    for (Slot& slot : std::span(m_Slots).first(m_MaxLayerViews))
        slot.isDestroyed = false;
}

void TrackNodeLayerMgr::DebugLog(int viewId, std::string_view message) const
{
    const Object* view = GetView(viewId).Get();
    // The object's data stands in as the log's context when no view is shown, and looking it up
    // throws for an id out of range.
    Log::Info(message, view ? view : GetDataForViewId(viewId).Get());
}

}  // namespace grumm
