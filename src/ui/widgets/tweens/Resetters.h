#pragma once

#include "Prelude.h"

namespace grumm {

// Plays the tweens on and below its object from their start, each time it is shown. After them, whatever has a METHOD
// named Reset is told.
class ResetPanel : public Component {
    TYPE(ResetPanel, Component);

public:
    void DoReset();

private:
    void OnActivated() override { DoReset(); }

    bool m_IncludeChildren = true;
};

// Leaves the animation players on and below its object on their first frame, each time it is shown.
class ResetAnimations : public Component {
    TYPE(ResetAnimations, Component);

public:
    void DoReset();

private:
    void OnActivated() override { DoReset(); }
};

}  // namespace grumm
