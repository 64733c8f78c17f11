#pragma once

#include "engine/animation/PoseCurves.h"
#include "engine/core/OrderedMap.h"

namespace engine {

// A call by name at a time of a clip. It goes to the nearest component that has the method, from the player's object
// up.
struct AnimationEvent {
    RECORD(AnimationEvent);

    float time = 0;
    std::string call;
    std::vector<Value> args;
};

// The motion of the transforms below a player, by their paths. content/README.md shows how one is written.
class AnimationClip : public Asset {
    TYPE(AnimationClip, Asset);

public:
    // Unless it is authored, the time of the last key or event.
    float Length() const { return m_Length; }
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode) { m_WrapMode = mode; }
    // Whether the keys are offsets from the rest pose: added to its position, turning on from it, multiplying its
    // scale.
    bool IsRelative() const { return m_Relative; }

    const OrderedMap<std::string, PoseCurves>& Tracks() const { return m_Tracks; }
    // By time.
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

private:
    void OnLoaded() override;

    float m_Length = 0;
    WrapMode m_WrapMode = WrapMode::Default;
    bool m_Relative = false;
    OrderedMap<std::string, PoseCurves> m_Tracks;
    std::vector<AnimationEvent> m_Events;
};

}  // namespace engine
