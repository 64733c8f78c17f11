/*
 * Blends colours between the two keys around a time, found by binary search in a list that SetKeys
 * sorts.
 */
#include "engine/math/Gradient.h"

namespace engine {

Gradient::Gradient(std::vector<Key> keys)
{
    SetKeys(std::move(keys));
}

Color Gradient::Evaluate(float time) const
{
    if (m_Keys.empty())
        return Color::White();
    const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::time);
    // The search puts NaN past the last key, so this test must come before the one for the end.
    if (next == m_Keys.begin() || std::isnan(time))
        return m_Keys.front().color;
    if (next == m_Keys.end())
        return m_Keys.back().color;
    const Key& previous = next[-1];
    return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

void Gradient::SetKeys(std::vector<Key> keys)
{
    m_Keys = std::move(keys);
    std::ranges::stable_sort(m_Keys, {}, &Key::time);
}

}  // namespace engine
