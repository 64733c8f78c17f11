#pragma once

#include "Prelude.h"

namespace grumm {

struct IntegerKeyframe {
    RECORD(IntegerKeyframe);

    int time = 0;
    int value = 0;
};

// A step curve of whole or fixed-point numbers: it holds each key's value until the next key. A time has one key at
// most.
class IntegerAnimCurve {
public:
    RECORD(IntegerAnimCurve);

    IntegerAnimCurve() = default;
    explicit IntegerAnimCurve(std::span<const IntegerKeyframe> keysIn);
    explicit IntegerAnimCurve(const Curve& floatCurve) { FromAnimationCurve(floatCurve); }

    // Replaces a key of the same time. Returns where the key stands.
    int AddKey(IntegerKeyframe key);
    int AddKey(int time, int value) { return AddKey({time, value}); }
    void RemoveKeyAtTime(int time);
    void ClearKeys() { keys.clear(); }
    void SortKeys();
    // By time: -1, 0 or 1.
    static int Compare(const IntegerKeyframe& x, const IntegerKeyframe& y)
    {
        return (x.time > y.time) - (x.time < y.time);
    }

    int KeyCount() const { return static_cast<int>(keys.size()); }
    int GetKeyTime(int index) const { return keys.at(index).time; }
    int GetKeyValue(int index) const { return keys.at(index).value; }

    // 0 without keys. Beyond its ends it can only hold: a mode that loops logs an error and gives 0.
    int Evaluate(int time) const;

    // Rounds times and values up.
    void FromAnimationCurve(const Curve& source);
    Curve ToAnimationCurve(bool isFixedPoint) const;

    void OnLoaded() { SortKeys(); }

    WrapMode preWrapMode = WrapMode::Default;
    WrapMode postWrapMode = WrapMode::Default;

private:
    std::vector<IntegerKeyframe> keys;
};

}  // namespace grumm
