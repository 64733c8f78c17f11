/*
 * Turns the live particles into camera-facing, stretched or flat quads, or into posed meshes, and
 * gives the box that encloses them in the world. Submit chooses the path; both take positions
 * through SimulationToWorld, and both derive size and colour from the share of its life that a
 * particle has spent. Nothing here changes the particles, so it can run more than once for the
 * same state.
 */
#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/effects/ParticleSystem.h"

namespace engine {
namespace {

constexpr Vec3 kTumbleAxis{0.6f, 0.7f, 0.4f};

float LifeSpent(const ParticleSystem::Particle& particle)
{
    return particle.age / particle.lifetime;
}

}  // namespace

Ref<Material> ParticleSystem::PlainMaterial() const
{
    return m_Mesh ? Renderer::PlainMaterial() : Material::SoftDots();
}

Mat4 ParticleSystem::SimulationToWorld() const
{
    return m_Space == Space::World ? Mat4(1) : GetTransform().LocalToWorld();
}

float ParticleSystem::SizeOf(const Particle& particle) const
{
    // Only the x scale counts, so an unevenly scaled object does not distort its particles, and a
    // mirrored one still gives sizes that are not negative.
    return particle.size * m_SizeOverLife.Evaluate(LifeSpent(particle)) * std::abs(GetTransform().WorldScale().x);
}

Color ParticleSystem::ColorOf(const Particle& particle) const
{
    return particle.color * m_ColorOverLife.Evaluate(LifeSpent(particle));
}

Rect ParticleSystem::FrameOf(const Particle& particle) const
{
    const glm::ivec2 frames = glm::max(glm::ivec2(m_Frames), 1);
    // With 4 columns and 2 rows, a life 0.6 spent gives frame 4: column 0 of the second row, whose
    // corner is (0, 0), as V counts from the bottom. The min holds a fully spent life on the last
    // frame.
    const int frame =
        std::min(TruncateToInt(LifeSpent(particle) * float(frames.x * frames.y)), frames.x * frames.y - 1);
    return {Vec2(frame % frames.x, frames.y - 1 - frame / frames.x) / Vec2(frames), 1.0f / Vec2(frames)};
}

Bounds ParticleSystem::WorldBounds() const
{
    // With no particle to narrow them, min and max would stay inside out.
    if (m_Particles.empty())
        return {GetTransform().Position(), kZero};
    Vec3 min(kMaxFloat);
    Vec3 max(-kMaxFloat);
    float largest = 0;
    for (const Particle& particle : m_Particles) {
        const Vec3 tail = m_Facing == Facing::Stretched ? glm::abs(particle.velocity) * m_Stretch : kZero;
        min = glm::min(min, particle.position - tail);
        max = glm::max(max, particle.position + tail);
        largest = std::max(largest, SizeOf(particle));
    }
    Bounds bounds = Bounds::FromMinMax(min, max).Transformed(SimulationToWorld());
    // Sizes are already in world units, so they are added after the transform. A turned quad
    // reaches at most 0.71 of its size from its middle, which one whole size covers.
    bounds.extents += largest * (m_Mesh ? 1 + Magnitude(m_Mesh->GetBounds().extents) : 1);
    return bounds;
}

void ParticleSystem::Submit(DrawList& list)
{
    if (!m_Particles.empty())
        m_Mesh ? SubmitMeshes(list) : SubmitQuads(list);
}

// From the middle of a particle's quad to its right edge and to its top.
std::pair<Vec3, Vec3> ParticleSystem::HalfAxesOf(const Particle& particle, const DrawList& list) const
{
    const float radius = SizeOf(particle) / 2;
    if (m_Facing == Facing::Stretched) {
        const Mat4 toWorld = SimulationToWorld();
        const Vec3 sight = list.SightTo(MultiplyPoint(toWorld, particle.position));
        const Vec3 motion = ProjectOnPlane(MultiplyVector(toWorld, particle.velocity), sight);
        // A particle at rest, or flying straight along the line of sight, has no direction left on
        // the screen and gets the unstretched quad below.
        if (const Vec3 along = Normalized(motion); along != kZero)
            return {Cross(along, sight) * radius, along * radius + motion * (m_Stretch / 2)};
    }
    const Quat plane = m_Facing == Facing::Flat ? AngleAxis(90, kRight) : list.EyeRotation();
    // Angles turn clockwise in the quad's plane: at 90, right points down and up points right.
    const Vec2 turn = Vec2(std::cos(particle.angle * kDegToRad), std::sin(particle.angle * kDegToRad)) * radius;
    return {plane * Vec3(turn.x, -turn.y, 0), plane * Vec3(turn.y, turn.x, 0)};
}

void ParticleSystem::SubmitQuads(DrawList& list) const
{
    const Vec3 origin = GetTransform().Position();
    Mat4 toOffset = SimulationToWorld();
    // Corners are relative to the object's position, which BeginQuads receives as their origin.
    // The 0 leaves the matrix's last element alone.
    toOffset[3] -= Vec4(origin, 0);
    list.BeginQuads(MaterialToDraw(0), origin);
    for (const Particle& particle : m_Particles) {
        const Vec3 center = MultiplyPoint(toOffset, particle.position);
        const auto [right, up] = HalfAxesOf(particle, list);
        const Rect frame = FrameOf(particle);
        const Color32 color = ColorOf(particle);
        list.AddQuad({{{center - right - up, frame.Min(), color},
                       {center - right + up, {frame.x, frame.YMax()}, color},
                       {center + right + up, frame.Max(), color},
                       {center + right - up, {frame.XMax(), frame.y}, color}}});
    }
}

void ParticleSystem::SubmitMeshes(DrawList& list) const
{
    const Mat4 toWorld = SimulationToWorld();
    for (const Particle& particle : m_Particles) {
        const Vec3 position = MultiplyPoint(toWorld, particle.position);
        const Mat4 pose = ComposeMatrix(position, AngleAxis(particle.angle, kTumbleAxis), Vec3(SizeOf(particle)));
        for (int slot = 0; slot < m_Mesh->SubMeshCount(); ++slot)
            list.AddMesh(*m_Mesh, slot, MaterialToDraw(slot), pose, position, ColorOf(particle));
    }
}

}  // namespace engine
