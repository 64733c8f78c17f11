/*
 * Holds a shader's settings and gathers the named values into one Look for drawing. Changes raise
 * m_HasChanged, and GetLook rebuilds the Look at the next call after that. Plain and SoftDots make
 * their shared materials at the first request and hand out the same ones from then on.
 */
#include "engine/render/Material.h"

#include "engine/Engine.h"

namespace engine {

DESCRIBE(Material)
{
    FIELD(m_Shader);
    FIELD(m_Queue);
    FIELD(m_IsTwoSided);
    FIELD(m_Floats);
    FIELD(m_Vectors);
    FIELD(m_Colors);
    FIELD(m_Textures);
    FIELD(m_TextureOffsets);
    FIELD(m_TextureScales);
}

namespace {

constexpr Color kInk{0.16f, 0.1f, 0.08f};

Static<std::map<Shader, Ref<Material>>> s_Plain;
Static<Ref<Material>> s_SoftDots;

}  // namespace

Ref<Material> Material::Plain(Shader shader)
{
    Ref<Material>& material = (*s_Plain)[shader];
    if (!material) {
        material = CreateAsset<Material>(shader);
        material->SetName("Plain " + EnumName(shader));
    }
    return material;
}

Ref<Material> Material::SoftDots()
{
    Ref<Material>& material = *s_SoftDots;
    if (!material) {
        material = CreateAsset<Material>(Shader::Transparent);
        material->SetName("Soft Dots");
        material->SetMainTexture(Texture::SoftDot());
    }
    return material;
}

void Material::CopyFrom(const Material& source)
{
    static_cast<ShaderValues&>(*this) = source;
    m_Shader = source.m_Shader;
    m_Queue = source.m_Queue;
    m_IsTwoSided = source.m_IsTwoSided;
    // m_Look is not copied, so the flag has to be up for GetLook to build it anew from the values
    // taken over.
    m_HasChanged = true;
}

const Material::Look& Material::GetLook() const
{
    // The exchange lowers the flag as it reads it. Shader, queue and sidedness are not part of the
    // Look, so their setters need not raise it. The reference returned is to m_Look itself, which
    // the next rebuild overwrites.
    if (std::exchange(m_HasChanged, false)) {
        m_Look = {.color = MainColor(),
                  .added = GetColor("_QWAddativeColor"),
                  .outlineColor = GetColor("_OutlineColor", kInk),
                  .uvScaleAndOffset = {GetTextureScale("_MainTex"), GetTextureOffset("_MainTex")},
                  .bend = GetFloat("_Bend", 1),
                  .fog = GetFloat("_Fog", 1),
                  .sway = GetFloat("_Sway", 1),
                  .reflection = GetFloat("_Reflection", 0.35f),
                  .outline = GetFloat("_Outline", 1),
                  .texture = MainTexture(),
                  .reflected = GetTexture("_Cube")};
    }
    return m_Look;
}

}  // namespace engine
