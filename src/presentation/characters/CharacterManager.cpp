/*
 * Creates, swaps and removes the character models: the hero's own, his counterpart and copies for
 * menus. The user's saved character and outfit are the source of truth, so equipping writes them
 * first and then rebuilds from them. The hero's model is wired into GrummController, which holds
 * the references that RemoveCharacter later destroys. It also owns the one camera with which every
 * handler draws its face.
 */
#include "presentation/characters/CharacterManager.h"

#include "base/scene/Generic.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/ModelBundles.h"
#include "presentation/characters/TrolleyManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "store/StoreManager.h"
#include "track/effects/TrackTintMgr.h"

namespace grumm {
namespace {

using CharacterType = CharacterHandlerGrumm::CharacterType;

// The prefix alone decides, so any outfit without it, including a misspelt one, goes to Grumm.
int WearerOf(std::string_view outfit)
{
    return int(outfit.starts_with("grummlinacharacter_") ? eAvatar::Grummlina : eAvatar::Grumm);
}

Ref<AnimationManager> AddAnimations(const Ref<SceneObject>& original, const Ref<ScenePart>& parent,
                                    CharacterHandler& model)
{
    const Ref<AnimationManager> animations = Instantiate(original)->GetComponent<AnimationManager>();
    // For the hero the parent is the anchor, which makes the animations a sibling of the model, to
    // be destroyed separately. For copies it is the model itself, so they go with it.
    Generic::ObjectAttach(animations, parent);
    model.SetCharacterAnimationManager(animations);
    animations->PreLoadAnimation(model.GetComponentInChildren<AnimationPlayer>());
    return animations;
}

void DestroyObjectOf(const Ref<ScenePart>& part)
{
    // Destroying the whole object, and not just the part, takes the model's children along.
    if (part)
        Destroy(Ref(part->GetObject()));
}

}  // namespace

DESCRIBE(CharacterManager::CharacterData)
{
    FIELD(m_Name);
    FIELD(m_CharacterBase);
    FIELD(m_AnimationManager);
    FIELD(m_DefaultOutfit);
    FIELD(m_MaxTokens);
    FIELD(m_CharacterWindowPosition);
}

DESCRIBE(CharacterManager)
{
    FIELD(m_CharacterList);
    FIELD(m_AvatarCamera);
}

void CharacterManager::OnFirstFrame()
{
    // The camera draws only when FaceRender asks it to, not every frame.
    m_AvatarCamera->SetEnabled(false);
    m_CharacterIndex = LoadSelectedCharacterIndex();
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &CharacterManager::OnCloudDataDownloaded);
    TrackTintMgr::Instance()->OnTintChanged.Subscribe(this, &CharacterManager::TintCharacter);
}

void CharacterManager::OnCloudDataDownloaded()
{
    // The downloaded data may name another character or outfit, so the model is built afresh from
    // it.
    RemoveCharacter();
    BootCharacter();
}

int CharacterManager::LoadSelectedCharacterIndex() const
{
    const std::optional<int> saved = User::Instance()->Find(keys::kCharacter);
    const int index = saved.value_or(0);
    if (!saved)
        User::Instance()->Set(keys::kCharacter, index);
    // A saved number outside the list falls back to the first character: with two characters, 5
    // gives 0. The saved value itself is left as it was.
    return index >= 0 && index < std::ssize(m_CharacterList) ? index : 0;
}

std::string CharacterManager::SavedOutfitName() const
{
    if (std::optional<std::string> outfit = User::Instance()->Find(keys::kOutfit))
        return *outfit;
    // The default belongs to the current character, so that has to be settled before this is
    // asked.
    const std::string outfit = CurrentCharacter().m_DefaultOutfit;
    User::Instance()->Set(keys::kOutfit, outfit);
    return outfit;
}

bool CharacterManager::TryConvertToAvatar(int characterIndex, eAvatar& avatar) const
{
    const bool isKnown = characterIndex >= 0 && characterIndex < std::ssize(m_CharacterNames);
    // The avatar is set even when the answer is false, so a caller may use it without checking.
    avatar = isKnown ? eAvatar(characterIndex) : eAvatar::Grumm;
    return isKnown;
}

void CharacterManager::EquipStoreItem(const StoreItemPtr& item)
{
    User& user = *User::Instance();
    const std::string name = item->Name;
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFrontByItemId(item->ItemId);
    if (front && front->Name == "Trolley") {
        user.Set(keys::kTrolley, name);
    } else {
        // An outfit implies its wearer, so both are saved together and cannot disagree.
        user.Set(keys::kCharacter, WearerOf(name));
        user.Set(keys::kOutfit, name);
    }
    ResetCharacter();
    // The hero may have changed into the character who stood opposite, so the counterpart is
    // worked out again.
    CreateOppositeCharacter(eAvatar::None);
}

void CharacterManager::BootCharacter()
{
    // Passing false keeps CreateCharacter from loading the outfit, because the choice between the
    // saved one and the default is made here.
    CreateCharacter(LoadSelectedCharacterIndex(), false);
    if (ModelBundles::IsOnDevice(SavedOutfitName()))
        LoadOutfit({this, &CharacterManager::OnBootOutfitLoaded});
    else
        WearDefaultOutfit();
    CreateOppositeCharacter(eAvatar::None);
}

void CharacterManager::OnBootOutfitLoaded(const Ref<CharacterHandler>& handler, bool success)
{
    // A load with a callback does not put the outfit on by itself, so this has to.
    if (success)
        handler->CreateCharacter(true);
    else
        WearDefaultOutfit();
}

void CharacterManager::WearDefaultOutfit()
{
    // Saving the default replaces the outfit that could not be had, so the next start does not try
    // it again.
    User::Instance()->Set(keys::kOutfit, CurrentCharacter().m_DefaultOutfit);
    LoadOutfit();
}

void CharacterManager::CreateCharacter(int characterIndex, bool user, CharacterCallback callback)
{
    // The index comes first, as the model, the name and the animations below are all those of the
    // current character. An earlier model is not removed here; ResetCharacter and
    // OnCloudDataDownloaded do that beforehand.
    m_CharacterIndex = characterIndex;
    GrummController& hero = *GrummController::Instance();
    const Ref<SceneObject> model = Instantiate(CurrentCharacter().m_CharacterBase);
    Generic::ObjectAttach(model, hero.m_CharacterAnchor);
    Generic::ForceLayer(model, hero.m_CharacterAnchor->GetObject().Layer());
    m_CharacterHandler = model->GetComponent<CharacterHandlerGrumm>();
    m_CharacterHandler->Init(CharacterName(), CharacterType::Main);

    hero.m_GrummAnimationTransform = model->GetTransform();
    hero.m_GrummRigTransformRoot = model->GetTransform().FindDescendant("SquashStretchRoot");
    hero.m_CharacterHandler = m_CharacterHandler;
    hero.m_GrummAnimationManager =
        AddAnimations(CurrentCharacter().m_AnimationManager, hero.m_CharacterAnchor, *m_CharacterHandler);
    if (user)
        LoadOutfit(std::move(callback));
}

void CharacterManager::ChangeItem(std::string name, CharacterCallback callback)
{
    if (name == m_CurrentOutfit)
        return;
    m_CurrentOutfit = name;
    m_CharacterHandler->ChangeItem(std::move(name), std::move(callback));
}

void CharacterManager::ResetCharacter(CharacterCallback callback)
{
    // The same character keeps its model and skeleton and only changes clothes. Another one needs
    // a different model, so everything is rebuilt.
    if (!CharacterChanged()) {
        LoadOutfit(std::move(callback));
        return;
    }
    RemoveCharacter();
    CreateCharacter(LoadSelectedCharacterIndex(), true, std::move(callback));
}

void CharacterManager::RemoveCharacter()
{
    GrummController& hero = *GrummController::Instance();
    // The hero's references are emptied as the objects are destroyed, so nothing reaches a dead
    // model through them. The rig root lies inside the model and only needs clearing.
    DestroyObjectOf(std::exchange(hero.m_GrummAnimationManager, nullptr));
    DestroyObjectOf(std::exchange(hero.m_GrummAnimationTransform, nullptr));
    hero.m_GrummRigTransformRoot = nullptr;
    ClearCharacterItems();
}

Ref<CharacterHandlerGrumm> CharacterManager::CreateOppositeCharacter(eAvatar avatar, CharacterCallback callback)
{
    const int index = avatar == eAvatar::None ? OpposingCharacterIndex() : int(avatar);
    // A counterpart that is already the right character is kept, and the callback then runs before
    // this method returns. Otherwise it runs when the outfit's load ends.
    if (m_CharacterHandlerOpposit && m_CharacterHandlerOpposit->CharacterName() == m_CharacterNames.at(index)) {
        callback(m_CharacterHandlerOpposit, true);
        return m_CharacterHandlerOpposit;
    }
    RemoveOppositeCharacter();
    m_OppositOutfit = m_CharacterList.at(index).m_DefaultOutfit;
    m_CharacterHandlerOpposit = CreateCopy(index, "OppositeCharacter", true);
    m_CharacterHandlerOpposit->ChangeItem(m_OppositOutfit, std::move(callback));
    return m_CharacterHandlerOpposit;
}

void CharacterManager::RemoveOppositeCharacter()
{
    DestroyObjectOf(std::exchange(m_CharacterHandlerOpposit, nullptr));
}

Ref<CharacterHandlerGrumm> CharacterManager::InitUICharacter(std::string outfit, CharacterCallback callback)
{
    const int index = WearerOf(outfit);
    const Ref<CharacterHandlerGrumm> copy =
        CreateCopy(index, Format("UICharacter - {1} ( {0} )", m_CharacterNames.at(index), outfit), false);
    // The object's name is formed from the outfit above, so the string may be moved only now. The
    // manager keeps no reference to the copy: removing it is up to the caller, and TintCharacter
    // does not reach it.
    copy->ChangeItem(std::move(outfit), std::move(callback));
    return copy;
}

Ref<CharacterHandlerGrumm> CharacterManager::CreateCopy(int characterIndex, std::string objectName, bool isOpposite)
{
    const CharacterData& character = m_CharacterList.at(characterIndex);
    const Ref<SceneObject> model = Instantiate(character.m_CharacterBase);
    model->SetName(std::move(objectName));
    const Ref<CharacterHandlerGrumm> handler = model->GetComponent<CharacterHandlerGrumm>();
    handler->Init(m_CharacterNames.at(characterIndex), isOpposite ? CharacterType::Opposite : CharacterType::UI);
    AddAnimations(character.m_AnimationManager, model, *handler);
    return handler;
}

void CharacterManager::TintCharacter(Color color)
{
    for (const Ref<CharacterHandlerGrumm>& handler : {m_CharacterHandler, m_CharacterHandlerOpposit}) {
        if (handler)
            handler->CharacterTint(color);
    }
}

Ref<SceneObject> CharacterManager::FindUVRefrence(std::string_view uvRefrenceName) const
{
    const Ref<Transform> layout = uvRefrenceName.empty() ? nullptr : GetTransform().FindDescendant(uvRefrenceName);
    // With a null answer RenderAvatar has no layout to show and draws nothing.
    return layout ? &layout->GetObject() : nullptr;
}

void CharacterManager::FaceRender(const Ref<RenderTarget>& texture)
{
    m_AvatarCamera->SetTarget(texture);
    m_AvatarCamera->Render();
    // One camera serves all models in turn. Letting go of the texture keeps it from holding a
    // target that a handler destroys along with itself.
    m_AvatarCamera->SetTarget(nullptr);
}

}  // namespace grumm
