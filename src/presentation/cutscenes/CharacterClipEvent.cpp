/*
 * Plays a named clip on the current character or the opposite one, and can queue a second clip
 * behind it. The character is looked up each time the event fires, and if there is none the event
 * does nothing.
 */
#include "presentation/cutscenes/CharacterClipEvent.h"

#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"

namespace grumm {

DESCRIBE(CharacterClipEvent)
{
    FIELD(m_Counterpart);
    FIELD(m_Clip);
    FIELD(m_Then);
    FIELD(m_Instant);
}

void CharacterClipEvent::OnFired()
{
    const CharacterManager& characters = *CharacterManager::Instance();
    const Ref<CharacterHandlerGrumm> actor =
        m_Counterpart ? characters.OppositCharacterHandler() : characters.CurrentCharacterHandler();
    if (!actor)
        return;
    AnimationManager& animations = *actor->CharacterAnimationManager();
    animations.PlayAnimation(m_Clip, m_Instant);
    if (!m_Then.empty())
        animations.PlayAnimationQueued(m_Then);
}

}  // namespace grumm
