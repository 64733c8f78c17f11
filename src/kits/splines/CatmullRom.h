#pragma once

#include "Prelude.h"

namespace kits {

// One segment of a uniform Catmull-Rom curve: it runs from `from` to `to`, steered by the points on either side.
struct CatmullRom {
    Vec3 before;
    Vec3 from;
    Vec3 to;
    Vec3 after;

    // Both take the local parameter, 0..1, and work in double precision.
    Vec3 PointAt(float localF) const;
    Vec3 VelocityAt(float localF) const;
};

// A place in a row of equal steps: the step, and how far along it.
struct StepPlace {
    int index = 0;
    float fraction = 0;

    // Where `tf`, clamped to 0..1, falls among one or more steps. The very end is the last step with a fraction of 1.
    static StepPlace Of(float tf, int steps)
    {
        const float scaled = tf > 0 ? std::min(tf, 1.0f) * static_cast<float>(steps) : 0;
        const int index = std::min(static_cast<int>(scaled), steps - 1);
        return {index, scaled - static_cast<float>(index)};
    }
};

// The tf at a distance along evenly spread samples, given the distance of each from the start.
float DistanceToTF(std::span<const float> sampleDistances, float distance);

// Finds the point nearest to a target on the chords that it is shown. Of equally near ones the first stands.
class NearestOnChords {
public:
    explicit NearestOnChords(Vec3 target) : m_Target(target) {}

    // A chord without length is passed over.
    void Consider(Vec3 from, Vec3 to, int chord);

    // Both are zero until a chord has counted.
    Vec3 Point() const { return m_Point; }
    float TF(int chordCount) const;

private:
    Vec3 m_Target;
    Vec3 m_Point{0};
    StepPlace m_Place;
    float m_SqrDistance = kInfinity;
};

}  // namespace kits
