#pragma once

#include "Prelude.h"
#include "kits/sequencer/SequenceEvent.h"

namespace grumm {

// Plays an animation of the hero's model or of his counterpart's, which are made too late for a scene to refer to.
class CharacterClipEvent : public SequenceEvent {
    TYPE(CharacterClipEvent, SequenceEvent);

    bool FiresWhenSkipped() const override { return true; }
    void OnFired() override;

    bool m_Counterpart = false;
    std::string m_Clip;
    std::string m_Then;  // optional: follows it
    bool m_Instant = false;
};

}  // namespace grumm
