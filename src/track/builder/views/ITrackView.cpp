/*
 * Registers the three abstract view classes, none with described fields.
 */
#include "track/builder/views/ITrackView.h"

namespace grumm {

DESCRIBE(ITrackView) {}
DESCRIBE(ITrackObjectTrackView) {}
DESCRIBE(ITrackObjectLayerView) {}

}  // namespace grumm
