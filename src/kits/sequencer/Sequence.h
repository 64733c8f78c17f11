#pragma once

#include "engine/animation/PoseCurves.h"
#include "kits/sequencer/SequenceEvent.h"

namespace kits {

// One transform's local pose over the time of a sequence.
struct SequenceTrack : PoseCurves {
    RECORD(SequenceTrack);

    Ref<Transform> target;
};

// A cutscene: tracks that move transforms and events that fire, over scaled time. content/README.md shows how one is
// written. Each event fires once, also across a pause, and sees the scene as it is at its own time. When it pauses the
// sequence, that is where the sequence stands.
class Sequence : public Component {
    TYPE(Sequence, Component);

public:
    // Goes on from the running time. A sequence that has finished stays at its end until it is stopped or set back.
    void Play() { m_IsPlaying = true; }
    void Pause();
    // Goes back to 0 with every event to come again. The scene stays as it is.
    void Stop();
    // Moves a playing sequence on. It does so by itself each frame.
    void Update(float elapsed);

    bool IsPlaying() const { return m_IsPlaying; }
    // Unless it is authored, until the last key or the end of the last event.
    float Duration() const { return m_Duration; }
    float RunningTime() const { return m_RunningTime; }
    // Jumps, playing or not. Events at that time and after it are to come, and are undone if they had fired.
    void SetRunningTime(float time);

private:
    using Stage = SequenceEvent::Stage;

    void OnLoaded() override;
    void OnFrame() override { Update(Time::Delta()); }

    // These answer false when a hook has paused, stopped or moved the sequence, and whatever was under way must end.
    bool RunTo(float time);
    bool MoveTo(float time);
    bool UpdateEvent(SequenceEvent& event);
    bool UndoFrom(float time);
    bool SkipTo(float time);
    template <class... Args>
    bool Notify(SequenceEvent& event, Stage stage, void (SequenceEvent::*hook)(Args...), Args... args);

    float m_Duration = 0;
    std::vector<SequenceTrack> m_Tracks;
    std::vector<std::unique_ptr<SequenceEvent>> m_Events;

    float m_RunningTime = 0;
    bool m_IsPlaying = false;
    uint32_t m_Interruptions = 0;
};

}  // namespace kits
