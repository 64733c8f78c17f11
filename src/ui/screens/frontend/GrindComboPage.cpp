/*
 * Describes the page's one field, its list of authored objects.
 */
#include "ui/screens/frontend/GrindComboPage.h"

namespace grumm {

DESCRIBE(GrindComboPage)
{
    FIELD(grindCombos);
}

}  // namespace grumm
