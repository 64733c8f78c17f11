/*
 * Registers the double-click handler list as a field of its type.
 */
#include "ui/widgets/DoubleClick.h"

namespace grumm {

DESCRIBE(DoubleClick)
{
    FIELD(DoubleClickResponse);
}

}  // namespace grumm
