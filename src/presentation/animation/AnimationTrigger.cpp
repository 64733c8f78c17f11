/*
 * Cross-fades the target to the trigger clip and queues the default clip behind it, ignoring
 * further entries while the trigger clip plays.
 */
#include "presentation/animation/AnimationTrigger.h"

namespace grumm {

DESCRIBE(AnimationTrigger)
{
    FIELD(target);
    FIELD(triggerAnim);
    FIELD(defaultAnim);
    FIELD(fadeLength);
    METHOD(OnTriggerEnter);
}

void AnimationTrigger::OnTriggerEnter(const Ref<Collider>&)
{
    if (target->IsPlaying(triggerAnim))
        return;
    target->CrossFade(triggerAnim, fadeLength);
    target->PlayQueued(defaultAnim);
}

}  // namespace grumm
