/*
 * Fills one pool of inactive instances for each named effect at creation, and plays an effect by
 * moving an instance to its target. An instance stays in its pool's list throughout; being listed
 * in pfxActive is what marks it as playing. Every play goes through PlayOnTransform and
 * TakeFromPool, and ReturnToPool undoes it when OnFrame finds the particles dead, when the
 * instance is needed again or when everything is stopped.
 */
#include "track/effects/TrackParticleMgr.h"

#include "engine/render/DebugLines.h"
#include "engine/render/effects/ParticleSystem.h"
#include "track/effects/ParticleBehaviours.h"

namespace grumm {

DESCRIBE(TrackParticleMgr::PfxData)
{
    FIELD(name);
    FIELD(system);
    FIELD(poolInstances);
}

DESCRIBE(TrackParticleMgr)
{
    FIELD(pfxListData);
}

bool TrackParticleMgr::IsUnknownEffect(std::string_view name)
{
    const Ref<TrackParticleMgr> manager = Instance();
    // Searches the authored list and not pfxDict, which is filled only in OnCreated.
    return manager && std::ranges::find(manager->pfxListData, name, &PfxData::name) == manager->pfxListData.end();
}

void TrackParticleMgr::DrawGizmoParticlePlaceholder(const Ref<Transform>& placeholder, bool isSelected)
{
    if (!placeholder)
        return;
    const Color color = isSelected ? Color::Yellow() : Color::Grey();
    DebugLines::Cross(placeholder->Position(), 0.5f, color);
    DebugLines::Ray(placeholder->Position(), placeholder->Forward(), color);
}

void TrackParticleMgr::OnCreated()
{
    Super::OnCreated();
    for (const PfxData& data : pfxListData) {
        // Tested before pfxDict[data.name] creates the entry. A second effect of that name would
        // otherwise add its instances to the first one's pool.
        if (pfxDict.contains(data.name))
            throw ContentError("TrackParticleMgr has two effects named " + data.name);
        FillPool(pfxDict[data.name], data);
    }
}

Ref<Transform> TrackParticleMgr::poolGroup()
{
    if (!m_PoolGroup)
        m_PoolGroup = SceneObject::Create("GrummParticleMgr Pool", GetTransform())->GetTransform();
    return m_PoolGroup;
}

void TrackParticleMgr::FillPool(PfxPool& pool, const PfxData& data)
{
    // Kept apart from the instances, because ReturnToPool resets their rotation.
    pool.offsetRotation = data.system->GetTransform().LocalRotation();
    for (int count = 0; count < data.poolInstances; ++count) {
        const Ref<ParticleSystem>& system = pool.pool.emplace_back(Instantiate(data.system, poolGroup()));
        system->GetObject().SetName(data.name);
        system->GetObject().SetActive(false);
    }
}

void TrackParticleMgr::OnFrame()
{
    // One that was attached goes when its target is destroyed.
    std::erase(pfxActive, nullptr);
    // Runs backwards because ReturnToPool erases the entry. If entry 1 of 3 is finished, entry 2
    // moves down to 1, but it has been tested already, and the loop goes on with 0.
    for (size_t index = pfxActive.size(); index-- > 0;) {
        if (!pfxActive[index]->IsAlive())
            ReturnToPool(pfxActive[index]);
    }
}

bool TrackParticleMgr::PlayAtPoint(std::string_view name, Vec3 position, Quat rotation)
{
    // The pool group serves as the parent, so the effect does not follow any object of the track.
    return PlayOnTransform(name, poolGroup(), position, rotation);
}

bool TrackParticleMgr::PlayOnTransform(std::string_view name, const Ref<Transform>& target, Vec3 position,
                                       Quat rotation)
{
    const PfxPool* pool = pfxDict.Find(name);
    const Ref<ParticleSystem> system = pool ? TakeFromPool(*pool) : nullptr;
    if (!system)
        return false;
    // The parent is set before the world pose. In the reverse order the kept local pose would be
    // read relative to the target, and the effect would be displaced.
    system->GetTransform().SetParent(target, Keep::LocalPose);
    // The template's own rotation applies first, and the requested one turns the result.
    system->GetTransform().SetPositionAndRotation(position, rotation * pool->offsetRotation);
    system->GetObject().SetActive(true);
    system->Play();
    return true;
}

// Prefers an instance that is not playing, and otherwise takes the first in pfxActive that belongs
// to this pool. With A and then B playing from a pool of two, the next play restarts A and moves
// it to the end, so the one after that takes B. Entries whose object has been destroyed are passed
// over.
Ref<ParticleSystem> TrackParticleMgr::TakeFromPool(const PfxPool& pool)
{
    const auto isAmong = [](const auto& systems, const Ref<ParticleSystem>& system) {
        return std::ranges::find(systems, system) != systems.end();
    };
    const auto idle =
        std::ranges::find_if(pool.pool, [&](const auto& system) { return system && !isAmong(pfxActive, system); });
    const auto oldest =
        std::ranges::find_if(pfxActive, [&](const auto& system) { return system && isAmong(pool.pool, system); });
    if (idle == pool.pool.end() && oldest == pfxActive.end())
        return nullptr;
    const Ref<ParticleSystem> taken = idle != pool.pool.end() ? *idle : *oldest;
    // Takes a playing instance out of pfxActive before it is appended again, so that none is
    // listed twice, and resets it as if it had finished.
    ReturnToPool(taken);
    return pfxActive.emplace_back(taken);
}

// Takes its argument by value: callers pass an element of pfxActive, which the erase below would
// overwrite or remove.
void TrackParticleMgr::ReturnToPool(Ref<ParticleSystem> system)
{
    // Comes before the null test, so that an empty entry is removed too. StopAllParticles relies
    // on this to reach the end of its loop.
    std::erase(pfxActive, system);
    if (!system)
        return;
    system->GetObject().SetActive(false);
    system->GetTransform().SetParent(poolGroup(), Keep::LocalPose);
    system->GetTransform().SetPositionAndRotation(kZero, kNoRotation);
}

void TrackParticleMgr::StopAllParticles()
{
    while (!pfxActive.empty())
        ReturnToPool(pfxActive.back());
}

std::vector<std::string> TrackParticleMgr::GetParticleNames() const
{
    std::vector<std::string> names;
    std::ranges::transform(pfxListData, std::back_inserter(names), &PfxData::name);
    return names;
}

void TrackParticleMgr::RunValidation()
{
    for (const auto& [name, system, poolInstances] : pfxListData) {
        if (!system)
            throw ValidationException("Empty particle system for entry:" + name, GetObject());
        if (system->PlaysOnAwake())
            throw ValidationException("Particle system: " + name +
                                          " should not be set to play on awake as it will show on startup.",
                                      system->GetObject());
        // A one-shot destroys its object by default, which would cost the pool an instance. It is
        // refused here even if set to deactivate only.
        if (system->GetComponentInChildren<OneShotEffect>(Inactive::Include))
            throw ValidationException("Particle system: " + name +
                                          " must have its OneShotEffect removed so that it can be reused.",
                                      system->GetObject());
    }
}

}  // namespace grumm
