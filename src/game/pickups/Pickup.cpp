/*
 * Describes the fields of a pick-up row, and derives an icon's sprite name from the kind alone, so
 * that the table needs no field for it.
 */
#include "game/pickups/Pickup.h"

namespace grumm {

DESCRIBE(Pickup)
{
    FIELD(m_Name);
    FIELD(m_Type);
    FIELD(m_Flags);
    FIELD(m_Value);
    FIELD(m_Collect);
    FIELD(m_Duration);
    FIELD(m_UpgradeDuration);
    FIELD(m_CoolDown);
    FIELD(m_AddTime);
    FIELD(m_PitchChange);
    FIELD(m_AudioOnPickedUp);
    FIELD(m_AudioLoop);
    FIELD(m_EffectOnPickedUp);
    FIELD(m_EffectLooping);
}

std::string PickupIconName(ePickups kind)
{
    return Format("Icon_Graphic_{0}", kind);
}

}  // namespace grumm
