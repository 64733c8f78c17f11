/*
 * Builds the themes of an endless run from authored data, and answers which contexts and textures
 * they use. A package owns its themes, and a theme its sub-themes, whose two contexts are composed
 * once on construction. Searches go by name or context, and the lists of contexts are gathered by
 * passing one vector down through the levels. A sub-theme also remembers the textures that were
 * swapped in for it: ApplyTextureReplacements fills that list, and UnloadTextureReplacements
 * empties it so that the textures can be released.
 */
#include "endless/themes/EndlessThemePackage.h"

#include "bundles/resman/ResMan.h"
#include "engine/core/Find.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "presentation/characters/CharacterComponents.h"
#include "presentation/compositing/TexturePresenter.h"

namespace grumm {

namespace {

// Keeps the order in which items first came. It searches the whole list each time, which suits
// short lists.
template <class T>
void AddOnce(std::vector<T>& list, const T& item)
{
    if (std::ranges::find(list, item) == list.end())
        list.push_back(item);
}

}  // namespace

// The contexts are made from m_Data, as the parameter has been moved from by then. This relies on
// m_Data being declared before them.
EndlessSubTheme::EndlessSubTheme(EndlessThemeData::SubThemeData data, const Context& baseContext,
                                 std::string_view altThemeName)
    : m_Data(std::move(data)), m_ThemeContext(Format("{0}.{1}", baseContext, m_Data.subThemeModifier)),
      m_ThemeContextAlt(Format("{0}.{1}.{2}", baseContext, altThemeName, m_Data.subThemeModifier))
{
}

void EndlessSubTheme::AddThemeContextUsage(std::vector<Context>& contexts) const
{
    AddOnce(contexts, m_ThemeContext);
    AddOnce(contexts, m_ThemeContextAlt);
}

// The entries keep the places of the authored paths, with a null where a set was not found, so
// callers have to test each one. The main context is used for the alternate variant as well.
std::vector<Ref<TextureReplacementData>> EndlessSubTheme::LoadReplacementData() const
{
    std::vector<Ref<TextureReplacementData>> sets;
    for (const std::string& path : m_Data.textureReplacements) {
        sets.push_back(ResMan::Instance()->LoadObjectWithContext<TextureReplacementData>(m_ThemeContext, path));
        if (!sets.back())
            Log::Error(Format("Expected to find TextureReplacementData at path:{0} with themeContext: {1}", path,
                              m_ThemeContext));
    }
    return sets;
}

void EndlessSubTheme::PresentTextureReplacements() const
{
    for (const Ref<TextureReplacementData>& set : LoadReplacementData()) {
        if (set)
            GrummMaterialServices::Instance()->texturePresenter->Present(set->LoadReplacementTextures(), true);
    }
}

// The callback given to each set holds this sub-theme, which therefore has to outlive the routine.
Routine EndlessSubTheme::ApplyTextureReplacements(YieldTimerPtr timer)
{
    // Held here through the yields, so that the sets stay loaded while their textures are being
    // replaced.
    const std::vector<Ref<TextureReplacementData>> sets = LoadReplacementData();
    for (const Ref<TextureReplacementData>& set : sets) {
        if (!set)
            continue;
        Routine job = set->ReplaceTextures(timer, [this](const TextureList& textures) { RememberTextures(textures); });
        while (job.Step()) {
            // The job's own yields are passed on only when the timer asks for it. Otherwise the
            // next step follows in the same frame, which lets one frame take as many steps as fit
            // its slice.
            if (timer->ShouldYield()) {
                co_yield job.Current();
                timer->ResumedFromYield();
            }
        }
    }
}

void EndlessSubTheme::RememberTextures(const TextureList& textures)
{
    // Applying the same sub-theme twice, as a change of variant does, adds no texture a second
    // time.
    for (const Ref<Texture>& texture : textures)
        AddOnce(m_LoadedTextureReplacements, texture);
}

// Letting go is all there is to do: a texture that nothing draws goes with the other unused assets.
Routine EndlessSubTheme::UnloadTextureReplacements(YieldTimerPtr timer)
{
    co_yield Wait::Frame();
    // Goes from the back, so that an erased entry moves none that are still to be visited. Three
    // textures are taken as 2, 1, 0, and an empty list ends the loop before its first turn.
    for (size_t i = m_LoadedTextureReplacements.size(); i-- > 0;) {
        if (!m_LoadedTextureReplacements.at(i))
            continue;
        m_LoadedTextureReplacements.erase(m_LoadedTextureReplacements.begin() + std::ptrdiff_t(i));
        timer->ForceYield();
        co_yield Wait::Seconds(0);
    }
}

// The data must not be null, as its sub-themes are read at once. Their order is kept, because
// descriptors address them by position.
EndlessTheme::EndlessTheme(Ref<EndlessThemeData> data) : m_Data(std::move(data))
{
    for (const EndlessThemeData::SubThemeData& subTheme : m_Data->subThemes)
        m_SubThemes.emplace_back(subTheme, m_Data->baseContext, m_Data->altThemeName);
}

void EndlessTheme::AddThemeContextUsage(std::vector<Context>& contexts) const
{
    for (const EndlessSubTheme& subTheme : m_SubThemes)
        subTheme.AddThemeContextUsage(contexts);
}

// The first match wins, and within a sub-theme the main context is tried before the alternate one.
std::optional<EndlessTheme::SubThemeMatch> EndlessTheme::FindSubThemeIndex(const Context& context) const
{
    for (int index = 0; index < std::ssize(m_SubThemes); ++index) {
        if (m_SubThemes[index].ThemeContext() == context)
            return SubThemeMatch{index, false};
        if (m_SubThemes[index].ThemeContextAlt() == context)
            return SubThemeMatch{index, true};
    }
    return std::nullopt;
}

EndlessThemePackage::EndlessThemePackage(const EndlessThemePackageData& data)
    : m_CoreThemeContext(data.coreThemeContext), m_Transition(data.transition),
      m_Themes(data.themes.begin(), data.themes.end())
{
}

// The indices are positions in Themes. Two themes with two and one sub-themes give (0,0), (0,1)
// and (1,0).
std::vector<EndlessThemeDescriptor> EndlessThemePackage::GetAllDescriptors() const
{
    std::vector<EndlessThemeDescriptor> descriptors;
    for (int theme = 0; theme < std::ssize(m_Themes); ++theme) {
        for (int subTheme = 0; subTheme < std::ssize(m_Themes[theme].SubThemes()); ++subTheme)
            descriptors.push_back(EndlessThemeDescriptor::CreateTheme(theme, subTheme, false));
    }
    return descriptors;
}

// Only the two fixed words ignore case; the authored names have to match exactly. A theme's
// sub-themes are tried before its own name, and a theme's name before anything in the themes after
// it. The answer is a main context, never an alternate one.
Context EndlessThemePackage::FindTrackLayerVisualisation(std::string_view identifier) const
{
    if (EqualsIgnoreCase(identifier, "core"))
        return m_CoreThemeContext;
    if (EqualsIgnoreCase(identifier, "transition"))
        return m_Transition.ThemeContext();
    for (const EndlessTheme& theme : m_Themes) {
        for (const EndlessSubTheme& subTheme : theme.SubThemes()) {
            if (subTheme.SubThemeName() == identifier)
                return subTheme.ThemeContext();
        }
        // A theme stands for its first sub-theme. If it has none, the search ends here with an
        // empty context.
        if (theme.Identifier() == identifier)
            return theme.SubThemes().empty() ? Context() : theme.SubThemes().front().ThemeContext();
    }
    return {};
}

const EndlessTheme* EndlessThemePackage::FindTheme(std::string_view identifier) const
{
    return FindOrNull(m_Themes, identifier, &EndlessTheme::Identifier);
}

std::vector<Context> EndlessThemePackage::GetAllContexts() const
{
    // These two go in unchecked and may be equal. The contexts of the themes are added only if the
    // list lacks them.
    std::vector<Context> contexts{m_CoreThemeContext, m_Transition.ThemeContext()};
    for (const EndlessTheme& theme : m_Themes)
        theme.AddThemeContextUsage(contexts);
    return contexts;
}

std::vector<Context> EndlessThemePackage::GetUniqueContextUsage() const
{
    std::vector<Context> unique;
    for (const Context& context : GetAllContexts())
        AddOnce(unique, context);
    return unique;
}

// Two contexts that name x, y and x, z give x, y, z.
std::vector<std::string> ThemeNamesOf(std::span<const Context> contexts)
{
    std::vector<std::string> names;
    for (const Context& context : contexts) {
        for (const std::string& name : context.Themes())
            AddOnce(names, name);
    }
    return names;
}

}  // namespace grumm
