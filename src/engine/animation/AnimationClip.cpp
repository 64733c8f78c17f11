/*
 * Prepares a loaded clip by putting its events in order of time and working out a length where
 * none is given.
 */
#include "engine/animation/AnimationClip.h"

namespace engine {

DESCRIBE(AnimationEvent)
{
    FIELD(time);
    FIELD(call);
    FIELD(args);
}
DESCRIBE(AnimationClip)
{
    FIELD(m_Length);
    FIELD(m_WrapMode);
    FIELD(m_Relative);
    FIELD(m_Tracks);
    FIELD(m_Events);
}

void AnimationClip::OnLoaded()
{
    // Stable, so events at the same time keep their authored order.
    std::ranges::stable_sort(m_Events, {}, &AnimationEvent::time);
    if (m_Length > 0)
        return;
    m_Length = m_Events.empty() ? 0 : m_Events.back().time;
    for (const auto& [path, curves] : m_Tracks)
        m_Length = std::max(m_Length, curves.EndTime());
}

}  // namespace engine
