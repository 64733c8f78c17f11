#pragma once

#include "Prelude.h"

namespace grumm {

// Measures each fixed-point operation against float maths on random inputs, and logs a line for each.
class FxMathTest : public Component {
    TYPE(FxMathTest, Component);

public:
    bool execute = false;  // runs the tests in the next frame

private:
    void OnFrame() override;
};

}  // namespace grumm
