#include "engine/render/effects/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/render/Mesh.h"

namespace engine {

DESCRIBE(ParticleSystem)
{
    ORDER(1000);  // after whatever moves its object late in the frame
    FIELD(m_PlayOnAwake);
    FIELD(m_Loop);
    FIELD(m_Prewarm);
    FIELD(m_Duration);
    FIELD(m_Delay);
    FIELD(m_Space);
    FIELD(m_MaxParticles);
    FIELD(m_IsEmissionEnabled);
    FIELD(m_Rate);
    FIELD(m_RatePerMetre);
    FIELD(m_Bursts);
    FIELD(m_Emitter);
    FIELD(m_Lifetime);
    FIELD(m_Speed);
    FIELD(m_Size);
    FIELD(m_Angle);
    FIELD(m_Spin);
    FIELD(m_Color);
    FIELD(m_Acceleration);
    FIELD(m_Drag);
    FIELD(m_ColorOverLife);
    FIELD(m_SizeOverLife);
    FIELD(m_Facing);
    FIELD(m_Stretch);
    FIELD(m_Frames);
    FIELD(m_Mesh);
    METHOD(PlayAll);
    METHOD(StopAll);
    METHOD(Emit);
}

namespace {

constexpr float kShortestRound = 0.01f;
// An object that went farther in one step was put there, and leaves no particles along the way.
constexpr float kLongestStride = 20;

Static<uint64_t> s_SystemCount;

// Whether `test` holds for a particle system on this object or below it. It allocates nothing, unlike a search.
template <class Test>
bool AnySystem(const Transform& top, const Test& test)
{
    for (const std::unique_ptr<Component>& component : top.GetObject().Components()) {
        if (auto* system = Cast<ParticleSystem>(component.get()); system && test(*system))
            return true;
    }
    for (const Transform& child : top.Children()) {
        if (AnySystem(child, test))
            return true;
    }
    return false;
}

}  // namespace

uint64_t ParticleSystem::NextSeed()
{
    return RandomSource(++*s_SystemCount).NextBits();
}

template <class Action>
void ParticleSystem::ForEachSystem(WithChildren children, Action action)
{
    if (children == WithChildren::No)
        return action(*this);
    AnySystem(GetTransform(), [&](ParticleSystem& system) {
        action(system);
        return false;
    });
}

void ParticleSystem::OnActivated()
{
    Renderer::OnActivated();
    if (m_PlayOnAwake)
        Play(WithChildren::No);
}

void ParticleSystem::OnDeactivated()
{
    m_IsPlaying = m_IsEmitting = m_IsHeld = false;
    m_Particles.clear();
    Renderer::OnDeactivated();
}

void ParticleSystem::OnLateFrame()
{
    if (!m_IsHeld && (m_IsPlaying || !m_Particles.empty()))
        Step(Time::Delta());
}

void ParticleSystem::Play(WithChildren children)
{
    ForEachSystem(children, [](ParticleSystem& system) {
        const bool resumes = std::exchange(system.m_IsHeld, false) && system.m_IsPlaying;
        if (!resumes && !system.m_IsEmitting && system.IsActiveAndEnabled())
            system.Begin();
    });
}

void ParticleSystem::Stop(WithChildren children)
{
    ForEachSystem(children,
                  [](ParticleSystem& system) { system.m_IsPlaying = system.m_IsEmitting = system.m_IsHeld = false; });
}

void ParticleSystem::Pause(WithChildren children)
{
    ForEachSystem(children, [](ParticleSystem& system) { system.m_IsHeld = true; });
}

void ParticleSystem::Clear(WithChildren children)
{
    ForEachSystem(children, [](ParticleSystem& system) { system.m_Particles.clear(); });
}

void ParticleSystem::Emit(int count)
{
    Spawn(count, kZero, 0);
}

void ParticleSystem::Simulate(float seconds, WithChildren children, bool restart)
{
    ForEachSystem(children, [&](ParticleSystem& system) {
        if (restart) {
            system.m_Particles.clear();
            system.Begin();
        }
        system.m_IsHeld = true;
        system.Advance(seconds);
    });
}

bool ParticleSystem::IsAlive(WithChildren children) const
{
    const auto isAlive = [](const ParticleSystem& system) {
        return system.m_IsEmitting || !system.m_Particles.empty();
    };
    return children == WithChildren::Yes ? AnySystem(GetTransform(), isAlive) : isAlive(*this);
}

void ParticleSystem::Begin()
{
    m_IsPlaying = m_IsEmitting = true;
    m_Time = -m_Delay;
    m_Owed = 0;
    m_LastPosition = GetTransform().Position();
    if (m_Prewarm && m_Loop)
        Advance(m_Delay + std::max(m_Duration, m_Lifetime.max));
}

void ParticleSystem::Advance(float seconds)
{
    const int steps = CeilToInt(seconds / Time::kMaxDelta);
    for (int step = 0; step < steps; ++step)
        Step(seconds / float(steps));
}

void ParticleSystem::Step(float seconds)
{
    if (seconds <= 0)
        return;
    MoveParticles(seconds);
    if (m_IsEmitting)
        RunEmission(seconds);
    m_IsPlaying &= IsAlive(WithChildren::No);
}

void ParticleSystem::MoveParticles(float seconds)
{
    const Vec3 acceleration =
        m_Space == Space::World ? m_Acceleration : GetTransform().InverseTransformDirection(m_Acceleration);
    const float kept = std::max(1 - m_Drag * seconds, 0.0f);
    for (Particle& particle : m_Particles) {
        particle.velocity = (particle.velocity + acceleration * seconds) * kept;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(m_Particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmission(float seconds)
{
    const Vec3 position = GetTransform().Position();
    const Vec3 moved = position - std::exchange(m_LastPosition, position);
    const Vec3 travelled = Magnitude(moved) < kLongestStride ? moved : kZero;

    const float round = std::max(m_Duration, kShortestRound);
    const float from = std::max(m_Time, 0.0f);
    m_Time += seconds;
    const float to = m_Loop ? m_Time : std::min(m_Time, round);
    if (m_IsEmissionEnabled && to > from) {
        m_Owed += m_Rate * (to - from) + m_RatePerMetre * Magnitude(travelled);
        const int due = FloorToInt(m_Owed);
        m_Owed -= float(due);
        Spawn(due, travelled, seconds);
        Emit(BurstsBetween(from, to) + BurstsBetween(from - round, to - round));
    }
    if (m_Time >= round) {
        m_Time = std::fmod(m_Time, round);
        m_IsEmitting = m_Loop;
    }
}

int ParticleSystem::BurstsBetween(float from, float to) const
{
    int count = 0;
    for (const ParticleBurst& burst : m_Bursts)
        count += burst.time >= from && burst.time < to ? burst.count : 0;
    return count;
}

// The new particles are spread over the step's way and time, or a fast emitter would leave them in clumps.
void ParticleSystem::Spawn(int count, Vec3 travelled, float seconds)
{
    count = std::min(count, m_MaxParticles - ParticleCount());
    for (int i = 0; i < count; ++i) {
        const float earliness = float(count - 1 - i) / float(count);
        Particle& particle = m_Particles.emplace_back(NewParticle());
        particle.age = seconds * earliness;
        particle.position +=
            particle.velocity * particle.age - (m_Space == Space::World ? travelled * earliness : kZero);
    }
}

ParticleSystem::Particle ParticleSystem::NewParticle()
{
    const ParticleEmitter::Start start = m_Emitter.Draw(m_Random);
    Particle particle{.position = start.position,
                      .velocity = start.direction * m_Speed.Draw(m_Random),
                      .color = m_Color.Evaluate(m_Random.Value()),
                      .size = m_Size.Draw(m_Random),
                      .angle = m_Angle.Draw(m_Random),
                      .spin = m_Spin.Draw(m_Random),
                      .age = 0,
                      .lifetime = std::max(m_Lifetime.Draw(m_Random), kShortestRound)};
    if (m_Space == Space::World) {
        particle.position = GetTransform().TransformPoint(particle.position);
        particle.velocity = GetTransform().TransformVector(particle.velocity);
    }
    return particle;
}

}  // namespace engine
