#pragma once

#include "Prelude.h"
#include "kits/widgets/core/Handlers.h"
#include "kits/widgets/input/PointerListener.h"

namespace grumm {

// Calls its list when its object is clicked twice in quick succession.
class DoubleClick : public Touchable<> {
    TYPE(DoubleClick, Component);

public:
    Handlers DoubleClickResponse;

private:
    void OnDoubleClick() override { DoubleClickResponse.Run(); }
};

}  // namespace grumm
