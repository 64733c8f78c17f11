/*
 * Wraps one asset instance with its name, scene object and message listeners so that a pool can
 * lend it out and get it back. InstantiateFromReference copies a reference, names the copy and
 * builds a token around it; the constructors look up the scene parts once and keep them. Return
 * hands the token to its source pool, or falls through to Destroy when there is none.
 */
#include "bundles/pools/AssetToken.h"

namespace grumm {

namespace {

Static<int> s_GlobalInstances;

const Ref<Object>& Required(const Ref<Object>& asset)
{
    if (!asset)
        throw std::invalid_argument("Expected non null asset");
    return asset;
}

Ref<SceneObject> SceneObjectOf(const Ref<Object>& asset)
{
    // Gives null for an asset that is no scene part, and callers use that to tell the two kinds
    // apart.
    const Ref<ScenePart> part = asset.As<ScenePart>();
    return part ? &part->GetObject() : nullptr;
}

Ref<Object> CopyUnderName(const Ref<Object>& reference, std::string name)
{
    if (const Ref<ScenePart> part = reference.As<ScenePart>()) {
        const Ref<ScenePart> copy = Instantiate(part);
        // The name belongs to the part's object, so a copied component is renamed through it.
        copy->GetObject().SetName(std::move(name));
        return copy;
    }
    const Ref<Asset> copy = Instantiate(reference.As<Asset>());
    copy->SetName(std::move(name));
    return copy;
}

}  // namespace

std::string AssetNameOf(const Ref<Object>& asset)
{
    const Ref<SceneObject> object = SceneObjectOf(Required(asset));
    return object ? object->Name() : asset->DebugName();
}

AssetToken::AssetToken(Ref<IAssetTokenHandler> sourcePool, const Ref<Object>& asset, int instance)
    : AssetToken(std::move(sourcePool), instance, Required(asset), SceneObjectOf(asset))
{
}

AssetToken::AssetToken(Ref<IAssetTokenHandler> sourcePool, int instance, const Ref<Object>& asset,
                       Ref<SceneObject> object)
    : m_SourcePool(std::move(sourcePool)), m_Instance(instance), m_AssetSceneObject(std::move(object))
{
    // The name fields are still empty here, so the previous name starts out empty.
    SetAsset(asset);
    if (m_AssetSceneObject) {
        m_AssetTransform = m_AssetSceneObject->GetTransform();
        m_MessageTargets = m_AssetSceneObject->GetComponents<IAssetTokenMessages>();
    }
}

AssetTokenPtr AssetToken::InstantiateFromReference(Ref<IAssetTokenHandler> sourcePool, const Ref<Object>& reference,
                                                   int instance)
{
    const std::string name = AssetNameOf(reference);
    // Unpooled copies draw their number from the shared counter, but only for the name: the token
    // itself keeps kUnpooled. Instance 7 of "Rock" becomes "Rock 0007".
    const int number = instance == kUnpooled ? (*s_GlobalInstances)++ : instance;
    const Ref<Object> copy = CopyUnderName(reference, Format("{0} {1:D4}", name, number));
    return std::make_shared<AssetToken>(std::move(sourcePool), copy, instance);
}

void AssetToken::SetAsset(const Ref<Object>& asset)
{
    // Setting the same asset again must not push the current name into the previous one.
    if (asset == m_Asset)
        return;
    m_Asset = asset;
    m_PreviousName = std::exchange(m_Name, asset ? AssetNameOf(asset) : "(Null Asset)");
}

void AssetToken::OnTakenFromPool() const
{
    for (const Ref<IAssetTokenMessages>& target : m_MessageTargets) {
        if (target)
            target->OnTakenFromPool();
    }
}

void AssetToken::OnReturnToPool() const
{
    for (const Ref<IAssetTokenMessages>& target : m_MessageTargets) {
        if (target)
            target->OnReturnToPool();
    }
}

void AssetToken::Return()
{
    if (m_SourcePool)
        m_SourcePool->Return(*this);
    else
        Destroy();
}

void AssetToken::Destroy()
{
    // For a scene part the whole object goes, not just the component that the token refers to.
    engine::Destroy(m_AssetSceneObject ? Ref<Object>(m_AssetSceneObject) : m_Asset);
    m_AssetSceneObject = nullptr;
    m_AssetTransform = nullptr;
    SetAsset(nullptr);
}

}  // namespace grumm
