/*
 * Restarts the countdown on each activation, so a hide left from an earlier showing cannot cut the
 * new one short.
 */
#include "game/boss/SpellEffect.h"

namespace grumm {

DESCRIBE(SpellEffect)
{
    FIELD(m_Duration);
    METHOD(Hide);
}

void SpellEffect::OnActivated()
{
    CancelInvoke("Hide");
    if (m_Duration > 0)
        Invoke("Hide", m_Duration);
}

}  // namespace grumm
