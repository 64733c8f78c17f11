#pragma once

#include "Prelude.h"

namespace engine {
class Material;
}

namespace grumm {

// The stars that circle the hero's head while he is vulnerable. They take a second to grow, and one to fade.
class DizzyStars : public Component {
    TYPE(DizzyStars, Component);

public:
    enum class eDizzyState { None, In, Dizzy, Out };

    void StartDizzy();
    void StopDizzy();
    // Hides them at once.
    void ResetDizzy();

private:
    void OnCreated() override;
    void OnLateFrame() override;
    void UpdateRotatiuon();
    void SetAlpha(float alpha);

    Ref<Transform> m_Stars;
    Curve m_Wobble;
    float m_WobbleOffset = 90;  // degrees
    float m_WobbleScale = 10;
    float m_WobbleSpeed = 128;
    float m_RotationSpeed = 1;

    eDizzyState m_DizzyState = eDizzyState::None;
    float m_TransistionTime = 0;
    Ref<Material> m_Material;
};

}  // namespace grumm
