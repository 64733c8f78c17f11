#pragma once

#include "base/collections/ShuffleBag.h"
#include "presentation/characters/CharacterFace.h"

namespace engine {
class Material;
class RenderTarget;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace grumm {

class AnimationManager;
struct AssetBundleLoadedArgs;

// The small movements that break up an idle animation.
struct TwitchInfo {
    RECORD(TwitchInfo);

    float RandomTIme() const;

    std::string m_IdleAnimation;
    float m_MinTime = 0;
    float m_MaxTime = 0;
    std::vector<std::string> m_TwitchList;
};

// One character's model. It dresses the skeleton in an outfit from a bundle, draws the face into a texture for the
// outfit's second material, and tints the whole.
class CharacterHandler : public Component {
    TYPE(CharacterHandler, Component);

public:
    // Called once, when a load ends, with whether it succeeded.
    using CharacterCallback = Callback<const Ref<CharacterHandler>&, bool>;

    // Loads the outfit of that bundle. Without a callback it is put on as it arrives; with one, by CreateCharacter.
    void ChangeItem(std::string name, CharacterCallback callback = {});
    void CreateCharacter(bool show);
    void DoCallback(bool success);
    void Show(bool show);
    bool Loaded() const { return m_Loaded; }
    const std::string& LoadedOutfitName() const { return m_LoadedOutfitName; }
    float Progress() const;
    // Takes the outfit off. Its assets last for as long as another model shows them.
    void Unload();
    // Releases the outfit's bundle. What is built stays.
    void UnloadCharacter_Invoke();

    const std::string& CharacterName() const { return m_Name; }
    void SetCharacterName(std::string name) { m_Name = std::move(name); }
    int CharacterIndex() const;
    const Ref<AnimationManager>& CharacterAnimationManager() const { return m_AnimationManager; }
    void SetCharacterAnimationManager(const Ref<AnimationManager>& manager) { m_AnimationManager = manager; }
    const Ref<Transform>& HeadBoneTransform() const { return m_HeadBoneTransform; }
    Ref<Transform> GetBone(std::string_view bonePath) const { return GetTransform().Find(bonePath); }

    // Shows the hero's floor shadow, and takes his height for it.
    void ResetShadow();
    void CharacterTint(Color color);
    void CharacterAdditiveColour(Color color);

    const CharacterFace& Face() const { return m_Expression; }
    void ResetFace();
    void ChangeFace(Vec3 scale) { m_Expression.Change(scale); }
    virtual void DetectFaceChange();
    void RenderAvatar();

    void Begin_Twitch(const TwitchInfo& info);
    void End_Twitch();
    void TwitchInvoke();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void OnFocus(bool focused) override { m_RenderAvatar |= focused; }
    void OnPause(bool paused) override { m_RenderAvatar |= paused; }
    virtual void OnItemLoadComplete(const AssetBundleLoadedArgs& args);

    Ref<Transform> m_ShadowBoneTransform;
    Vec3 m_ShadowPos{0};

private:
    void FindBones();
    void CreateFaceTexture();
    void BindOutfit();
    void UpdateManterials();
    void SetOutfitColor(std::string_view property, Color color);

    Ref<Texture> m_Face;
    std::vector<Ref<Texture>> m_EyeTexture;
    std::vector<Ref<Texture>> m_MouthTexture;
    std::string m_UVRefrenceName;  // of the face's layout, under the character manager
    float m_EyesBlinkMin = 0;
    float m_EyesBlinkMax = 0;
    float m_EyesOpenMin = 0;
    float m_EyesOpenMax = 0;
    Ref<Transform> m_FaceBoneTransform;
    Ref<Transform> m_HeadBoneTransform;
    Ref<Transform> m_MeshTransform;  // the outfit hangs here
    Ref<Transform> m_RootBoneTransform;
    Ref<Material> m_FaceMaterial;
    std::vector<Ref<Material>> m_SegmentMaterial;  // the layout's, by CharacterManager::eAvatarSegments
    Ref<AnimationManager> m_AnimationManager;

    std::string m_Name;
    std::vector<Ref<Transform>> m_BoneList;
    std::string m_OutfitName;  // asked for, until its bundle is released
    std::string m_LoadedOutfitName;
    std::string m_AssetBundleName;   // being loaded
    Ref<SceneObject> m_AssetBundle;  // the outfit's template, until it is built
    CharacterCallback m_Callback;
    bool m_Loaded = false;
    Ref<SceneObject> m_ClothingObject;
    Ref<SkinnedMeshRenderer> m_SkinnedMeshRenderer;

    CharacterFace m_Expression;
    bool m_RenderAvatar = false;
    Ref<RenderTarget> m_RenderTexture;
    Ref<Material> m_FaceMaterialInstance;
    Ref<SceneObject> m_UVRefrence;

    std::optional<TwitchInfo> m_CurrentTwitch;
    std::optional<ShuffleBag<std::string>> m_OutfitTwitchAnimations;
};

}  // namespace grumm
