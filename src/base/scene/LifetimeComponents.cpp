/*
 * Three small components, each acting on its own object from a single lifecycle hook.
 */
#include "base/scene/LifetimeComponents.h"

namespace grumm {

DESCRIBE(KeepOnLoad) {}

void KeepOnLoad::OnCreated()
{
    GetObject().KeepOnLoad();
}

DESCRIBE(PlatformRequirement)
{
    FIELD(m_ChinaSafe);
    FIELD(m_Google);
    FIELD(m_iOS);
    FIELD(m_WebPlayer);
}

void PlatformRequirement::OnCreated()
{
    // With m_Google left at false, the object goes inactive on creation; the other flags are not
    // consulted.
    GetObject().SetActive(m_Google);
}

DESCRIBE(DisableError) {}

void DisableError::OnDeactivated()
{
    GetObject().SetActive(true);
}

}  // namespace grumm
