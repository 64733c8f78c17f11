#pragma once

#include "Prelude.h"

namespace grumm {

class AssetToken;
using AssetTokenPtr = std::shared_ptr<AssetToken>;

// Where a token goes back to.
class IAssetTokenHandler : public Tracked {
public:
    virtual void Return(AssetToken& token) = 0;
};

// For a component on an instance's own object that wants to hear of its comings and goings.
class IAssetTokenMessages {
public:
    virtual ~IAssetTokenMessages() = default;
    virtual void OnTakenFromPool() = 0;
    virtual void OnReturnToPool() = 0;
};

// One instance of an asset, lent to whoever took it until they call Return.
class AssetToken {
public:
    // The number of an instance that was made outside any pool.
    static constexpr int kUnpooled = -1;

    // Throws for an empty asset.
    AssetToken(Ref<IAssetTokenHandler> sourcePool, const Ref<Object>& asset, int instance);
    AssetToken(Ref<IAssetTokenHandler> sourcePool, int instance, const Ref<Object>& asset, Ref<SceneObject> object);

    // Copies a template, a component with its object, or any other asset, and names the copy "<name> 0007".
    static AssetTokenPtr InstantiateFromReference(Ref<IAssetTokenHandler> sourcePool, const Ref<Object>& reference,
                                                  int instance);

    const Ref<IAssetTokenHandler>& SourcePool() const { return m_SourcePool; }
    int Instance() const { return m_Instance; }
    // The asset's name when it was set, and the one before that.
    const std::string& Name() const { return m_Name; }
    const std::string& PreviousName() const { return m_PreviousName; }

    const Ref<Object>& Asset() const { return m_Asset; }
    void SetAsset(const Ref<Object>& asset);
    // Both are empty for an asset that is no part of the scene.
    const Ref<SceneObject>& AssetSceneObject() const { return m_AssetSceneObject; }
    const Ref<Transform>& AssetTransform() const { return m_AssetTransform; }

    // Throws when there is an asset and it is no T.
    template <class T>
    Ref<T> GetAsset() const
    {
        return m_Asset ? Ref<T>(dynamic_cast<T&>(*m_Asset)) : nullptr;
    }
    template <class T>
    Ref<T> GetCachedComponent() const
    {
        return m_AssetSceneObject ? m_AssetSceneObject->GetComponent<T>() : nullptr;
    }

    void OnTakenFromPool() const;
    void OnReturnToPool() const;

    // Gives the instance back. When its pool is no more, that destroys it.
    void Return();
    void Destroy();

private:
    friend class AssetPool;

    Ref<IAssetTokenHandler> m_SourcePool;
    int m_Instance;
    std::string m_Name;
    std::string m_PreviousName;
    Ref<Object> m_Asset;
    Ref<SceneObject> m_AssetSceneObject;
    Ref<Transform> m_AssetTransform;
    std::vector<Ref<IAssetTokenMessages>> m_MessageTargets;

    // The pool's bookkeeping.
    size_t m_PoolPosition = 0;
    AssetToken* m_NextFree = nullptr;
    bool m_IsFree = false;
    float m_CreateTime = 0;
    std::string m_DebugTakenStackTrace;
};

// The name of a template, of a component's object, or of an asset.
std::string AssetNameOf(const Ref<Object>& asset);

}  // namespace grumm
