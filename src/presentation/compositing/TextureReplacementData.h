#pragma once

#include "base/Validation.h"
#include "bundles/YieldTimer.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace grumm {

using TextureList = std::vector<Ref<Texture>>;

// Lets one theme's materials take their textures from another. The materials are shared, so whatever uses one shows the
// swap. A texture that is not found is an empty entry in a list.
class TextureReplacementData : public Component, public IValidatable {
    TYPE(TextureReplacementData, Component);

public:
    // How the name of the object ends.
    static constexpr std::string_view kExtension = ".replacements";

    // Themed paths.
    struct Replacement {
        RECORD(Replacement);

        Ref<Material> LoadMaterial(std::string_view theme) const;
        Ref<Texture> LoadReplacementTexture(std::string_view theme) const;
        Ref<Texture> LoadPlaceholderTexture(std::string_view theme) const;

        std::string material;
        std::string placeholderTexture;
        std::string replacementTexture;
    };

    // Logs an error when the theme is not loaded.
    void ThemeLoadedCheck(std::string_view theme) const;
    TextureList LoadReplacementTextures() const;
    TextureList LoadPlaceholderTextures() const;

    Routine ReplaceTextures(YieldTimerPtr timer, std::function<void(const TextureList&)> onFinish = {});
    // Puts the placeholders back and lists them. Does nothing when their theme or the materials' is not loaded.
    TextureList RestoreTextures();

    void RunValidation() override;

    std::string materialTheme;
    std::string placeholderTextureTheme;
    std::string replacementTextureTheme;
    std::vector<Replacement> replacements;

private:
    TextureList LoadTextures(std::string_view theme, std::string Replacement::*path) const;
    Ref<Texture> Apply(const Replacement& replacement, const Ref<Texture>& texture);
    void Require(bool holds, const std::string& message);

    std::vector<Ref<Material>> m_ChangedMaterials;
};

}  // namespace grumm
