#pragma once

#include "Prelude.h"

namespace grumm {

// Holds the authored pictures of the grind combos, for a page that shows them.
class GrindComboPage : public Component {
    TYPE(GrindComboPage, Component);

    std::vector<Ref<SceneObject>> grindCombos;
};

}  // namespace grumm
