#pragma once

#include "engine/Engine.h"

namespace engine {

// Three numbers over time, authored as a list of [time, x, y, z] keys; see content/README.md.
class VectorCurve {
public:
    // Smooth never overshoots a key. It eases out of the first and into the last, unless they are equal, as a cycle's
    // are.
    ENUM(Blend, smooth, linear, step);

    struct Key {
        float time;
        Vec3 value;
    };

    VectorCurve() = default;
    // Throws unless the times rise.
    explicit VectorCurve(std::span<const Key> keys, Blend blend = Blend::smooth);

    bool IsEmpty() const { return m_Axes[0].IsEmpty(); }
    float EndTime() const { return m_Axes[0].EndTime(); }
    // Holds its ends.
    Vec3 Evaluate(float time) const;

private:
    friend struct FieldTraits<VectorCurve>;

    std::array<Curve, 3> m_Axes;
};

template <>
struct FieldTraits<VectorCurve> {
    static void Load(VectorCurve& curve, const Json& source, Loader& loader);
    static Json Inspect(const VectorCurve& curve);
    static Json Shape() { return "curve"; }
};

// A transform's local pose over time. What has no keys is left alone.
struct PoseCurves {
    RECORD(PoseCurves);

    VectorCurve position;
    VectorCurve rotation;  // Euler degrees, so a key may lie several turns from the last
    VectorCurve scale;

    float EndTime() const { return std::max({position.EndTime(), rotation.EndTime(), scale.EndTime()}); }
    void Apply(Transform& target, float time) const;
};

}  // namespace engine
