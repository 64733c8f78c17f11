/*
 * Builds pools of themed assets and lends tokens from them, with one pool group for each theme
 * name. AddAssetPool picks the theme that supplies a path, and BuildPool loads the references and
 * registers a pool without instances. UpdatePoolInstanceCounts then brings the groups to their
 * targets, after which TakeAsset and TryTakeAsset find a pool through the context. The long
 * operations are jobs that give control back when their timer asks, and the groups must exist
 * before anything is taken.
 */
#include "bundles/pools/PooledAssetProvider.h"

#include "bundles/pools/AssetPathVariation.h"
#include "bundles/resman/ResMan.h"
#include "engine/core/Strings.h"

namespace grumm {

using namespace TrackSystemHelper;

namespace {

// The base path and the variations that the theme lists, up to the first gap.
std::vector<std::string> ListVariations(const std::string& theme, const std::string& basePath)
{
    const ResMan& resources = *ResMan::Instance();
    std::vector<std::string> paths;
    // A missing base path does not end the search, since a model may exist only as numbered
    // variations.
    if (resources.HasFile(theme, basePath))
        paths.push_back(basePath);
    for (int variation = 1; variation <= kMaxModelVariations; ++variation) {
        std::string path = SetAssetPathVariation(basePath, variation);
        // An unchanged path means that no variation could be put into it, and going on would list
        // the base path again. With variations 1, 2 and 4 in the theme, the loop stops at 3 and
        // leaves out 4.
        if (path == basePath || !resources.HasFile(theme, path))
            break;
        paths.push_back(std::move(path));
    }
    return paths;
}

Ref<Object> LoadNow(const std::string& theme, const std::string& path)
{
    return ResMan::Instance()->LoadObjectWithTheme<Object>(theme, path);
}

ResourceRequestPtr LoadLater(const std::string& theme, const std::string& path)
{
    return ResMan::Instance()->LoadObjectWithThemeAsync(theme, path, AssetType::Of<Object>());
}

}  // namespace

DESCRIBE(PooledAssetProvider)
{
    FIELD(debugAutoGrowAssetPools);
}

Ref<TrackAssetPoolGroup> PooledAssetProvider::CreatePoolGroup(std::string_view theme)
{
    if (m_ThemedPools.contains(theme))
        throw std::invalid_argument(Format("There is a pool group for {0} already", theme));
    const Ref<SceneObject> object = SceneObject::Create(Format("PoolGroup:{0}", theme), GetTransform());
    const Ref<TrackAssetPoolGroup> group = object->AddComponent<TrackAssetPoolGroup>();
    // The flag is copied here, so changing it later does not reach groups that exist already.
    group->debugAutoGrowAssetPools = debugAutoGrowAssetPools;
    return m_ThemedPools[theme] = group;
}

void PooledAssetProvider::CreatePoolGroupsForContext(const Context& context)
{
    for (const std::string& theme : context.Themes()) {
        if (!m_ThemedPools.contains(theme))
            CreatePoolGroup(theme);
    }
}

Ref<TrackAssetPoolGroup> PooledAssetProvider::TryGetAssetPoolGroup(std::string_view theme) const
{
    const Ref<TrackAssetPoolGroup>* group = m_ThemedPools.Find(theme);
    return group ? *group : nullptr;
}

std::vector<Ref<TrackAssetPoolGroup>> PooledAssetProvider::GetThemedPoolGroups() const
{
    const auto groups = std::views::values(m_ThemedPools);
    return {groups.begin(), groups.end()};
}

// The context and path are taken by value because the job goes on after the caller's statement has
// ended, when references to its arguments could dangle.
Routine PooledAssetProvider::AddAssetPool(Context context, std::string path, YieldTimerPtr timer, PoolReport onComplete)
{
    const std::string basePath = RemoveAssetPathVariation(path);
    const std::string firstVariation = SetAssetPathVariation(path, 1);
    Ref<AssetPool> pool;
    // Later themes in the context win: if the first and the last both list the path, the pool goes
    // to the last one's group. The search ends at the first pool found.
    for (int i = context.Count() - 1; i >= 0 && !pool; --i) {
        if (timer->ShouldYield()) {
            co_yield Wait::Frame();
            timer->ResumedFromYield();
        }
        const std::string& theme = context[i];
        if (!ResMan::Instance()->HasFile(theme, basePath) && !ResMan::Instance()->HasFile(theme, firstVariation))
            continue;
        Routine build = BuildPool(theme, basePath, timer);
        while (build.Step())
            co_yield build.Current();
        // BuildPool has run to its end here, so the theme is sure to have a group, even if it had
        // none before.
        pool = m_ThemedPools.at(theme)->GetAssetPool(basePath);
    }
    if (onComplete)
        onComplete(pool);
}

Routine PooledAssetProvider::BuildPool(std::string theme, std::string basePath, YieldTimerPtr timer)
{
    const Ref<TrackAssetPoolGroup> group =
        m_ThemedPools.contains(theme) ? m_ThemedPools[theme] : CreatePoolGroup(theme);
    // An existing pool is kept as it is, so asking for the same path again loads nothing.
    if (group->HasAssetPool(basePath))
        co_return;

    const std::vector<std::string> paths = ListVariations(theme, basePath);
    std::vector<TrackAssetFactory::Reference> references;
    for (const std::string& path : paths) {
        // The load time is in seconds and, for an asynchronous load, includes the frames spent
        // waiting.
        const double start = Time::Real();
        const ResourceRequestPtr request = timer->IsRealtime() ? LoadLater(theme, path) : nullptr;
        while (request && !request->IsDone()) {
            // The request needs frames to pass, so the job yields here even if its time slice is
            // not used up.
            timer->ForceYield();
            co_yield Wait::Frame();
            timer->ResumedFromYield();
        }
        const Ref<Object> asset = request ? request->Asset() : LoadNow(theme, path);
        references.push_back({asset, static_cast<float>(Time::Real() - start)});
        if (timer->ShouldYield()) {
            co_yield Wait::Frame();
            timer->ResumedFromYield();
        }
    }

    // The pool is added only after the last reference has loaded, and with a target of 0. The
    // listed paths are then mapped to the base path, so the variations share one pool.
    group->AddAssetPool(std::make_shared<TrackAssetFactory>(std::move(references)), basePath, 0);
    for (const std::string& path : paths)
        group->AddAssetPoolMap(basePath, path);
}

std::optional<PooledAssetProvider::PoolSource> PooledAssetProvider::FindPoolSource(const Context& context,
                                                                                   const std::string& path)
{
    const std::string basePath = RemoveAssetPathVariation(path);
    const std::string firstVariation = SetAssetPathVariation(path, 1);
    // This must search in the same order and with the same test as AddAssetPool, or it would name
    // a theme other than the one that gets the pool. A base path with variations 1 and 2 counts as
    // 3.
    for (int i = context.Count() - 1; i >= 0; --i) {
        const std::string& theme = context[i];
        if (ResMan::Instance()->HasFile(theme, basePath) || ResMan::Instance()->HasFile(theme, firstVariation))
            return PoolSource{theme, static_cast<int>(ListVariations(theme, basePath).size())};
    }
    return std::nullopt;
}

Ref<AssetPool> PooledAssetProvider::AddAssetPoolImmediately(const Context& context, std::string_view path)
{
    Ref<AssetPool> result;
    const auto keep = [&](Ref<AssetPool> pool) { result = std::move(pool); };
    // Finish runs the job to its end before this method returns, so the callback may write to the
    // local result by reference.
    AddAssetPool(context, std::string(path), YieldTimer::NeverYield(), keep).Finish();
    return result;
}

void PooledAssetProvider::ResetAllTargetInstances()
{
    for (const auto& [theme, group] : m_ThemedPools)
        group->ResetAllTargetInstances();
}

Routine PooledAssetProvider::UpdatePoolInstanceCounts(TrackAssetPoolGroup::UpdateType type, YieldTimerPtr timer,
                                                      ProgressReport onProgress)
{
    // By position, since groups may be added while the job waits.
    for (size_t i = 0; i < m_ThemedPools.size(); ++i) {
        TrackAssetPoolGroup& group = *m_ThemedPools.begin()[i].second;
        Routine update = group.UpdateInstanceCounts(type, timer, ProgressOfPart(onProgress, i, m_ThemedPools.size()));
        // As in ObjectPoolGroup, inner steps run on without a pause until the timer wants a yield.
        while (update.Step()) {
            if (timer->ShouldYield()) {
                co_yield update.Current();
                timer->ResumedFromYield();
            }
        }
    }
}

bool PooledAssetProvider::TryTakeAsset(std::string_view path, const Context& context, AssetTokenPtr& token)
{
    const Ref<AssetPool> pool = FindPool(path, context);
    token = pool ? pool->TryTake() : nullptr;
    // The result tells only whether a pool was found. A used-up pool gives true with a null token,
    // which lets TakeAsset log the two cases differently.
    return bool(pool);
}

AssetTokenPtr PooledAssetProvider::TakeAsset(std::string_view path, const Context& context)
{
    AssetTokenPtr token;
    if (path.empty())
        Log::Error("[TrackBuilder] ThemePoolGroup.Take: Expected non-null AssetPath to Take", &GetObject());
    else if (!TryTakeAsset(path, context, token))
        Log::Error(Format("[TrackBuilder] ThemePoolGroup: Expected: {0} to be built. context:{1}", path, context),
                   &GetObject());
    else if (!token)
        Log::Error(Format("[TrackBuilder] ThemePoolGroup: Asset Pool exhausted for Asset:{0} in context: {1} You need "
                          "to increase pool sizes, or check assets are being returned",
                          path, context),
                   &GetObject());
    return token;
}

Ref<AssetPool> PooledAssetProvider::FindPool(std::string_view path, const Context& context) const
{
    // The first theme in search order whose group has a pool for the path decides, even if that
    // pool is used up. A theme without a group throws, but only if the search gets that far.
    for (const std::string& theme : context.SearchOrder()) {
        const Ref<TrackAssetPoolGroup> group = TryGetAssetPoolGroup(theme);
        if (!group)
            throw std::logic_error(
                Format("Fatal error; Asset:{0} requested of theme:{1} but this theme context doesn't "
                       "exist in the built ThemePoolGroups:{2}{3}",
                       path, context, Join(std::views::keys(m_ThemedPools), ", "), m_ThemedPools.empty() ? "" : ", "));
        if (Ref<AssetPool> pool = group->TryGetAssetPool(path))
            return pool;
    }
    return nullptr;
}

void PooledAssetProvider::LogAssetInstantiateTimes(bool brief, int maxEntries) const
{
    LogTimes("Asset average INSTANTIATION Times", &GetInstantiateTime, brief, maxEntries);
}

void PooledAssetProvider::LogAssetLoadTimes(bool brief, int maxEntries) const
{
    LogTimes("Asset max LOAD Times", &GetLoadTime, brief, maxEntries);
}

float PooledAssetProvider::GetLoadTime(const AssetPool& pool)
{
    const auto* factory = dynamic_cast<const TrackAssetFactory*>(pool.AssetFactory().get());
    // Pools whose factory is of another kind count as 0 and so sort to the end of the load times.
    return factory ? factory->MaxReferenceLoadTime() : 0;
}

std::vector<PooledAssetProvider::AssetEntry> PooledAssetProvider::CompileAssetEntries() const
{
    std::vector<AssetEntry> entries;
    for (const auto& [theme, group] : m_ThemedPools) {
        for (const auto& [path, pool] : group->GetUniquePoolsEnumerator())
            entries.push_back({path, theme, pool.get()});
    }
    return entries;
}

void PooledAssetProvider::LogTimes(std::string_view title, float (*timeOf)(const AssetPool&), bool brief,
                                   int maxEntries) const
{
    std::vector<AssetEntry> entries = CompileAssetEntries();
    // Largest times come first, and pools with equal times keep the order of their groups.
    std::ranges::stable_sort(entries, std::greater(), [&](const AssetEntry& entry) { return timeOf(*entry.pool); });

    std::string text = Format("{0}:{1}\n  Loaded Themes: ", title, entries.size());
    for (const auto& [theme, group] : m_ThemedPools)
        text += " " + theme;
    text += '\n';
    // A negative limit counts as 0. With 50 entries and a limit of 20, the log shows 20 lines and
    // then says that 30 more remain.
    const size_t shown = std::min<size_t>(entries.size(), std::max(maxEntries, 0));
    for (size_t i = 0; i < shown; ++i) {
        const auto& [path, theme, pool] = entries[i];
        // Times are kept in seconds, so 0.0123 is shown as 12.30 ms.
        FormatTo(text, " {0:d2} {1,10:0.00} ms {2,-15} {3}\n", i, timeOf(*pool) * 1000, theme,
                 brief ? ResMan::PrettyAssetName(path) : path);
    }
    if (shown < entries.size())
        FormatTo(text, " ...and {0} more assets", entries.size() - shown);
    Log::Info(text, &GetObject());
}

}  // namespace grumm
