#pragma once

#include "Prelude.h"

namespace grumm {

// A bolt, a scorch or a vortex of Morwen's: each time it is shown it lasts so long, and then hides itself.
class SpellEffect : public Component {
    TYPE(SpellEffect, Component);

public:
    void Hide() { GetObject().SetActive(false); }

    float m_Duration = 0.5f;  // seconds; 0 or less keeps it shown

private:
    void OnActivated() override;
};

}  // namespace grumm
