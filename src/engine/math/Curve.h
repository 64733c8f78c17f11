#pragma once

#include "engine/core/Enum.h"

#include <cstddef>
#include <vector>

namespace engine {

// What a curve, a clip or a sequence does beyond its ends. The numbers are those of stored data.
ENUM(WrapMode, Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8);

// A point of a curve. Tangents are slopes; an infinite one makes its segment a step, which holds the earlier value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

// A value over time: cubic Hermite segments between keys, which it keeps sorted by time.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float startTime, float endTime, float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // 0 without keys; the first value for NaN. Beyond the ends it loops, ping-pongs or else holds.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int KeyCount() const { return static_cast<int>(m_Keys.size()); }
    bool IsEmpty() const { return m_Keys.empty(); }
    // The times of the first and the last key; 0 without keys.
    float StartTime() const { return IsEmpty() ? 0 : m_Keys.front().time; }
    float EndTime() const { return IsEmpty() ? 0 : m_Keys.back().time; }

    // Returns the key's index, or -1 and adds nothing when its time has a key already.
    int AddKey(Keyframe key);
    // The same, and smooths the new key and its neighbours.
    int AddKey(float time, float value);
    // Replaces a key and returns where it now lies. It keeps its old time when the new one is taken.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    // Gives the key one slope on both sides, between those of the straight lines to its neighbours: their mean at
    // weight 0, the line from the previous key at 1, the line to the next at -1. An end key takes its only line.
    void SmoothTangents(int index, float weight = 0);

    WrapMode PreWrapMode() const { return m_PreWrapMode; }
    void SetPreWrapMode(WrapMode mode) { m_PreWrapMode = mode; }
    WrapMode PostWrapMode() const { return m_PostWrapMode; }
    void SetPostWrapMode(WrapMode mode) { m_PostWrapMode = mode; }

    bool operator==(const Curve&) const = default;

private:
    float Wrap(float time) const;
    bool HasKeyAt(float time) const;

    std::vector<Keyframe> m_Keys;
    WrapMode m_PreWrapMode = WrapMode::ClampForever;
    WrapMode m_PostWrapMode = WrapMode::ClampForever;
};

}  // namespace engine
