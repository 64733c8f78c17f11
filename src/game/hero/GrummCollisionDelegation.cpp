/*
 * Passes each trigger entry on to the one GrummController, whose HandleColliderEnter does the
 * judging.
 */
#include "game/hero/GrummCollisionDelegation.h"

#include "game/hero/GrummController.h"

namespace grumm {

DESCRIBE(GrummCollisionDelegation)
{
    METHOD(OnTriggerEnter);
}

void GrummCollisionDelegation::OnTriggerEnter(const Ref<Collider>& other)
{
    GrummController::Instance()->HandleColliderEnter(other);
}

}  // namespace grumm
