#pragma once

#include "Prelude.h"

namespace grumm {

// An authored range of whole numbers, without its end.
struct MinMaxRangeInt {
    RECORD(MinMaxRangeInt);

    int GetRandomValue() const;

    int rangeStart = 0;
    int rangeEnd = 0;
};

}  // namespace grumm
