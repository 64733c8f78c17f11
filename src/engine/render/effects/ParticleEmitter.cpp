#include "engine/render/effects/ParticleEmitter.h"

#include "engine/Engine.h"

namespace engine {

DESCRIBE(ParticleBurst)
{
    FIELD(time);
    FIELD(count);
}

DESCRIBE(ParticleEmitter)
{
    FIELD(shape);
    FIELD(radius);
    FIELD(angle);
    FIELD(size);
}

void FieldTraits<Spread>::Load(Spread& spread, const Json& source, Loader& loader)
{
    const auto ends = LoadValue<Vec2>(source, loader);
    spread = {ends.x, ends.y};
}

Json FieldTraits<Spread>::Inspect(const Spread& spread)
{
    return Json::Array({spread.min, spread.max});
}

ParticleEmitter::Start ParticleEmitter::Draw(RandomSource& random) const
{
    switch (shape) {
    case Shape::Sphere:
    case Shape::Hemisphere: {
        Vec3 point = random.InsideUnitSphere();
        point.z = shape == Shape::Hemisphere ? std::abs(point.z) : point.z;
        return {point * radius, Normalized(point)};
    }
    case Shape::Box: return {(Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * size, kForward};
    case Shape::Ring: {
        const Vec3 outwards = AngleAxis(random.Range(0.0f, 360.0f), kForward) * kRight;
        return {outwards * radius, outwards};
    }
    default: {
        const Vec3 point(random.InsideUnitCircle(), 0);
        return {point * radius, AngleAxis(angle * Magnitude(point), Cross(kForward, point)) * kForward};
    }
    }
}

}  // namespace engine
