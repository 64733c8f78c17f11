/*
 * Registers the four message handlers by name; the last two names match kTriggerBreak and
 * kTriggerSmash.
 */
#include "game/collision/CollisionEventBroadcaster.h"

namespace grumm {

DESCRIBE(CollisionEventBroadcaster)
{
    METHOD(OnCollisionEnter);
    METHOD(OnTriggerEnter);
    METHOD(OnTriggerBreak);
    METHOD(OnTriggerSmash);
}

}  // namespace grumm
