#pragma once

#include "Prelude.h"

namespace grumm {

struct ColourData {
    RECORD(ColourData);

    Color FgColor = Color::White();
    Color BgColor = Color::White();
};

// The colours of a ranked list, whose rows alternate.
struct ColourDataRank {
    RECORD(ColourDataRank);

    ColourData Header;
    ColourData RowColour1;
    ColourData RowColour2;
};

}  // namespace grumm
