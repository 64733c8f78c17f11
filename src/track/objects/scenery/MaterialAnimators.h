#pragma once

#include "Prelude.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace grumm {

// Fades the card that closes a tunnel's mouth as the camera comes near.
class PipeFogCapFader : public Component {
    TYPE(PipeFogCapFader, Component);

    void OnFrame() override;
    void OnDestroyed() override;

    Ref<Material> referenceMaterial;
    Curve alphaCurve;  // from 0 at the greatest distance to 1 at the least
    float maxDistance = 0;
    float minDistance = 0;
    Ref<Camera> testCamera;  // for want of a main one

    Ref<Material> m_MaterialInstance;
};

// Scrolls a texture.
class AnimateUVs : public Component {
    TYPE(AnimateUVs, Component);

    void OnCreated() override;
    void OnFrame() override;

    Vec2 speed{0};  // textures a second
    Vec2 _offset{0};
    bool hasBumpMap = false;
    Ref<Material> targetMaterial;  // its renderer's own, unless set
};

}  // namespace grumm
