#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Random.h"

namespace engine {

// A number that each particle draws anew. Authored as [min, max], or as one number.
struct Spread {
    float min = 0;
    float max = 0;

    float Draw(RandomSource& random) const { return random.Range(min, max); }
};

template <>
struct FieldTraits<Spread> {
    static void Load(Spread& spread, const Json& source, Loader& loader);
    static Json Inspect(const Spread& spread);
};

// So many particles at once, at that time of each round.
struct ParticleBurst {
    RECORD(ParticleBurst);

    float time = 0;
    int count = 10;
};

// Where particles start and which way they fly, in their object's space.
struct ParticleEmitter {
    RECORD(ParticleEmitter);
    // A Cone and a Box send them along +Z, a Sphere and a Hemisphere (the half at +Z) outwards, and a Ring outwards in
    // the XY plane. Turn the object by [-90, 0, 0] for a fountain.
    ENUM(Shape, Cone, Sphere, Hemisphere, Box, Ring);

    struct Start {
        Vec3 position;
        Vec3 direction;
    };

    Start Draw(RandomSource& random) const;

    Shape shape = Shape::Cone;
    float radius = 0;
    float angle = 25;  // between a cone's axis and its side
    Vec3 size{1};      // of a box
};

}  // namespace engine
