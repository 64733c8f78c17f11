#pragma once

#include "bundles/pools/AssetToken.h"

#include <functional>

namespace grumm {

// Makes a pool's instances.
class IAssetFactory {
public:
    virtual ~IAssetFactory() = default;
    virtual AssetTokenPtr Create(const Ref<IAssetTokenHandler>& requestingPool, int instance) = 0;
};

// Copies one reference object.
class DefaultAssetFactory final : public IAssetFactory {
public:
    using AssetCreation = std::function<void(AssetToken&)>;

    explicit DefaultAssetFactory(Ref<Object> reference, AssetCreation onCreated = nullptr)
        : referenceObject(std::move(reference)), assetCreationCallback(std::move(onCreated))
    {
    }

    AssetTokenPtr Create(const Ref<IAssetTokenHandler>& requestingPool, int instance) override;

    Ref<Object> referenceObject;
    AssetCreation assetCreationCallback;
};

// Copies the variations of one model in a shuffled order: each once a round, and none twice running.
class TrackAssetFactory final : public IAssetFactory {
public:
    struct Reference {
        Ref<Object> reference;
        float loadTime = 0;  // seconds
    };

    // Throws when there is none.
    explicit TrackAssetFactory(std::vector<Reference> references);

    AssetTokenPtr Create(const Ref<IAssetTokenHandler>& requestingPool, int instance) override;
    // How many values a factory of `references` variations draws from the shared random source by the time it has
    // dealt `instances`.
    static uint64_t SharedDraws(int references, int instances);

    int ReferenceCount() const { return static_cast<int>(m_References.size()); }
    // In the order of this round.
    const Ref<Object>& GetReference(int index) const { return m_References.at(index).reference; }
    float MaxReferenceLoadTime() const { return m_MaxReferenceLoadTime; }
    void SetMaxReferenceLoadTime(float seconds) { m_MaxReferenceLoadTime = seconds; }

private:
    void Reshuffle();

    std::vector<Reference> m_References;
    int m_Pos = -1;  // the last one dealt
    float m_MaxReferenceLoadTime = 0;
};

}  // namespace grumm
