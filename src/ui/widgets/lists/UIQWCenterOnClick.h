#pragma once

#include "Prelude.h"
#include "kits/widgets/input/PointerListener.h"

namespace grumm {

// Brings its object to the middle of its list when it is clicked. To the list's listeners that counts as a drag.
class UIQWCenterOnClick : public Touchable<> {
    TYPE(UIQWCenterOnClick, Component);

private:
    void OnClick() override;
};

}  // namespace grumm
