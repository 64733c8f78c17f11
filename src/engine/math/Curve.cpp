/*
 * Evaluates cubic segments over a list of keys sorted by time. The order must hold after every
 * edit, because Evaluate, AddKey and HasKeyAt find their place by binary search; for that reason
 * NaN times are dropped or refused on the way in. Evaluate first sends the time through Wrap,
 * which folds it into the keyed range or leaves it outside, where the end value holds.
 */
#include "engine/math/Curve.h"

#include "engine/math/Math.h"

namespace engine {

namespace {

float SlopeBetween(const Keyframe& from, const Keyframe& to)
{
    // SetKeys lets two keys share a time, and SmoothTangents compares an end key with itself; both
    // would divide by zero.
    return to.time == from.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

float Interpolate(const Keyframe& from, const Keyframe& to, float time)
{
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent))
        return from.value;
    // Never 0 here: Evaluate picks `to` strictly later than the time and `from` no later. Tangents
    // are per unit of time, so multiplying by the duration makes them fit t, which runs from 0 to
    // 1.
    const float duration = to.time - from.time;
    const float t = (time - from.time) / duration;
    const float rise = to.value - from.value;
    const float leaving = from.outTangent * duration;
    const float arriving = to.inTangent * duration;
    // In this form a flat segment gives its value exactly.
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

Curve Curve::Constant(float startTime, float endTime, float value)
{
    return Linear(startTime, value, endTime, value);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    const float slope = SlopeBetween({startTime, startValue}, {endTime, endValue});
    // With both tangents equal to the slope, the higher terms of Interpolate cancel and a straight
    // line remains.
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    return Curve({Keyframe{startTime, startValue}, Keyframe{endTime, endValue}});
}

float Curve::Evaluate(float time) const
{
    if (IsEmpty())
        return 0;
    time = Wrap(time);
    // NaN fails every comparison, so untested it would run the search off the end of the keys.
    if (std::isnan(time) || time < StartTime())
        return m_Keys.front().value;
    if (time >= EndTime())
        return m_Keys.back().value;
    // Where keys share a time, the last of them starts the segment, so the value jumps there.
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Keyframe::time);
    return Interpolate(next[-1], *next, time);
}

void Curve::SetKeys(std::vector<Keyframe> keys)
{
    m_Keys = std::move(keys);
    std::erase_if(m_Keys, [](const Keyframe& key) { return std::isnan(key.time); });
    std::ranges::stable_sort(m_Keys, {}, &Keyframe::time);
}

int Curve::AddKey(Keyframe key)
{
    if (std::isnan(key.time) || HasKeyAt(key.time))
        return -1;
    const auto added = m_Keys.insert(std::ranges::upper_bound(m_Keys, key.time, {}, &Keyframe::time), key);
    return static_cast<int>(added - m_Keys.begin());
}

int Curve::AddKey(float time, float value)
{
    const int index = AddKey(Keyframe{time, value});
    if (index < 0)
        return index;
    // The new key changes the lines its neighbours are smoothed from, so up to three keys get new
    // tangents, replacing those they had.
    for (int near = std::max(index - 1, 0); near < std::min(index + 2, KeyCount()); ++near)
        SmoothTangents(near);
    return index;
}

int Curve::MoveKey(int index, Keyframe key)
{
    Keyframe& old = m_Keys.at(index);
    // The key's own time counts as taken too, so a change of value or tangents alone is made in
    // place.
    if (std::isnan(key.time) || HasKeyAt(key.time)) {
        key.time = old.time;
        old = key;
        return index;
    }
    // This ends the life of `old`. The time is known to be free, so AddKey can't refuse the key.
    RemoveKey(index);
    return AddKey(key);
}

void Curve::RemoveKey(int index)
{
    if (index >= 0 && index < KeyCount())
        m_Keys.erase(m_Keys.begin() + index);
}

void Curve::SmoothTangents(int index, float weight)
{
    Keyframe& key = m_Keys.at(index);
    const int last = KeyCount() - 1;
    const float before = SlopeBetween(m_Keys[std::max(index - 1, 0)], key);
    const float after = SlopeBetween(key, m_Keys[std::min(index + 1, last)]);
    if (index == 0 || index == last)
        key.inTangent = index == 0 ? after : before;
    else
        key.inTangent = LerpUnclamped(after, before, (1 + weight) / 2);
    key.outTangent = key.inTangent;
}

float Curve::Wrap(float time) const
{
    const float start = StartTime();
    const float end = EndTime();
    if (time >= start && time <= end)
        return time;
    switch (time < start ? m_PreWrapMode : m_PostWrapMode) {
    // Between 1 and 3, a time of 4.5 loops to 2.5 and ping-pongs to 1.5.
    case WrapMode::Loop: return start + Repeat(time - start, end - start);
    case WrapMode::PingPong: return start + PingPong(time - start, end - start);
    default: return time;
    }
}

bool Curve::HasKeyAt(float time) const
{
    return std::ranges::binary_search(m_Keys, time, {}, &Keyframe::time);
}

}  // namespace engine
