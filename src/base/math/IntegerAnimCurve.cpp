/*
 * Keeps a list of integer keys sorted by time and looks values up in it by binary search. AddKey
 * keeps the order, and SortKeys restores it when the list was filled in another way; Evaluate and
 * AddKey both depend on it. The conversions from and to a float curve go key by key and carry the
 * wrap modes along.
 */
#include "base/math/IntegerAnimCurve.h"

#include "base/math/FxMath.h"

namespace grumm {

namespace {

int HeldValue(const IntegerKeyframe& end, WrapMode mode, std::string_view modeField)
{
    if (mode == WrapMode::Default || mode == WrapMode::Once || mode == WrapMode::ClampForever)
        return end.value;
    Log::Error(Format("Unsupported {0}: {1}", modeField, mode));
    return 0;
}

}  // namespace

DESCRIBE(IntegerKeyframe)
{
    FIELD(time);
    FIELD(value);
}

DESCRIBE(IntegerAnimCurve)
{
    FIELD(keys);
    FIELD(preWrapMode);
    FIELD(postWrapMode);
}

IntegerAnimCurve::IntegerAnimCurve(std::span<const IntegerKeyframe> keysIn)
{
    for (const IntegerKeyframe& key : keysIn)
        AddKey(key);
}

int IntegerAnimCurve::AddKey(IntegerKeyframe key)
{
    // Finds the first key that is not earlier than the new one. That is either the key to replace
    // or the place where an insertion keeps the order: with keys at 0 and 10, a key at 5 goes to
    // index 1.
    auto place = std::ranges::lower_bound(keys, key.time, {}, &IntegerKeyframe::time);
    if (place != keys.end() && place->time == key.time)
        *place = key;
    else
        place = keys.insert(place, key);
    return static_cast<int>(place - keys.begin());
}

void IntegerAnimCurve::RemoveKeyAtTime(int time)
{
    std::erase_if(keys, [time](const IntegerKeyframe& key) { return key.time == time; });
}

void IntegerAnimCurve::SortKeys()
{
    // Stable, so keys of equal time keep their order, and Evaluate then takes the last of them.
    std::ranges::stable_sort(keys, {}, &IntegerKeyframe::time);
}

int IntegerAnimCurve::Evaluate(int time) const
{
    if (keys.empty())
        return 0;
    if (time < keys.front().time)
        return HeldValue(keys.front(), preWrapMode, "preWrapMode");
    if (time > keys.back().time)
        return HeldValue(keys.back(), postWrapMode, "postWrapMode");
    // The key before the first later one holds the value. With keys at 0 and 10, time 9 gives the
    // first and time 10 the second. The checks above ensure that there is a key to step back to.
    return std::prev(std::ranges::upper_bound(keys, time, {}, &IntegerKeyframe::time))->value;
}

void IntegerAnimCurve::FromAnimationCurve(const Curve& source)
{
    ClearKeys();
    // Rounding can bring two keys to the same time, and the later one then replaces the earlier:
    // 1.2 and 1.8 both become 2.
    for (const Keyframe& key : source.Keys())
        AddKey(CeilToInt(key.time), CeilToInt(key.value));
    preWrapMode = source.PreWrapMode();
    postWrapMode = source.PostWrapMode();
}

Curve IntegerAnimCurve::ToAnimationCurve(bool isFixedPoint) const
{
    const auto toFloat = [=](int number) {
        // A stored 4096 becomes 1 when read as fixed point, and 4096 otherwise.
        return isFixedPoint ? FxMath::ToFloat(number) : static_cast<float>(number);
    };
    Curve curve;
    for (const IntegerKeyframe& key : keys)
        curve.AddKey(Keyframe{toFloat(key.time), toFloat(key.value), kInfinity, 0});
    curve.SetPreWrapMode(preWrapMode);
    curve.SetPostWrapMode(postWrapMode);
    return curve;
}

}  // namespace grumm
