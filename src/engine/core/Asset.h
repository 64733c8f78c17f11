#pragma once

#include "engine/core/Object.h"

namespace engine {

// Data that objects share: a mesh, a material, a clip, a table of settings. Copying an object shares its assets. An
// asset lives until it is destroyed, or until no Ref names it when unused assets are released.
class Asset : public Object {
    TYPE(Asset, Object);

public:
    const std::string& Name() const { return m_AssetName; }
    void SetName(std::string name) { m_AssetName = std::move(name); }
    std::string DebugName() const override { return m_AssetName; }

    // Hands a new asset to the world. CreateAsset is the usual way.
    static Asset& Adopt(std::unique_ptr<Asset> asset);
    // Every live asset, in no particular order.
    static std::vector<Asset*> All();

private:
    void EndLife() final;

    std::string m_AssetName;
    size_t m_AssetIndex = 0;
};

template <std::derived_from<Asset> T, class... Args>
Ref<T> CreateAsset(Args&&... args)
{
    return static_cast<T&>(Asset::Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
}

// A new asset of the same class and with the same described fields, named "<name>(Clone)".
Ref<Asset> CopyAsset(const Asset& original);

template <std::derived_from<Asset> T>
Ref<T> Instantiate(const Ref<T>& original)
{
    return static_cast<T*>(CopyAsset(*original).Get());
}

}  // namespace engine
