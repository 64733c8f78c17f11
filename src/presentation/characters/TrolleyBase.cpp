/*
 * Loads a cart from its bundle in two stages, the model and then the material, and builds it under
 * this object. ChangeTrolley starts the first load; CreateTrolley, run on arrival or by the caller
 * who gave a callback, removes the old cart, instantiates the new one and asks for the material.
 * The cart counts as loaded when that second load ends, and its bundle can be released a frame
 * later. An answer whose bundle is not the one now asked for is dropped.
 */
#include "presentation/characters/TrolleyBase.h"

#include "base/DelayedCalls.h"
#include "base/behaviours/Movers.h"
#include "base/scene/Generic.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "presentation/characters/ModelBundles.h"
#include "presentation/characters/TrolleyManager.h"

namespace grumm {
namespace {

constexpr char kAssetName[] = "trolley";
constexpr Vec3 kHandlePosition{0, 0.4039968f, 0.09796799f};
constexpr float kHandleSwing = 38;
constexpr float kMenuWheelStep = 15;

}  // namespace

DESCRIBE(TrolleyBase)
{
    FIELD(m_WheelRadius);
    METHOD(UnloadTrolley_Invoke);
}

void TrolleyBase::ChangeTrolley(std::string name, TrolleyCallback callback)
{
    if (callback)
        m_Callback = std::move(callback);
    // Once UnloadTrolley_Invoke has emptied the name, the same cart can be asked for again and is
    // loaded anew.
    if (name == m_CurrentTrolleyName)
        return;
    m_CurrentTrolleyName = name;
    m_Loaded = false;
    m_AssetBundleLoadAssetOperation =
        ModelBundles::LoadModel(std::move(name), kAssetName, {this, &TrolleyBase::OnTrollyLoadComplete});
}

void TrolleyBase::OnTrollyLoadComplete(const AssetBundleLoadedArgs& args)
{
    const Ref<SceneObject> model = ModelBundles::TakeModel(args, "OnTrollyLoadComplete");
    if (model) {
        m_AssetBundle = model;
        // With a callback the template just waits in m_AssetBundle. The test has to precede
        // DoCallback, which empties m_Callback.
        if (!m_Callback)
            CreateTrolley();
    }
    DoCallback(bool(model));
}

void TrolleyBase::DoCallback(bool success)
{
    // Emptied before the call, so a callback that asks for another cart can store a new one
    // without losing it.
    std::exchange(m_Callback, nullptr)(this, success);
}

void TrolleyBase::CreateTrolley()
{
    if (!m_AssetBundle)
        return;
    // Has to come before the new model is attached: it clears the part fields that InitTrolley
    // fills, and it may destroy the meshes of everything under this object.
    Unload();
    m_TrolleyChassisTransform = Instantiate(std::exchange(m_AssetBundle, nullptr))->GetTransform();
    // Named after the cart, so that the one in use can be told from the others.
    m_TrolleyChassisTransform->GetObject().SetName(m_CurrentTrolleyName);
    m_AssetBundleLoadAssetOperation = nullptr;
    AssetBundleManager::Instance()->LoadAssetAsync(m_CurrentTrolleyName, kAssetName, AssetType::Of<Material>(),
                                                   AssetBundleManager::kNextQueue,
                                                   {this, &TrolleyBase::OnTrollyMaterialComplete});
    InitTrolley();
    AddRotationScripts();
}

void TrolleyBase::InitTrolley()
{
    Generic::ObjectAttach(m_TrolleyChassisTransform, this);
    Generic::ForceLayer(m_TrolleyChassisTransform, GetObject().Layer());
    for (Transform& part : m_TrolleyChassisTransform->Children()) {
        // The match for wheels is case-sensitive and the one for the handle is not. If several
        // children match as handle, the last one is kept.
        if (part.Name().find("wheel") != std::string::npos)
            m_Wheels.push_back(part);
        else if (ToLower(part.Name()).find("handle") != std::string::npos)
            m_TrolleyHandleTransform = part;
    }
    if (m_TrolleyHandleTransform) {
        // Attached to this object instead of the chassis, so Unload destroys it separately. This
        // waits until the loop over the chassis's children has ended.
        Generic::ObjectAttach(m_TrolleyHandleTransform, this);
        m_TrolleyHandleTransform->SetLocalPosition(kHandlePosition);
    }
}

void TrolleyBase::AddRotationScripts()
{
    for (const TrolleyManager::AddRotation& entry : TrolleyManager::Instance()->RotationScriptDetails()) {
        if (entry.m_Trolley != m_CurrentTrolleyName)
            continue;
        if (const Ref<Transform> part = m_TrolleyChassisTransform->Find(entry.m_Path))
            part->GetObject().AddComponent<Rotate>()->rotateSpeed = entry.m_RotateSpeed;
    }
}

void TrolleyBase::OnTrollyMaterialComplete(const AssetBundleLoadedArgs& args)
{
    // The name is lowered to match the bundle's: after a request for "Ufo_Cart", an answer from
    // "ufo_cart" passes. An answer for an earlier cart ends here.
    if (args.bundleName != ToLower(m_CurrentTrolleyName))
        return;
    if (!args.loadedBundle) {
        ModelBundles::ReportFailure(args, "OnTrollyMaterialComplete");
        return;
    }
    // A bundle that arrives without this material still lets the cart count as loaded; a missing
    // bundle does not.
    m_Material = args.GetAsset<Material>();
    if (m_Material) {
        // Each load's material is told apart by when it came.
        m_Material->SetName(fmt::format("{} {}", m_Material->Name(), Time::UnscaledNow()));
        m_Material->SetTexture("_Cube", TrolleyManager::Instance()->EnviromentCubemap());
    }
    TrolleyTint(Color::White());
    m_Loaded = true;
    // Kept apart from the requested name, which is emptied on release or replaced by the next
    // request.
    m_LoadedTrolleyName = m_CurrentTrolleyName;
    if (GetObject().IsActiveInHierarchy())
        InvokeFrameQW(this, "UnloadTrolley_Invoke", 1);
}

void TrolleyBase::Unload()
{
    const Ref<TrolleyManager> manager = TrolleyManager::Instance();
    // The loaded name is compared, because CreateTrolley calls this when the current name is
    // already the next cart's. The assets go before the parts are destroyed, as they are found
    // through the renderers below this object.
    if (manager && m_LoadedTrolleyName != manager->CurrentTrolleyName())
        ReleaseAssets();
    for (Ref<Transform>* part : {&m_TrolleyHandleTransform, &m_TrolleyChassisTransform}) {
        if (const Ref<Transform> transform = std::exchange(*part, nullptr))
            Destroy(Ref(transform->GetObject()));
    }
    m_Wheels.clear();
}

void TrolleyBase::ReleaseAssets()
{
    // Inactive objects are included because TrolleyGame switches a shrunken cart off.
    for (const Ref<MeshRenderer>& renderer : GetObject().GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        if (const Ref<Mesh> mesh = renderer->SharedMesh())
            Destroy(Ref<Object>(mesh));
    }
    if (const Ref<Material> material = std::exchange(m_Material, nullptr)) {
        if (const Ref<Texture> texture = material->MainTexture())
            Destroy(Ref<Object>(texture));
        Destroy(Ref<Object>(material));
    }
}

// By now the name may be that of the next cart, which is still loading.
void TrolleyBase::UnloadTrolley_Invoke()
{
    // The exchange leaves an empty name, which Release ignores, so OnDestroyed does not release
    // this bundle a second time.
    if (m_Loaded)
        ModelBundles::Release(std::exchange(m_CurrentTrolleyName, {}));
}

void TrolleyBase::OnDestroyed()
{
    Unload();
    ModelBundles::Release(m_CurrentTrolleyName);
}

float TrolleyBase::Progress() const
{
    if (m_Loaded)
        return 1;
    return m_AssetBundleLoadAssetOperation ? m_AssetBundleLoadAssetOperation->Progress() : 0;
}

void TrolleyBase::TrolleyTint(Color color)
{
    if (m_Material)
        m_Material->SetMainColor(color);
}

void TrolleyBase::OnLateFrame()
{
    if (!m_Loaded)
        return;
    UpdateWheels();
    if (m_TrolleyHandleTransform) {
        const float swing = TrolleyManager::Instance()->m_TrolleyHandleCurve.Evaluate(Time::SinceSceneLoad());
        // A curve value of 0.5 tilts the handle by 19 degrees, and a negative one tilts it the
        // other way.
        m_TrolleyHandleTransform->SetLocalEulerAngles(kRight * swing * kHandleSwing);
    }
}

void TrolleyBase::UpdateWheels()
{
    // Here the radius is just a switch: zero stops the wheels, and other values give the same
    // fixed step per frame. TrolleyGame overrides this to turn them by distance.
    if (m_WheelRadius != 0)
        TurnWheels(kMenuWheelStep);
}

void TrolleyBase::TurnWheels(float degrees)
{
    for (const Ref<Transform>& wheel : m_Wheels)
        wheel->Rotate(kRight, degrees);
}

void TrolleyBase::FollowTransform(const Ref<Transform>& object, const Ref<Transform>& bone)
{
    if (!object || !bone)
        return;
    object->SetPositionAndRotation(bone->Position(), bone->Rotation());
    // The scale is copied too, and TrolleyGame reads it from the chassis to tell when the cart is
    // to be hidden.
    object->SetLocalScale(bone->LocalScale());
}

}  // namespace grumm
