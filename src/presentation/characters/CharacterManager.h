#pragma once

#include "base/SingletonComponent.h"
#include "presentation/characters/eAvatar.h"

namespace engine {
class Camera;
class RenderTarget;
}  // namespace engine

namespace TessNetClient::Store::Core {
struct StoreItem;
}

namespace grumm {

class CharacterHandler;
class CharacterHandlerGrumm;

// Knows which character the player has chosen and what it wears. It builds the hero's model, that of the other
// character, and copies for menus. An outfit's name is that of its bundle, its store item and its text.
class CharacterManager : public SingletonComponent<CharacterManager> {
    TYPE(CharacterManager, SingletonComponent<CharacterManager>);

public:
    // Grumm and Grummlina, by their index.
    static constexpr int kCharacterCount = 2;
    using CharacterCallback = Callback<const Ref<CharacterHandler>&, bool>;
    using StoreItemPtr = std::shared_ptr<TessNetClient::Store::Core::StoreItem>;

    ENUM(eAvatarSegments, FullVU, Eyes, Mouth, FaceSkin);

    struct CharacterData {
        RECORD(CharacterData);

        std::string m_Name;
        Ref<SceneObject> m_CharacterBase;
        Ref<SceneObject> m_AnimationManager;
        std::string m_DefaultOutfit;
        int m_MaxTokens = 0;
        Ref<Transform> m_CharacterWindowPosition;
    };

    struct WindowDisplayData {
        RECORD(WindowDisplayData);

        Vec2 FocalPoint() const { return m_FocalPoint; }
        float Scale() const { return m_Scale; }
        float Rotation() const { return m_Rotation; }

        Vec2 m_FocalPoint{0};
        float m_Scale = 1;  // metres further from the camera
        float m_Rotation = 0;
    };

    // The choice. What the profile lacks is written to it as it is read.
    int LoadSelectedCharacterIndex() const;
    std::string SavedOutfitName() const;
    int CharacterIndex() const { return m_CharacterIndex; }
    int OpposingCharacterIndex() const { return 1 - m_CharacterIndex; }
    eAvatar CharacterEnum() const { return eAvatar(m_CharacterIndex); }
    const std::string& CharacterName() const { return m_CharacterNames.at(m_CharacterIndex); }
    const std::array<std::string, kCharacterCount>& CharacterNames() const { return m_CharacterNames; }
    // False, and Grumm, for an index that is no character's.
    bool TryConvertToAvatar(int characterIndex, eAvatar& avatar) const;
    const std::string& CurrentOutfit() const { return m_CurrentOutfit; }
    const std::string& OppositOutfit() const { return m_OppositOutfit; }
    // Whether the model's character, or its outfit, is not the saved one.
    bool CharacterChanged() const { return m_CharacterIndex != LoadSelectedCharacterIndex(); }
    bool IsDirty() const { return m_CurrentOutfit != SavedOutfitName(); }
    // Saves an outfit or a cart as the choice. The cart's model is not reloaded.
    void EquipStoreItem(const StoreItemPtr& item);

    // The hero's model. An outfit that cannot be had at boot is replaced by the default, which is saved.
    void BootCharacter();
    void CreateCharacter(int characterIndex, bool user, CharacterCallback callback = {});
    // Asking for the outfit that was last asked for does nothing, and never calls back.
    void ChangeItem(std::string name, CharacterCallback callback = {});
    void LoadOutfit(CharacterCallback callback = {}) { ChangeItem(SavedOutfitName(), std::move(callback)); }
    // Back to the saved character and outfit.
    void ResetCharacter(CharacterCallback callback = {});
    void RemoveCharacter();
    void ClearCharacterItems() { m_CurrentOutfit.clear(); }
    bool CheckCharacterClothing() const { return true; }
    const Ref<CharacterHandlerGrumm>& CurrentCharacterHandler() const { return m_CharacterHandler; }

    // The other models. None stands for the character that is not chosen. The caller destroys a menu's copy.
    Ref<CharacterHandlerGrumm> CreateOppositeCharacter(eAvatar avatar, CharacterCallback callback = {});
    void RemoveOppositeCharacter();
    const Ref<CharacterHandlerGrumm>& OppositCharacterHandler() const { return m_CharacterHandlerOpposit; }
    Ref<CharacterHandlerGrumm> InitUICharacter(std::string outfit, CharacterCallback callback = {});

    void TintCharacter(Color color);
    // For the handlers: a face's layout, and a photograph of whichever is active.
    Ref<SceneObject> FindUVRefrence(std::string_view uvRefrenceName) const;
    void FaceRender(const Ref<RenderTarget>& texture);

    // The display window shows the hero, or another transform, over the screens through the cutscene camera.
    void DisplayCharacterWindow(const WindowDisplayData& data);
    void DisplayCharacterWindow(Vec2 focalPosition, float size, float rotation);
    void SetupDisplayWindow(Vec2 focalPosition, float size, float rotation, const Ref<Transform>& shown);
    // Leaves the transform where it is.
    void SetupDisplayWindow(Vec2 focalPosition, const Ref<Transform>& shown);
    void DisplayWindowPosition(const WindowDisplayData& data);
    void DisplayWindowPosition(Vec2 focalPosition, float size, float rotation);
    void DisplayWindowPosition(Vec2 focalPosition);
    void StopDisplayWindow();
    bool IsCameraWindowActive() const { return m_CharacterWindowActive; }

    // Tokens unlock every outfit whose price they reach, and are not spent. An empty name is the chosen character's.
    int MaxTokens() const { return CurrentCharacter().m_MaxTokens; }
    int GetCharacterTokens(std::string_view characterName = {}) const;
    // The chosen character's, cheapest first.
    std::vector<StoreItemPtr> GetRemainingTokenUnlocksOrdered() const;
    StoreItemPtr GetNextTokenUnlock(eAvatar avatar) const;
    void CheckForTokenUnlocks();
    StoreItemPtr GetCharacterItem(int characterId) const;
    static bool CheckGift(const StoreItemPtr& item);
    // Hidden, and not owned.
    static bool CheckHidden(const StoreItemPtr& item);

private:
    void OnFirstFrame() override;
    void OnCloudDataDownloaded();
    const CharacterData& CurrentCharacter() const { return m_CharacterList.at(m_CharacterIndex); }
    void WearDefaultOutfit();
    void OnBootOutfitLoaded(const Ref<CharacterHandler>& handler, bool success);
    Ref<CharacterHandlerGrumm> CreateCopy(int characterIndex, std::string objectName, bool isOpposite);

    std::vector<CharacterData> m_CharacterList;
    Ref<Camera> m_AvatarCamera;

    std::array<std::string, kCharacterCount> m_CharacterNames{"Grumm", "Grummlina"};
    int m_CharacterIndex = -1;
    std::string m_CurrentOutfit;
    std::string m_OppositOutfit;
    Ref<CharacterHandlerGrumm> m_CharacterHandler;
    Ref<CharacterHandlerGrumm> m_CharacterHandlerOpposit;

    bool m_CharacterWindowActive = false;
    Ref<Transform> m_CharacterWindowTransform;
    Vec3 m_OldCharacterPos{0};
    Quat m_OldCharacterRot = kNoRotation;
    Vec3 m_CurrentCharacterPos{0};
    Vec3 m_CurrentCharacterRot{0};
};

}  // namespace grumm
