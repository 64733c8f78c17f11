#pragma once

#include "Prelude.h"

namespace grumm {

// The cart's flying gear. It unfolds and folds by the clips "Open" and "Close" of the player on its object.
class RotorBlades : public Component {
    TYPE(RotorBlades, Component);

    void Open();
    void Close();
    // For the end of the clip "Close".
    void Stow() { GetObject().SetActive(false); }
};

}  // namespace grumm
