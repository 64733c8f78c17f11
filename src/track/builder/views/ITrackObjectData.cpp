/*
 * Registers the abstract data class, which has no described fields.
 */
#include "track/builder/views/ITrackObjectData.h"

namespace grumm {

DESCRIBE(ITrackObjectData) {}

}  // namespace grumm
