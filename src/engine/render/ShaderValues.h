#pragma once

#include "engine/render/Texture.h"

#include <map>

namespace engine {

// Values by name, as a material and the shader globals hold them. Setting one that exists allocates nothing.
class ShaderValues {
public:
    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name, float unset = 0) const;
    Vec4 GetVector(std::string_view name, Vec4 unset = Vec4(0)) const;
    Color GetColor(std::string_view name, Color unset = Color::Clear()) const;
    Ref<Texture> GetTexture(std::string_view name) const;
    // A texture is sampled at uv * scale + offset.
    Vec2 GetTextureOffset(std::string_view name) const;
    Vec2 GetTextureScale(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, const Ref<Texture>& texture);
    void SetTextureOffset(std::string_view name, Vec2 offset);
    void SetTextureScale(std::string_view name, Vec2 scale);

protected:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<float> m_Floats;
    Table<Vec4> m_Vectors;
    Table<Color> m_Colors;
    Table<Ref<Texture>> m_Textures;
    Table<Vec2> m_TextureOffsets;
    Table<Vec2> m_TextureScales;
    mutable bool m_HasChanged = true;
};

// What every shader sees: `ShaderGlobals::Values().SetFloat("GCW_FOG2_END", 120)`. Atmosphere.h lists the names that
// are read. A keyword switches a branch, so it never costs a compilation.
class ShaderGlobals {
public:
    static ShaderValues& Values();

    static bool IsKeywordEnabled(std::string_view keyword);
    static void SetKeyword(std::string_view keyword, bool enabled);
};

}  // namespace engine
