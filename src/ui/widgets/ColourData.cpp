/*
 * Registers the fields of both colour records, the ranked one nesting the plain one.
 */
#include "ui/widgets/ColourData.h"

namespace grumm {

DESCRIBE(ColourData)
{
    FIELD(FgColor);
    FIELD(BgColor);
}
DESCRIBE(ColourDataRank)
{
    FIELD(Header);
    FIELD(RowColour1);
    FIELD(RowColour2);
}

}  // namespace grumm
