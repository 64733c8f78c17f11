/*
 * Swaps the main textures of shared materials between placeholders and replacements, using themed
 * paths resolved through ResMan. ReplaceTextures and RestoreTextures both go through Apply, which
 * remembers the materials it touches and so keeps them loaded while they differ from their stored
 * state. Replacing is a routine that can pause between entries, while restoring runs in one go and
 * then lets the materials go. Validation tries the same loads ahead of time and throws at the
 * first entry that fails.
 */
#include "presentation/compositing/TextureReplacementData.h"

#include "bundles/resman/ResMan.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace grumm {

DESCRIBE(TextureReplacementData::Replacement)
{
    FIELD(material);
    FIELD(placeholderTexture);
    FIELD(replacementTexture);
}

DESCRIBE(TextureReplacementData)
{
    FIELD(materialTheme);
    FIELD(placeholderTextureTheme);
    FIELD(replacementTextureTheme);
    FIELD(replacements);
}

Ref<Material> TextureReplacementData::Replacement::LoadMaterial(std::string_view theme) const
{
    return ResMan::Instance()->TryLoadObjectWithTheme<Material>(theme, material);
}

Ref<Texture> TextureReplacementData::Replacement::LoadReplacementTexture(std::string_view theme) const
{
    return ResMan::Instance()->TryLoadObjectWithTheme<Texture>(theme, replacementTexture);
}

Ref<Texture> TextureReplacementData::Replacement::LoadPlaceholderTexture(std::string_view theme) const
{
    return ResMan::Instance()->TryLoadObjectWithTheme<Texture>(theme, placeholderTexture);
}

// Only reports: the callers go on to their loads whatever the outcome.
void TextureReplacementData::ThemeLoadedCheck(std::string_view theme) const
{
    if (!ResMan::Instance()->IsThemeLoaded(theme)) {
        Log::Error(Format("Expected texture replacement theme to be loaded. Theme:{0} TextureReplacementData:{1}",
                          theme, Name()),
                   &GetObject());
    }
}

// The member pointer picks which of the two texture paths to read. The result has one entry for
// each replacement, in the same order, so an index means the same in both lists.
TextureList TextureReplacementData::LoadTextures(std::string_view theme, std::string Replacement::*path) const
{
    ThemeLoadedCheck(theme);
    TextureList textures;
    for (const Replacement& replacement : replacements)
        textures.push_back(ResMan::Instance()->TryLoadObjectWithTheme<Texture>(theme, replacement.*path));
    return textures;
}

TextureList TextureReplacementData::LoadReplacementTextures() const
{
    return LoadTextures(replacementTextureTheme, &Replacement::replacementTexture);
}

TextureList TextureReplacementData::LoadPlaceholderTextures() const
{
    return LoadTextures(placeholderTextureTheme, &Replacement::placeholderTexture);
}

// Returns the texture even when the material is not found, so the callers' lists stay in step with
// `replacements`. An empty texture is still set on the material, in place of the one it had.
Ref<Texture> TextureReplacementData::Apply(const Replacement& replacement, const Ref<Texture>& texture)
{
    if (const Ref<Material> material = replacement.LoadMaterial(materialTheme)) {
        material->SetMainTexture(texture);
        // Were the material released as unused, its next load would show the placeholder again.
        if (std::ranges::count(m_ChangedMaterials, material) == 0)
            m_ChangedMaterials.push_back(material);
    }
    return texture;
}

Routine TextureReplacementData::ReplaceTextures(YieldTimerPtr timer, std::function<void(const TextureList&)> onFinish)
{
    ThemeLoadedCheck(replacementTextureTheme);
    TextureList textures;
    for (const Replacement& replacement : replacements) {
        textures.push_back(Apply(replacement, replacement.LoadReplacementTexture(replacementTextureTheme)));
        // The check comes after each entry, so at least one swap is made between pauses. The timer
        // is told of the resumption before the next entry starts. It is used without a null check,
        // so the caller must pass one.
        if (timer->ShouldYield()) {
            co_yield Wait::Seconds(0);
            timer->ResumedFromYield();
        }
    }
    if (onFinish)
        onFinish(textures);
}

TextureList TextureReplacementData::RestoreTextures()
{
    const Ref<ResMan> resources = ResMan::Instance();
    // On this early return m_ChangedMaterials is left as it is, so the changed materials stay
    // referenced and a later call can still restore them.
    if (!resources || !resources->IsThemeLoaded(materialTheme) || !resources->IsThemeLoaded(placeholderTextureTheme))
        return {};
    TextureList textures;
    for (const Replacement& replacement : replacements)
        textures.push_back(Apply(replacement, replacement.LoadPlaceholderTexture(placeholderTextureTheme)));
    // Must follow the loop, since Apply adds materials to this list while restoring too. With the
    // placeholders back, a reloaded material would look the same, so none needs holding.
    m_ChangedMaterials.clear();
    return textures;
}

void TextureReplacementData::Require(bool holds, const std::string& message)
{
    // Throwing ends RunValidation at once, so only the first problem found is reported.
    if (!holds)
        throw ValidationException(message, GetObject());
}

void TextureReplacementData::RunValidation()
{
    Require(!materialTheme.empty() && !placeholderTextureTheme.empty() && !replacementTextureTheme.empty(),
            "Expected to have Themes described");
    Require(Name().ends_with(kExtension),
            "Expected all TextureReplacementData objects to be named with the extension: .replacements Otherwise "
            "TextureReplacementEditorUtility can't find them to reset textures on play mode exit");

    for (int index = 0; const Replacement& replacement : replacements) {
        const auto lacks = [&](std::string_view what) {
            return Format("Expected replacement at index: {0} to have a {1} at path.", index, what);
        };
        // Fails only when all three paths are empty. The loads below then demand that each of the
        // three assets is found.
        Require(!replacement.material.empty() || !replacement.replacementTexture.empty() ||
                    !replacement.placeholderTexture.empty(),
                Format("Expected non null textures at index: {0}", index));
        Require(bool(replacement.LoadMaterial(materialTheme)), lacks("material"));
        Require(bool(replacement.LoadReplacementTexture(replacementTextureTheme)), lacks("replacement texture"));
        Require(bool(replacement.LoadPlaceholderTexture(placeholderTextureTheme)), lacks("placeholder texture"));
        ++index;
    }
}

}  // namespace grumm
