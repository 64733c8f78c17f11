/*
 * Resolves themed paths to assets. Themes are added first, from an index file or from ready data,
 * and each becomes a ThemeView keyed by its name. A look-up by context tries its themes one at a
 * time through the single-theme methods, which find the view and let it load the file, at once or
 * as a request. LoadObject takes its context from a stack, so a push must come before it and a pop
 * should follow.
 */
#include "bundles/resman/ResMan.h"

#include "bundles/resman/ResourceAdapters.h"
#include "engine/assets/MissingBehaviour.h"

namespace grumm {

namespace {

Static<std::unique_ptr<ResMan>> s_Instance;

std::shared_ptr<IResourceAdapter> OrBuiltIn(std::shared_ptr<IResourceAdapter> adapter)
{
    return adapter ? adapter : std::make_shared<DefaultResourcesAdapter>();
}

// The first result that tests true, from the most specific theme on.
template <class Try>
auto SearchThemes(const Context& context, Try tryTheme) -> decltype(tryTheme(context[0]))
{
    // For "Core.Forest" this tries Forest, then Core. With no themes, or no hit, the result is the
    // empty value of its type: false, an empty Ref or a null request. The context[0] in the
    // signature is never evaluated, so an empty context does not throw.
    for (const std::string& theme : context.SearchOrder()) {
        if (auto found = tryTheme(theme))
            return found;
    }
    return {};
}

// An object counts once, however many of its components are missing.
int CalculateMissingComponents(const SceneObject& top)
{
    const auto isDamaged = [](const Ref<Transform>& part) { return bool(part->GetComponent<MissingBehaviour>()); };
    return static_cast<int>(
        std::ranges::count_if(top.GetComponentsInChildren<Transform>(Inactive::Include), isDamaged));
}

// Only reports: the caller still hands out the asset.
void CheckForDamage(const Object& asset, std::string_view theme, std::string_view path)
{
    // The types are compared by identity, so this matches an object that is exactly an Asset, not
    // one of a derived type.
    if (&asset.GetType() == &Asset::StaticType())
        Log::Error(Format("[Resman] Corrupt asset found in theme: {0} when loading: {1} ", theme, path), &asset);
    const auto* top = dynamic_cast<const SceneObject*>(&asset);
    if (const int count = top ? CalculateMissingComponents(*top) : 0; count > 0)
        Log::Warning(
            Format("[ResMan] {0} objects with missing components in theme: {1} when loading: {2}", count, theme, path),
            &asset);
}

}  // namespace

ResMan::ResMan(bool debug) : m_Debug(debug)
{
    Log::Info("[ResMan] Initialised");
}

Ref<ResMan> ResMan::Instance()
{
    return s_Instance->get();
}

// Installing a new instance destroys the one before it, and an empty pointer leaves none
// installed.
void ResMan::SetInstance(std::unique_ptr<ResMan> instance)
{
    *s_Instance = std::move(instance);
}

void ResMan::LoadThemeIndex(std::string_view themeName, std::shared_ptr<IResourceAdapter> adapter)
{
    // The adapter is needed here already, to read the index itself, and then passes to the theme
    // for its files.
    adapter = OrBuiltIn(std::move(adapter));
    const std::string path = ThemeView::ResourcePathOf(themeName, ThemeData::kFileName);
    const Ref<TextAsset> index = adapter->Load(path, AssetType::Of<TextAsset>()).As<TextAsset>();
    if (!index)
        throw std::runtime_error(Format("[ResMan] Theme index not found:{0} at:{1}", themeName, path));
    ThemeData data;
    data.LoadFromString(index->Text());
    // The check for a theme that was added before happens in here, after the index has been read
    // and parsed.
    LoadThemeFromData(themeName, data, std::move(adapter));
}

void ResMan::LoadThemeFromData(std::string_view themeName, const ThemeData& data,
                               std::shared_ptr<IResourceAdapter> adapter)
{
    if (IsThemeLoaded(themeName))
        throw std::logic_error(Format("[ResMan] ThemeData already loaded for theme: {0}", themeName));
    m_LoadedThemes.emplace(themeName,
                           std::make_unique<ThemeView>(std::string(themeName), data, OrBuiltIn(std::move(adapter))));
}

std::vector<std::string> ResMan::GetListOfLoadedThemes() const
{
    const auto names = std::views::keys(m_LoadedThemes);
    return {names.begin(), names.end()};
}

// Nothing means that the theme is not loaded, while an empty list means a loaded theme without
// files. Neither logs an error.
std::optional<std::vector<std::string>> ResMan::TryGetLoadedThemeFiles(std::string_view theme) const
{
    const auto* view = m_LoadedThemes.Find(theme);
    return view ? std::optional((*view)->ListFiles()) : std::nullopt;
}

bool ResMan::HasFile(const Context& context, std::string_view path) const
{
    return !path.empty() && SearchThemes(context, [&](std::string_view theme) { return HasFile(theme, path); });
}

bool ResMan::HasFile(std::string_view theme, std::string_view path) const
{
    const ThemeView* view = FindThemeOrReport(theme, path);
    return view && view->HasFile(path);
}

Ref<Object> ResMan::TryLoadObjectWithTheme(std::string_view theme, std::string_view path, AssetType type) const
{
    // An empty path skips the theme look-up, so it gives nothing and logs no error even when the
    // theme is unknown.
    const ThemeView* view = path.empty() ? nullptr : FindThemeOrReport(theme, path);
    const Ref<Object> asset = view ? view->TryLoadFile(path, type) : nullptr;
    if (asset && m_Debug)
        CheckForDamage(*asset, theme, path);
    return asset;
}

Ref<Object> ResMan::TryLoadObjectWithContext(const Context& context, std::string_view path, AssetType type) const
{
    return SearchThemes(context, [&](std::string_view theme) { return TryLoadObjectWithTheme(theme, path, type); });
}

Ref<Object> ResMan::LoadObjectWithTheme(std::string_view theme, std::string_view path, AssetType type) const
{
    // Only an unknown theme throws here. An unlisted path still gives an empty result, as does an
    // empty path with any theme.
    if (!path.empty() && !IsThemeLoaded(theme))
        throw std::logic_error(
            Format("[ResMan] Theme: \"{0}\" has not been loaded before attempting to load files.", theme));
    return TryLoadObjectWithTheme(theme, path, type);
}

void ResMan::PopThemeContext()
{
    if (m_ContextStack.empty())
        throw std::logic_error("[ResMan] There is no context to pop");
    m_ContextStack.pop_back();
}

ResourceRequestPtr ResMan::TryLoadObjectWithThemeAsync(std::string_view theme, std::string_view path,
                                                       AssetType type) const
{
    const ThemeView* view = path.empty() ? nullptr : FindThemeOrReport(theme, path);
    return view ? view->TryLoadFileAsync(path, type) : nullptr;
}

ResourceRequestPtr ResMan::TryLoadObjectWithContextAsync(const Context& context, std::string_view path,
                                                         AssetType type) const
{
    // A theme wins as soon as it gives a request, before the load has finished. If that asset
    // turns out empty, the search does not go on to the next theme.
    return SearchThemes(context,
                        [&](std::string_view theme) { return TryLoadObjectWithThemeAsync(theme, path, type); });
}

ResourceRequestPtr ResMan::LoadObjectWithThemeAsync(std::string_view theme, std::string_view path, AssetType type) const
{
    const ResourceRequestPtr request = TryLoadObjectWithThemeAsync(theme, path, type);
    return request ? request : std::make_shared<InstantResourceRequest>();
}

std::string ResMan::PrettyAssetName(std::string_view path)
{
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is kept. For
    // "Props/Rock.png" the name starts at 5 + 1 = 6, which leaves "Rock".
    return std::string(WithoutExtension(path.substr(path.rfind('/') + 1)));
}

// Logs on every call for an unknown theme, so a context that names one costs a line each time a
// search reaches it. The view stays owned by m_LoadedThemes.
const ThemeView* ResMan::FindThemeOrReport(std::string_view theme, std::string_view path) const
{
    if (const auto* view = m_LoadedThemes.Find(theme))
        return view->get();
    Log::Error(Format("[ResMan] Theme: {0} has not been loaded when checking for file at path: {1}", theme, path));
    return nullptr;
}

// The reference points into the stack, so it must not be kept across a push or a pop.
const Context& ResMan::TopContext() const
{
    if (m_ContextStack.empty())
        throw std::logic_error(
            "[ResMan] No ResMan context specified to decide what to load. Call PushThemeContext first");
    return m_ContextStack.back();
}

}  // namespace grumm
