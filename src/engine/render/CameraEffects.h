#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;

// Beside a camera that clears to the sky: the material, of the shader Sky, that fills the view behind everything.
class Skybox final : public Component {
    TYPE(Skybox, Component);

public:
    const Ref<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(const Ref<Material>& material) { m_Material = material; }

private:
    Ref<Material> m_Material;
};

// Beside a camera that draws to the screen: once it has drawn, what is brighter than the threshold glows.
class Bloom final : public Component {
    TYPE(Bloom, Component);

public:
    float Threshold() const { return m_Threshold; }
    void SetThreshold(float threshold) { m_Threshold = threshold; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }

private:
    float m_Threshold = 0.8f;
    float m_Intensity = 0.75f;
};

}  // namespace engine
