#pragma once

#include "Prelude.h"

namespace kits {

// Something that happens at a time of a sequence, and may last a while. The game derives its own. Any hook may pause,
// stop or seek the sequence, or start another.
class SequenceEvent : public Record {
    TYPE(SequenceEvent, Record);

public:
    float StartTime() const { return m_Time; }
    virtual float Duration() const { return m_Duration; }
    float EndTime() const { return m_Time + Duration(); }

protected:
    // Whether it still happens when a seek jumps over all of it: true for what leaves the scene changed.
    virtual bool FiresWhenSkipped() const { return false; }

    virtual void OnFired() {}
    // Follows OnFired when that came of a seek, which ended this far past its start.
    virtual void OnCaughtUp(float /*secondsLate*/) {}
    // After each step of the sequence while it lasts, and last of all with its whole duration.
    virtual void OnUpdated(float /*runningTime*/) {}
    virtual void OnEnded() {}
    // The sequence was stopped between OnFired and OnEnded.
    virtual void OnStopped() {}
    // The sequence was set back to before it, after it had fired.
    virtual void OnUndone() {}

private:
    friend class Sequence;

    enum class Stage { Waiting, Running, Ended, Skipped };

    float m_Time = 0;
    float m_Duration = 0;
    Stage m_Stage = Stage::Waiting;
};

}  // namespace kits
