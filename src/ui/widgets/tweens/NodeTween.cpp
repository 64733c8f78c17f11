/*
 * Plays one run at a time, with the component's enabled state as its switch: Start copies the run
 * and enables it, and OnFrame disables it at the end. A start during a run replaces it.
 */
#include "ui/widgets/tweens/NodeTween.h"

namespace grumm {

DESCRIBE(NodeTween)
{
    FIELD(m_NodeTweenType);
    FIELD(m_Open_From);
    FIELD(m_Open_To);
    FIELD(m_Open_Delay);
    FIELD(m_Open_Time);
    FIELD(m_Close_From);
    FIELD(m_Close_To);
    FIELD(m_Close_Delay);
    FIELD(m_Close_Time);
    FIELD(m_Close_Deactivate);
    METHOD(Open);
    METHOD(Close);
}

void NodeTween::DoResult()
{
    switch (m_NodeTweenType) {
    case eNodeTweenType::Position: return GetTransform().SetLocalPosition(m_Result);
    case eNodeTweenType::Rotation: return GetTransform().SetLocalEulerAngles(m_Result);
    case eNodeTweenType::Scale: return GetTransform().SetLocalScale(m_Result);
    }
}

void NodeTween::OnFrame()
{
    m_Run.delay = std::max(m_Run.delay - Time::Delta(), 0.0f);
    if (m_Run.delay > 0)
        return;
    m_CurrentTime += Time::Delta();
    // A time of 0 is over at once and never reaches the division. The end value is set exactly,
    // not interpolated.
    const bool isOver = m_CurrentTime >= m_Run.time;
    m_Result = isOver ? m_Run.to : Lerp(m_Run.from, m_Run.to, m_CurrentTime / m_Run.time);
    DoResult();
    SetEnabled(!isOver);
    if (isOver && m_Run.deactivates)
        GetObject().SetActive(false);
}

void NodeTween::Start(const Run& run)
{
    m_Run = run;
    m_CurrentTime = 0;
    m_Result = run.from;
    SetEnabled(true);
    // The start value shows straight away, even while the delay is still running.
    DoResult();
}

}  // namespace grumm
