#pragma once

#include "game/pickups/ePickups.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

// One row of the pick-up manager's table: what collecting an object with a certain tag does.
struct Pickup {
    RECORD(Pickup);
    FLAGS(eFlags, SkateboardPowerup = 2);

    bool HasFlags(eFlags flags) const { return HasAll(m_Flags, flags); }
    bool IsTimed() const { return m_Duration > 0; }

    std::string m_Name;  // the tag
    ePickups m_Type = ePickups::None;
    eFlags m_Flags{};
    int m_Value = 0;         // coins
    bool m_Collect = false;  // handed to the hero instead of starting a handler
    float m_Duration = 0;
    float m_UpgradeDuration = 0;  // more seconds for each upgrade level
    float m_CoolDown = 0;         // how long it still counts as active after its time ran out
    bool m_AddTime = false;       // another of its kind adds to the time instead of restarting it
    bool m_PitchChange = false;   // the sound rises along a jump arc
    AudioPoolRandomClip m_AudioOnPickedUp;
    AudioPoolClip m_AudioLoop;  // follows that sound while the pick-up lasts
    Ref<SceneObject> m_EffectOnPickedUp;
    Ref<SceneObject> m_EffectLooping;
};

// The interface's sprite for a kind.
std::string PickupIconName(ePickups kind);

}  // namespace grumm
