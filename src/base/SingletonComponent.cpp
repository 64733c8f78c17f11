/*
 * Does the class-independent part of singleton start-up: caching for the accepted instance,
 * removal for a duplicate.
 */
#include "base/SingletonComponent.h"

#include "engine/gui/GuiState.h"

namespace grumm {

void SingletonBase::BecomeInstance()
{
    m_Transform = GetTransform();
    m_SceneObject = GetObject();
    GuiState::SetEnabled(false);
}

void SingletonBase::RemoveAsDuplicate()
{
    Log::Error(
        Format("[Singleton] Did not expect duplicate instances of {0}. Destroying duplicate.", GetType().Name()));
    // The whole object goes, including its other components.
    Destroy(GetObject());
}

}  // namespace grumm
