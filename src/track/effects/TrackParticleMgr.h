#pragma once

#include "base/SingletonComponent.h"
#include "base/Validation.h"
#include "engine/core/OrderedMap.h"

namespace engine {
class ParticleSystem;
}

namespace grumm {

// Named particle effects, from pools that are filled once. An effect goes back by itself when it has died out. With
// every instance of a name playing, the oldest of them starts again.
class TrackParticleMgr : public SingletonComponent<TrackParticleMgr>, public IValidatable {
    TYPE(TrackParticleMgr, SingletonComponent<TrackParticleMgr>);

public:
    struct PfxData {
        RECORD(PfxData);

        std::string name;
        Ref<ParticleSystem> system;  // of a template, whose rotation is added to each play's
        int poolInstances = 1;
    };

    // For validation. Without a manager no name is known to be wrong.
    static bool IsUnknownEffect(std::string_view name);
    // Marks, in the debug lines, where and which way an effect plays.
    static void DrawGizmoParticlePlaceholder(const Ref<Transform>& placeholder, bool isSelected);

    // Poses are in the world. False for an unknown name or an empty pool.
    bool PlayAtPoint(std::string_view name, Vec3 position, Quat rotation);
    bool PlayOnTransform(std::string_view name, const Ref<Transform>& target, Vec3 position, Quat rotation);
    void StopAllParticles();

    std::vector<std::string> GetParticleNames() const;
    void RunValidation() override;

private:
    struct PfxPool {
        Quat offsetRotation = kNoRotation;
        std::vector<Ref<ParticleSystem>> pool;
    };

    void OnCreated() override;
    void OnFrame() override;

    // Where idle instances wait; made when first asked for.
    Ref<Transform> poolGroup();
    void FillPool(PfxPool& pool, const PfxData& data);
    Ref<ParticleSystem> TakeFromPool(const PfxPool& pool);
    void ReturnToPool(Ref<ParticleSystem> system);

    std::vector<PfxData> pfxListData;

    OrderedMap<std::string, PfxPool> pfxDict;
    std::vector<Ref<ParticleSystem>> pfxActive;  // the oldest first
    Ref<Transform> m_PoolGroup;
};

}  // namespace grumm
