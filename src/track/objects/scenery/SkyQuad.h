#pragma once

#include "Prelude.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace grumm {

// Makes its object a card of one unit, coloured from bottom to top by a gradient.
class SkyQuad : public Component {
    TYPE(SkyQuad, Component);

public:
    // From then on the card follows `gradient` every frame, so that it can be edited in place.
    void SetGradient(Gradient pGradient);
    void UpdateColors();

    Gradient gradient;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    float HeightOfRow(int row) const { return float(row) / float(verticalSteps); }

    Ref<Material> material;
    int verticalSteps = 32;

    Ref<Mesh> m_Mesh;
    bool m_UpdateColoursPending = false;
};

}  // namespace grumm
