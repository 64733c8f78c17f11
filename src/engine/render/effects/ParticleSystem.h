#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleEmitter.h"

namespace engine {

class Mesh;

// Whether a call reaches the particle systems below this one too.
enum class WithChildren { No, Yes };

// Emits, moves and draws particles; it is its own renderer. Without a material they are soft dots. Deactivating its
// object stops and empties it. It draws on a random source of its own, so it never changes how the game goes.
class ParticleSystem final : public Renderer {
    TYPE(ParticleSystem, Renderer);

public:
    ENUM(Space, Local, World);
    // Stretched ones lie along their motion, and Flat ones in the ground's plane. With m_Mesh they tumble instead.
    ENUM(Facing, Camera, Stretched, Flat);

    // In the system's simulation space.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float age;
        float lifetime;
    };

    // Starts from the beginning, unless it is emitting already or was paused. Live particles stay.
    void Play(WithChildren children = WithChildren::Yes);
    // Ends the emission; live particles run out.
    void Stop(WithChildren children = WithChildren::Yes);
    void Pause(WithChildren children = WithChildren::Yes);
    // Removes the live particles.
    void Clear(WithChildren children = WithChildren::Yes);
    // Adds particles at once, playing or not.
    void Emit(int count);
    // Steps it by hand. From then until the next Play it no longer steps by itself.
    void Simulate(float seconds, WithChildren children = WithChildren::Yes, bool restart = false);

    // From Play until it is stopped or paused, or has run out.
    bool IsPlaying() const { return m_IsPlaying && !m_IsHeld; }
    // Whether it has live particles or will emit more.
    bool IsAlive(WithChildren children = WithChildren::Yes) const;

    std::span<Particle> Particles() { return m_Particles; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }

    bool PlaysOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool plays) { m_PlayOnAwake = plays; }
    bool IsLooping() const { return m_Loop; }
    void SetLooping(bool loops) { m_Loop = loops; }
    float Duration() const { return m_Duration; }
    Space SimulationSpace() const { return m_Space; }
    void SetSimulationSpace(Space space) { m_Space = space; }
    // While off it plays on, but adds no particles.
    bool IsEmissionEnabled() const { return m_IsEmissionEnabled; }
    void SetEmissionEnabled(bool enabled) { m_IsEmissionEnabled = enabled; }
    float EmissionRate() const { return m_Rate; }
    void SetEmissionRate(float perSecond) { m_Rate = perSecond; }
    float StartSpeed() const { return m_Speed.max; }
    void SetStartSpeed(float speed) { m_Speed = {speed, speed}; }
    void SetStartSize(float size) { m_Size = {size, size}; }
    void SetStartLifetime(float seconds) { m_Lifetime = {seconds, seconds}; }
    void SetStartColor(Color color) { m_Color = Gradient(color, color); }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) override;

private:
    static uint64_t NextSeed();

    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;
    Ref<Material> PlainMaterial() const override;

    template <class Action>
    void ForEachSystem(WithChildren children, Action action);
    // Play and Stop, as they are called by name.
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }
    void Begin();
    void Advance(float seconds);
    void Step(float seconds);
    void MoveParticles(float seconds);
    void RunEmission(float seconds);
    int BurstsBetween(float from, float to) const;
    void Spawn(int count, Vec3 travelled, float seconds);
    Particle NewParticle();

    Mat4 SimulationToWorld() const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    std::pair<Vec3, Vec3> HalfAxesOf(const Particle& particle, const DrawList& list) const;
    Rect FrameOf(const Particle& particle) const;
    void SubmitQuads(DrawList& list) const;
    void SubmitMeshes(DrawList& list) const;

    bool m_PlayOnAwake = true;
    bool m_Loop = true;
    bool m_Prewarm = false;  // a loop starts as if it had run once
    float m_Duration = 1;
    float m_Delay = 0;
    Space m_Space = Space::Local;
    int m_MaxParticles = 200;

    bool m_IsEmissionEnabled = true;
    float m_Rate = 10;         // a second
    float m_RatePerMetre = 0;  // that the object moves
    std::vector<ParticleBurst> m_Bursts;
    ParticleEmitter m_Emitter;

    Spread m_Lifetime{1, 1};
    Spread m_Speed{1, 1};
    Spread m_Size{0.5f, 0.5f};  // times the object's scale, as is the speed
    Spread m_Angle;
    Spread m_Spin;     // degrees a second
    Gradient m_Color;  // each takes a random colour of it

    Vec3 m_Acceleration{0};  // in the world's directions: gravity is [0, -9.8, 0]
    float m_Drag = 0;        // the share of its speed that a particle loses, a second
    Gradient m_ColorOverLife;
    Curve m_SizeOverLife = Curve::Constant(0, 1, 1);

    Facing m_Facing = Facing::Camera;
    float m_Stretch = 0.05f;  // seconds of its motion that a stretched one covers
    Vec2 m_Frames{1};         // columns and rows of the texture, played over a life from the top left
    Ref<Mesh> m_Mesh;

    std::vector<Particle> m_Particles;
    RandomSource m_Random{NextSeed()};
    Vec3 m_LastPosition{0};
    float m_Time = 0;
    float m_Owed = 0;  // the part of a particle that the rates have added up to
    bool m_IsPlaying = false;
    bool m_IsEmitting = false;
    bool m_IsHeld = false;
};

}  // namespace engine
