/*
 * Shifts the scene back towards the origin once the focus object has strayed too far from it. Each
 * frame compares the focus's local position with the limit, and a move then goes to the direct
 * children of the root and to the world-space particles below them.
 */
#include "track/pieces/SceneTransposer.h"

#include "engine/render/effects/ParticleSystem.h"

namespace grumm {
namespace {

void MoveWorldSpaceParticles(const Transform& node, Vec3 delta)
{
    const Ref<ParticleSystem> system = node.GetComponent<ParticleSystem>();
    if (system && system->SimulationSpace() == ParticleSystem::Space::World) {
        Log::Info(Format("Particle relocation count: {0}", system->ParticleCount()));
        for (ParticleSystem::Particle& particle : system->Particles())
            particle.position += delta;
    }
    // Children are visited even where this node has no particle system of its own.
    for (const Transform& child : node.Children())
        MoveWorldSpaceParticles(child, delta);
}

}  // namespace

DESCRIBE(SceneTransposer)
{
    FIELD(focusObject);
    FIELD(gameSceneRoot);
    FIELD(relocationDistance);
}

void SceneTransposer::OnFrame()
{
    // Reaching the limit is enough: with the default of 50, a focus at (30, 0, 40) causes a move
    // by (-30, 0, -40).
    if (focusObject && gameSceneRoot && Magnitude(focusObject->LocalPosition()) >= relocationDistance)
        ExecuteMove(-focusObject->LocalPosition());
}

void SceneTransposer::ExecuteMove(Vec3 delta)
{
    // A body has no pose but its transform's, so it needs no move of its own.
    for (Transform& child : gameSceneRoot->Children()) {
        // Deeper objects follow their parents, so moving them too would shift them twice.
        child.SetLocalPosition(child.LocalPosition() + delta);
        MoveWorldSpaceParticles(child, delta);
    }
}

}  // namespace grumm
