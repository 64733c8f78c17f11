#pragma once

#include "engine/render/Shader.h"
#include "engine/render/ShaderValues.h"

namespace engine {

// A shader and its values, shared by all who use it unless copied with Instantiate. Authored as
//     {type: Material, m_Shader: Outline, m_Colors: {_Color: "#ffd040"}, m_Floats: {_Outline: 0.8},
//      m_Textures: {_MainTex: Pictures/Coin}, m_TextureScales: {_MainTex: [2, 2]}, m_Queue: 3001, m_IsTwoSided: true}
class Material final : public Asset, public ShaderValues {
    TYPE(Material, Asset);

public:
    // The values that the shaders read, looked up once for each change.
    struct Look {
        Color color;
        Color added;
        Color outlineColor;
        Vec4 uvScaleAndOffset{0};
        float bend = 0;
        float fog = 0;
        float sway = 0;
        float reflection = 0;
        float outline = 0;
        Ref<Texture> texture;
        Ref<Texture> reflected;
    };

    explicit Material(Shader shader = Shader::Diffuse) : m_Shader(shader) {}

    // The plain white material of a shader. Shared by all, so not to be changed.
    static Ref<Material> Plain(Shader shader);
    // What particles are unless they are given another. Shared too.
    static Ref<Material> SoftDots();

    Shader GetShader() const { return m_Shader; }
    void SetShader(Shader shader) { m_Shader = shader; }
    // The shader's own unless set.
    int Queue() const { return m_Queue.value_or(TraitsOf(m_Shader).queue); }
    void SetQueue(int queue) { m_Queue = queue; }
    bool IsTwoSided() const { return m_IsTwoSided || TraitsOf(m_Shader).isTwoSided; }
    void SetTwoSided(bool twoSided) { m_IsTwoSided = twoSided; }

    Color MainColor() const { return GetColor("_Color", Color::White()); }
    void SetMainColor(Color color) { SetColor("_Color", color); }
    Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Ref<Texture>& texture) { SetTexture("_MainTex", texture); }

    // Takes all but the name: values, shader and queue.
    void CopyFrom(const Material& source);

    const Look& GetLook() const;

private:
    void OnLoaded() override { m_HasChanged = true; }

    Shader m_Shader;
    std::optional<int> m_Queue;
    bool m_IsTwoSided = false;
    mutable Look m_Look;
};

}  // namespace engine
