/*
 * Brings tweens and animations back to their start, the former by messages sent by name, the
 * latter by direct calls.
 */
#include "ui/widgets/tweens/Resetters.h"

#include "engine/animation/AnimationPlayer.h"

namespace grumm {

DESCRIBE(ResetPanel)
{
    FIELD(m_IncludeChildren);
    METHOD(DoReset);
}

void ResetPanel::DoReset()
{
    for (const std::string_view message : {"PlayForward", "ResetToBeginning", "PlayForward", "Reset"}) {
        if (m_IncludeChildren)
            BroadcastMessage(message, {}, Receiver::Optional);
        else
            SendMessage(message, {}, Receiver::Optional);
    }
}

DESCRIBE(ResetAnimations)
{
    METHOD(DoReset);
}

void ResetAnimations::DoReset()
{
    for (const Ref<AnimationPlayer>& player : GetComponentsInChildren<AnimationPlayer>()) {
        player->Rewind();
        player->Play();
        // Sampling while the player runs applies the first frame, and stopping afterwards keeps it
        // from going on.
        player->Sample();
        player->Stop();
    }
}

}  // namespace grumm
