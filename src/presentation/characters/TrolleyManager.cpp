/*
 * Picks the cart that the hero rides from the name saved in the user's profile, and falls back to
 * the default when that cart is not on the device or fails to load. Requests for the ridden cart
 * pass through _ChangeTrolley, which remembers the name last asked for and leaves the loading to
 * m_TrolleyHandler. A cloud download runs BootTrolley, and tint changes from the track go to the
 * same handler. Menu carts bypass this path, as each gets an object of its own.
 */
#include "presentation/characters/TrolleyManager.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "presentation/characters/ModelBundles.h"
#include "presentation/characters/TrolleyGame.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "track/effects/TrackTintMgr.h"

namespace grumm {

DESCRIBE(TrolleyManager::AddRotation)
{
    FIELD(m_Trolley);
    FIELD(m_Path);
    FIELD(m_RotateSpeed);
}

DESCRIBE(TrolleyManager)
{
    FIELD(m_TrolleyHandleCurve);
    FIELD(m_DefaultTrolley);
    FIELD(m_EnviromentCubemap);
    FIELD(m_AddRotation);
    FIELD(m_TrolleyHandler);
}

void TrolleyManager::OnFirstFrame()
{
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &TrolleyManager::OnCloudDataDownloaded);
    TrackTintMgr::Instance()->OnTintChanged.Subscribe(this, &TrolleyManager::TintTrolley);
}

std::string TrolleyManager::SavedTrolleyName() const
{
    if (std::optional<std::string> name = User::Instance()->Find(keys::kTrolley))
        return *name;
    User::Instance()->Set(keys::kTrolley, m_DefaultTrolley);
    return m_DefaultTrolley;
}

void TrolleyManager::BootTrolley(TrolleyCallback callback)
{
    const std::string name = SavedTrolleyName();
    if (name == m_DefaultTrolley || !ModelBundles::IsOnDevice(name)) {
        RideDefaultTrolley(std::move(callback));
        return;
    }
    // The callback is copied in, as either outcome may need it. The default differs from the name
    // that failed, so _ChangeTrolley does not take it for a repeat of that request. On success a
    // caller's callback takes over; without one the cart is created here.
    const auto onLoaded = [this, callback](const Ref<TrolleyBase>& trolley, bool success) {
        if (!success)
            RideDefaultTrolley(callback);
        else if (callback)
            callback(trolley, true);
        else
            trolley->CreateTrolley();
    };
    _ChangeTrolley(name, {this, onLoaded});
}

void TrolleyManager::RideDefaultTrolley(TrolleyCallback callback)
{
    if (SavedTrolleyName() != m_DefaultTrolley)
        User::Instance()->Set(keys::kTrolley, m_DefaultTrolley);
    _ChangeTrolley(m_DefaultTrolley, std::move(callback));
}

void TrolleyManager::_ChangeTrolley(std::string name, TrolleyCallback callback)
{
    if (name == m_CurrentTrolley)
        return;
    // Noted before the load starts, so a callback that runs during ChangeTrolley can ask for
    // another cart without its name being overwritten here.
    m_CurrentTrolley = name;
    m_TrolleyHandler->ChangeTrolley(std::move(name), std::move(callback));
}

void TrolleyManager::LoadTrolley(TrolleyCallback callback)
{
    _ChangeTrolley(SavedTrolleyName(), std::move(callback));
    m_TrolleyHandler->WorldTint();
}

Ref<TrolleyBase> TrolleyManager::InitUITrolley(std::string name, TrolleyCallback callback)
{
    const Ref<TrolleyBase> trolley = SceneObject::Create("UI Trolley")->AddComponent<TrolleyBase>();
    trolley->ChangeTrolley(std::move(name), std::move(callback));
    return trolley;
}

void TrolleyManager::TintTrolley(Color color)
{
    m_TrolleyHandler->TrolleyTint(color);
}

void TrolleyManager::MakeMeshWeighted(SceneObject& source, const Ref<Transform>& bone, const Ref<Material>& material,
                                      const Ref<Transform>& rootBone)
{
    const Ref<MeshRenderer> plain = source.GetComponent<MeshRenderer>();
    // A copy, so the skin added below leaves the shared mesh as it was, and the data outlasts the
    // renderer that is destroyed.
    MeshData shape = plain->SharedMesh()->Data();
    shape.skin.assign(shape.positions.size(), {});
    // One bone needs one bind pose, and the identity means that the vertices are read as lying in
    // the bone's own space.
    shape.bindPoses = {Mat4(1)};
    Destroy(plain);

    const Ref<SkinnedMeshRenderer> skinned = source.AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(CreateAsset<Mesh>(std::move(shape)));
    skinned->SetSharedMaterial(material);
    skinned->SetRootBone(rootBone);
    skinned->SetBones({bone});
}

}  // namespace grumm
