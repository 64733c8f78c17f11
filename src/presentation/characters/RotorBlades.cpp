/*
 * Plays the clip that unfolds or folds the blades, and registers the methods for calls by name.
 */
#include "presentation/characters/RotorBlades.h"

#include "engine/animation/AnimationPlayer.h"

namespace grumm {

DESCRIBE(RotorBlades)
{
    METHOD(Open);
    METHOD(Close);
    METHOD(Stow);
}

void RotorBlades::Open()
{
    GetComponent<AnimationPlayer>()->Play("Open");
}

void RotorBlades::Close()
{
    GetComponent<AnimationPlayer>()->Play("Close");
}

}  // namespace grumm
