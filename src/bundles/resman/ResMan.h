#pragma once

#include "bundles/resman/Context.h"
#include "bundles/resman/ThemeView.h"

namespace grumm {

// Says which asset a themed path is. A path starts from a theme's folder and has the packed file's extension
// ("Props/Rock.model.json"). Of a context's themes, the last that lists it supplies it.
//
// A load gives nothing for a path that is empty or not listed, and throws when a listed file is missing or of another
// type. A theme that was never added costs an error line and is passed over.
class ResMan : public Tracked {
public:
    // With `debug`, what is loaded at once is checked for damage.
    explicit ResMan(bool debug = false);

    // Empty until one is installed.
    static Ref<ResMan> Instance();
    static void SetInstance(std::unique_ptr<ResMan> instance);
    static bool HasInstance() { return bool(Instance()); }

    // Without an adapter the theme lies in the built-in resources. Both throw for a theme that was added before.
    void LoadThemeIndex(std::string_view themeName, std::shared_ptr<IResourceAdapter> adapter = nullptr);
    void LoadThemeFromData(std::string_view themeName, const ThemeData& data,
                           std::shared_ptr<IResourceAdapter> adapter = nullptr);
    bool IsThemeLoaded(std::string_view theme) const { return m_LoadedThemes.contains(theme); }
    std::vector<std::string> GetListOfLoadedThemes() const;
    std::optional<std::vector<std::string>> TryGetLoadedThemeFiles(std::string_view theme) const;

    bool HasFile(const Context& context, std::string_view path) const;
    bool HasFile(std::string_view theme, std::string_view path) const;

    Ref<Object> TryLoadObjectWithTheme(std::string_view theme, std::string_view path, AssetType type) const;
    Ref<Object> TryLoadObjectWithContext(const Context& context, std::string_view path, AssetType type) const;
    // Throws for a theme that was never added.
    Ref<Object> LoadObjectWithTheme(std::string_view theme, std::string_view path, AssetType type) const;

    template <class T>
    Ref<T> TryLoadObjectWithTheme(std::string_view theme, std::string_view path) const
    {
        return TryLoadObjectWithTheme(theme, path, AssetType::Of<T>()).template As<T>();
    }
    template <class T>
    Ref<T> TryLoadObjectWithContext(const Context& context, std::string_view path) const
    {
        return TryLoadObjectWithContext(context, path, AssetType::Of<T>()).template As<T>();
    }
    template <class T>
    Ref<T> LoadObjectWithTheme(std::string_view theme, std::string_view path) const
    {
        return LoadObjectWithTheme(theme, path, AssetType::Of<T>()).template As<T>();
    }
    template <class T>
    Ref<T> LoadObjectWithContext(const Context& context, std::string_view path) const
    {
        return TryLoadObjectWithContext<T>(context, path);
    }

    // LoadObject searches the context that was pushed last, and throws when there is none.
    void PushThemeContext(Context context) { m_ContextStack.push_back(std::move(context)); }
    void PopThemeContext();
    template <class T>
    Ref<T> LoadObject(std::string_view path) const
    {
        return TryLoadObjectWithContext<T>(TopContext(), path);
    }

    // These give no request for a path that is not listed. They do not check the type: the asset may turn out empty.
    ResourceRequestPtr TryLoadObjectWithThemeAsync(std::string_view theme, std::string_view path, AssetType type) const;
    ResourceRequestPtr TryLoadObjectWithContextAsync(const Context& context, std::string_view path,
                                                     AssetType type) const;
    // Always gives a request.
    ResourceRequestPtr LoadObjectWithThemeAsync(std::string_view theme, std::string_view path, AssetType type) const;

    // "a/b/c.png" gives "c".
    static std::string PrettyAssetName(std::string_view path);

private:
    const ThemeView* FindThemeOrReport(std::string_view theme, std::string_view path) const;
    const Context& TopContext() const;

    OrderedMap<std::string, std::unique_ptr<ThemeView>> m_LoadedThemes;
    std::vector<Context> m_ContextStack;
    bool m_Debug;
};

}  // namespace grumm
