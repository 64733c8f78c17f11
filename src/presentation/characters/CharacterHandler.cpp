/*
 * Loads an outfit, binds it to the model's skeleton and keeps its face texture up to date.
 * ChangeItem starts a load, OnItemLoadComplete keeps the arriving template, and CreateCharacter
 * builds it, either directly or when the requester's callback asks for it. Separately, each late
 * frame reads the face bone and redraws the texture only if m_RenderAvatar was raised. Twitches
 * run on their own chain of delayed calls.
 */
#include "presentation/characters/CharacterHandler.h"

#include "base/DelayedCalls.h"
#include "base/performance/PerformanceDetector.h"
#include "base/scene/Generic.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "game/hero/GrummController.h"
#include "game/hero/OutfitPowerManager.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/ModelBundles.h"

namespace grumm {
namespace {

constexpr size_t kFaceSlot = 1;

}  // namespace

DESCRIBE(TwitchInfo)
{
    FIELD(m_IdleAnimation);
    FIELD(m_MinTime);
    FIELD(m_MaxTime);
    FIELD(m_TwitchList);
}

float TwitchInfo::RandomTIme() const
{
    return Random::Range(m_MinTime, m_MaxTime);
}

DESCRIBE(CharacterHandler)
{
    FIELD(m_Face);
    FIELD(m_EyeTexture);
    FIELD(m_MouthTexture);
    FIELD(m_UVRefrenceName);
    FIELD(m_EyesBlinkMin);
    FIELD(m_EyesBlinkMax);
    FIELD(m_EyesOpenMin);
    FIELD(m_EyesOpenMax);
    FIELD(m_ShadowBoneTransform);
    FIELD(m_FaceBoneTransform);
    FIELD(m_HeadBoneTransform);
    FIELD(m_MeshTransform);
    FIELD(m_RootBoneTransform);
    FIELD(m_FaceMaterial);
    FIELD(m_SegmentMaterial);
    FIELD(m_AnimationManager);
    METHOD(UnloadCharacter_Invoke);
    METHOD(TwitchInvoke);
}

void CharacterHandler::OnCreated()
{
    FindBones();
    m_Expression = CharacterFace(int(m_EyeTexture.size()), int(m_MouthTexture.size()),
                                 {m_EyesBlinkMin, m_EyesBlinkMax, m_EyesOpenMin, m_EyesOpenMax});
}

// The skinned mesh refers to bones by their place in the list, so m_BoneList must keep the order
// of the names in the OutfitItem. The root is compared by name first because the search covers
// only what lies below it.
void CharacterHandler::FindBones()
{
    const Ref<OutfitItem> skeleton = GetComponent<OutfitItem>();
    if (!skeleton)
        return;
    const Ref<Transform>& root = m_RootBoneTransform;
    for (const std::string& bone : skeleton->bones)
        m_BoneList.push_back(root->Name() == bone ? root : root->FindDescendant(bone));
}

void CharacterHandler::OnFirstFrame()
{
    CreateFaceTexture();
    DetectFaceChange();
    m_RenderAvatar = true;
    ResetShadow();
    m_UVRefrence = CharacterManager::Instance()->FindUVRefrence(m_UVRefrenceName);
    if (m_AnimationManager)
        m_AnimationManager->PreLoadAnimation(m_AnimationManager->Animation());
    UpdateManterials();
}

void CharacterHandler::OnLateFrame()
{
    // The face is followed only while it can be seen, so blinking halts with it. A redraw that was
    // already asked for, say on regaining focus, is still carried out below.
    const bool hasFace = m_FaceBoneTransform && m_FaceBoneTransform->GetObject().IsActiveInHierarchy();
    if (hasFace && m_SkinnedMeshRenderer && m_SkinnedMeshRenderer->IsVisible())
        DetectFaceChange();
    if (m_RenderAvatar)
        RenderAvatar();
}

void CharacterHandler::OnDestroyed()
{
    Unload();
    Destroy(m_RenderTexture);
    Destroy(m_FaceMaterialInstance);
    ModelBundles::Release(m_OutfitName);
}

int CharacterHandler::CharacterIndex() const
{
    return ToLower(m_Name).starts_with("grummlina") ? 1 : 0;
}

void CharacterHandler::ChangeItem(std::string name, CharacterCallback callback)
{
    if (callback)
        m_Callback = std::move(callback);
    if (m_ClothingObject && m_OutfitName == name)
        return;
    m_OutfitName = m_AssetBundleName = name;
    // Clearing this makes Progress report the new load, and keeps a delayed UnloadCharacter_Invoke
    // from releasing the bundle that is now being fetched.
    m_Loaded = false;
    ModelBundles::LoadModel(std::move(name), "outfit", {this, &CharacterHandler::OnItemLoadComplete});
}

void CharacterHandler::OnItemLoadComplete(const AssetBundleLoadedArgs& args)
{
    const Ref<SceneObject> outfit = ModelBundles::TakeModel(args, "OnItemLoadComplete");
    if (outfit) {
        m_AssetBundle = outfit;
        if (!m_Callback)
            CreateCharacter(true);
    } else {
        // What is worn is still the old outfit, so that asking for the failed one again loads it again.
        m_OutfitName = m_LoadedOutfitName;
        m_AssetBundleName.clear();
    }
    // This comes after the template is stored, so the callback can call CreateCharacter straight
    // away.
    DoCallback(bool(outfit));
}

void CharacterHandler::DoCallback(bool success)
{
    // The member is emptied before the call, so a callback that starts another load can leave its
    // own callback there without losing it.
    std::exchange(m_Callback, nullptr)(this, success);
}

void CharacterHandler::CreateCharacter(bool show)
{
    // The template is used up by the build, so a second call without a new load changes nothing
    // and leaves the worn outfit alone.
    if (!m_AssetBundle)
        return;
    // The old outfit goes only now that its successor is ready, so the model is not left bare
    // while loading.
    Unload();
    m_ClothingObject = Instantiate(std::exchange(m_AssetBundle, nullptr));
    // Named after the outfit, so that the one worn can be told from the others.
    m_ClothingObject->SetName(m_OutfitName);
    if (m_MeshTransform) {
        BindOutfit();
        Show(show);
    }
    m_Loaded = true;
    m_AssetBundleName.clear();
    m_LoadedOutfitName = m_OutfitName;
    if (GetObject().IsActiveInHierarchy())
        InvokeFrameQW(this, "UnloadCharacter_Invoke", 1);
}

void CharacterHandler::BindOutfit()
{
    Generic::ObjectAttach(m_ClothingObject, m_MeshTransform);
    Generic::ForceLayer(m_ClothingObject, m_MeshTransform->GetObject().Layer());
    m_SkinnedMeshRenderer = m_ClothingObject->GetComponentInChildren<SkinnedMeshRenderer>(Inactive::Include);
    // The outfit's mesh comes from its own bundle. Pointing it at this model's bones is what makes
    // the character's animations move it.
    m_SkinnedMeshRenderer->SetRootBone(m_RootBoneTransform);
    m_SkinnedMeshRenderer->SetBones(m_BoneList);
    UpdateManterials();
}

void CharacterHandler::Show(bool show)
{
    m_MeshTransform->GetObject().SetActive(show);
}

float CharacterHandler::Progress() const
{
    // A finished build counts as 1 and an idle handler as 0. Between them the bundle loader's own
    // figure is passed on.
    if (m_Loaded)
        return 1;
    return m_AssetBundleName.empty() ? 0 : AssetBundleManager::Instance()->GetLoadingProgress(m_AssetBundleName);
}

void CharacterHandler::Unload()
{
    Destroy(std::exchange(m_ClothingObject, nullptr));
    // Tinting, the material update and the face check all test this reference, so clearing it
    // makes them skip the destroyed outfit.
    m_SkinnedMeshRenderer = nullptr;
}

// By now the name may be that of the next outfit, which is still loading.
void CharacterHandler::UnloadCharacter_Invoke()
{
    if (m_Loaded)
        ModelBundles::Release(std::exchange(m_OutfitName, {}));
}

void CharacterHandler::ResetShadow()
{
    const GrummController& hero = *GrummController::Instance();
    hero.m_FloorTransform->GetObject().SetActive(true);
    hero.m_FloorTransform->SetRotation(kNoRotation);
    m_ShadowPos = hero.m_GrummTransform->Position();
}

void CharacterHandler::CharacterTint(Color color)
{
    SetOutfitColor("_Color", color);
}

void CharacterHandler::CharacterAdditiveColour(Color color)
{
    SetOutfitColor("_QWAddativeColor", color);
}

void CharacterHandler::SetOutfitColor(std::string_view property, Color color)
{
    if (!m_SkinnedMeshRenderer)
        return;
    // Own materials are coloured, so other models wearing the same outfit keep their colours.
    for (const Ref<Material>& material : m_SkinnedMeshRenderer->OwnMaterials())
        material->SetColor(property, color);
}

void CharacterHandler::CreateFaceTexture()
{
    const int size = PerformanceDetector::Instance()->performanceLevel() == PerformanceLevel::LOW ? 256 : 512;
    // The face's layers are see-through quads drawn in turn, which neither write depth nor need it.
    m_RenderTexture = CreateAsset<RenderTarget>(size, size, RenderTarget::Depth::None);
    m_RenderTexture->SetName("Avatar Render Texture");
    // Each model needs a material of its own, since its main texture is the face drawn for that
    // model alone.
    m_FaceMaterialInstance = Instantiate(m_FaceMaterial);
    m_FaceMaterialInstance->SetMainTexture(m_RenderTexture);
}

// The outfit and the face material can be ready in either order, so both BindOutfit and
// OnFirstFrame call this. Whichever comes second finds both present and fills the slot.
void CharacterHandler::UpdateManterials()
{
    if (m_SkinnedMeshRenderer && m_FaceMaterialInstance)
        m_SkinnedMeshRenderer->SetSharedMaterial(m_FaceMaterialInstance, kFaceSlot);
}

void CharacterHandler::ResetFace()
{
    m_Expression.Reset();
    m_RenderAvatar = true;
}

void CharacterHandler::DetectFaceChange()
{
    // Update runs on every call, as it also advances the blink timer. Its answer is added to the
    // flag, so an earlier request for a redraw is not lost.
    if (m_FaceBoneTransform)
        m_RenderAvatar |= m_Expression.Update(m_FaceBoneTransform->LocalScale(), Time::Delta());
}

void CharacterHandler::RenderAvatar()
{
    using enum CharacterManager::eAvatarSegments;

    m_RenderAvatar = false;
    if (!m_UVRefrence)
        return;
    // The pictures are put into the layout's materials right before each render, so the layout
    // itself need not remember whose expression it showed last.
    m_SegmentMaterial.at(size_t(FaceSkin))->SetMainTexture(m_Face);
    m_SegmentMaterial.at(size_t(Eyes))->SetMainTexture(m_EyeTexture.at(m_Expression.EyeIndex()));
    m_SegmentMaterial.at(size_t(Mouth))->SetMainTexture(m_MouthTexture.at(m_Expression.MouthIndex()));
    // The layout is visible just for this one render, so that it does not appear in the faces of
    // characters that use another layout.
    m_UVRefrence->SetActive(true);
    CharacterManager::Instance()->FaceRender(m_RenderTexture);
    m_UVRefrence->SetActive(false);
}

void CharacterHandler::Begin_Twitch(const TwitchInfo& info)
{
    // Cancelling the earlier chain first leaves a single timer running, however often twitches are
    // begun.
    End_Twitch();
    m_CurrentTwitch = info;
    m_OutfitTwitchAnimations.emplace(info.m_TwitchList);
    Invoke("TwitchInvoke", info.RandomTIme());
}

void CharacterHandler::End_Twitch()
{
    CancelInvoke("TwitchInvoke");
    m_OutfitTwitchAnimations.reset();
    m_CurrentTwitch.reset();
}

void CharacterHandler::TwitchInvoke()
{
    if (!m_CurrentTwitch)
        return;
    float busyFor = 0;
    // A twitch interrupts only the idle animation. While something else plays, the call just waits
    // another random time and looks again.
    if (m_AnimationManager->IsPlaying(m_CurrentTwitch->m_IdleAnimation)) {
        const std::string twitch = m_OutfitTwitchAnimations->Next();
        m_AnimationManager->PlayAnimation(twitch);
        // Queueing the idle animation brings it back after the twitch, and the next call needs it
        // playing to twitch again.
        m_AnimationManager->PlayAnimationQueued(m_CurrentTwitch->m_IdleAnimation);
        busyFor = m_AnimationManager->GetAnimationLength(twitch);
    }
    // The wait starts after the twitch ends: one of 1.5 seconds and a random pause of 4 put the
    // next call 5.5 seconds ahead.
    Invoke("TwitchInvoke", busyFor + m_CurrentTwitch->RandomTIme());
}

}  // namespace grumm
