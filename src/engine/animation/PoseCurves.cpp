/*
 * Builds three-axis curves from JSON keys and poses a transform with them. Loading reads the keys,
 * the constructor checks their times and splits them into one Curve per axis, and SetTangents
 * shapes each axis by the blend. All axes share the same key times, so the first can answer for
 * the others.
 */
#include "engine/animation/PoseCurves.h"

namespace engine {
namespace {

float Slope(const Keyframe& from, const Keyframe& to)
{
    return (to.value - from.value) / (to.time - from.time);
}

// The harmonic mean, and level where the curve turns: then no segment leaves the range of its two keys.
float TangentBetween(float before, float after)
{
    // Slopes 1 and 3 give 1.5, nearer the gentler one. The test also keeps out a sum of 0, from
    // two level slopes or from opposite ones.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

void SetTangents(std::vector<Keyframe>& keys, VectorCurve::Blend blend)
{
    const size_t last = keys.size() - 1;
    const bool isCycle = last > 0 && keys[0].value == keys[last].value;
    for (size_t i = 0; i <= last; ++i) {
        // An end key has a segment on one side only. In a cycle it borrows the slope from the
        // other end: values 0, 1, -1, 0 a second apart have slope 1 at both ends, so the curve
        // runs through the seam without easing. This is decided for each axis by itself.
        float before = i > 0 ? Slope(keys[i - 1], keys[i]) : (isCycle ? Slope(keys[last - 1], keys[last]) : 0);
        float after = i < last ? Slope(keys[i], keys[i + 1]) : (isCycle ? Slope(keys[0], keys[1]) : 0);
        if (blend == VectorCurve::Blend::smooth)
            before = after = TangentBetween(before, after);
        else if (blend == VectorCurve::Blend::step)
            before = after = kInfinity;
        keys[i].inTangent = before;
        keys[i].outTangent = after;
    }
}

VectorCurve::Key LoadKey(const Json& source, Loader& loader)
{
    const auto numbers = LoadValue<std::vector<float>>(source, loader);
    if (numbers.size() == 2)
        return {numbers[0], Vec3(numbers[1])};
    if (numbers.size() == 4)
        return {numbers[0], Vec3(numbers[1], numbers[2], numbers[3])};
    throw ContentError("a key is [time, x, y, z] or [time, value]");
}

std::vector<VectorCurve::Key> LoadKeys(const Json& source, Loader& loader)
{
    // A bare number or [x, y, z] is a constant, held as one key at time 0. A list of keys differs
    // in that its first element is itself a list. An empty list gives an empty curve.
    if (source.IsNumber() || (source.Size() > 0 && source.AsArray().front().IsNumber()))
        return {{0, LoadValue<Vec3>(source, loader)}};
    std::vector<VectorCurve::Key> keys;
    for (const Json& key : source.AsArray())
        keys.push_back(LoadKey(key, loader));
    return keys;
}

}  // namespace

VectorCurve::VectorCurve(std::span<const Key> keys, Blend blend)
{
    // Equal times are refused too, because Slope divides by the difference.
    if (std::ranges::adjacent_find(keys, std::greater_equal(), &Key::time) != keys.end())
        throw ContentError("each key must be later than the one before");
    // SetTangents needs at least one key, as it takes the last index from size() - 1.
    for (int axis = 0; axis < 3 && !keys.empty(); ++axis) {
        std::vector<Keyframe> frames;
        for (const Key& key : keys)
            frames.push_back({key.time, key.value[axis]});
        SetTangents(frames, blend);
        m_Axes[axis].SetKeys(std::move(frames));
    }
}

Vec3 VectorCurve::Evaluate(float time) const
{
    return {m_Axes[0].Evaluate(time), m_Axes[1].Evaluate(time), m_Axes[2].Evaluate(time)};
}

void FieldTraits<VectorCurve>::Load(VectorCurve& curve, const Json& source, Loader& loader)
{
    if (!source.IsObject()) {
        curve = VectorCurve(LoadKeys(source, loader));
        return;
    }
    if (source.Size() != 1)
        throw ContentError("expected one of smooth, linear and step, with its keys");
    const auto& [blend, keys] = source.AsObject().front();
    curve = VectorCurve(LoadKeys(keys, loader), LoadValue<VectorCurve::Blend>(blend, loader));
}

Json FieldTraits<VectorCurve>::Inspect(const VectorCurve& curve)
{
    Json keys = Json::Array();
    for (const Keyframe& key : curve.m_Axes[0].Keys()) {
        const Vec3 value = curve.Evaluate(key.time);
        keys.Append(Json::Array({key.time, value.x, value.y, value.z}));
    }
    return keys;
}

DESCRIBE(PoseCurves)
{
    FIELD(position);
    FIELD(rotation);
    FIELD(scale);
}

void PoseCurves::Apply(Transform& target, float time) const
{
    if (!position.IsEmpty())
        target.SetLocalPosition(position.Evaluate(time));
    if (!rotation.IsEmpty())
        target.SetLocalEulerAngles(rotation.Evaluate(time));
    if (!scale.IsEmpty())
        target.SetLocalScale(scale.Evaluate(time));
}

}  // namespace engine
