#pragma once

#include "Prelude.h"

namespace grumm {

struct EventData {
    RECORD(EventData);

    float m_Time = 0;  // seconds
    std::vector<BoundCall> m_Event;
};

// Events that fire when a cursor passes them, forwards or backwards. One that lies exactly under the cursor fires again
// when the cursor moves off it. It does not ping-pong.
class EventTimeline {
public:
    EventTimeline(std::vector<EventData> events, WrapMode wrapMode, float length);

    WrapMode GetWrapMode() const { return m_WrapMode; }
    float Length() const { return m_Length; }
    // As last given, and wrapped into the length.
    float TotalTime() const { return m_TotalTime; }
    float ClampedTime() const { return m_ClampedTime; }

    // The first update after a reset only places the cursor.
    void Reset() { m_FirstUpdate = true; }
    void UpdateTime(float time);
    void AddTimeClamped(float delta);

    // These fire nothing.
    void SetTime(float time);
    void SetClampedToStart() { m_ClampedTime = 0; }
    void SetClampedToEnd() { m_ClampedTime = m_Length; }

private:
    bool Clamps() const { return m_WrapMode != WrapMode::Loop && m_WrapMode != WrapMode::PingPong; }
    bool Loops() const { return m_WrapMode == WrapMode::Loop && m_Length > 0; }
    void AddTimeLooped(float delta);

    std::vector<EventData> m_Events;
    WrapMode m_WrapMode;
    float m_Length;
    float m_ClampedTime = 0;
    float m_TotalTime = 0;
    bool m_FirstUpdate = true;
};

}  // namespace grumm
