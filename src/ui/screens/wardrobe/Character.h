#pragma once

#include "engine/render/Shader.h"
#include "kits/widgets/input/PointerListener.h"
#include "presentation/audio/AudioPoolClip.h"
#include "presentation/characters/CharacterHandler.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

namespace engine {
class BoxCollider2D;
}  // namespace engine

namespace grumm {

class QWGridWrap;
class TokenTutorial;
class TokenType;
class TrolleyBase;
struct ItemOutfitPower;

// The wardrobe, where the player chooses carts, outfits and boosts. The item in the middle of its wheel stands on a
// turntable, behind a curtain while it downloads. Leaving a tab equips that item, if it is owned.
// The bodies are in Character.cpp (tabs and wheel), CharacterPreview.cpp and CharacterDetails.cpp.
class Character : public UISingletonScreen<Character>, public PointerListener {
    TYPE(Character, UISingletonScreen<Character>);

public:
    // The first two are also the names of store fronts.
    ENUM(eCustomisationPanels, Trolley, Outfit, Boost, None);
    ENUM(eTransition, Wait, Opening, Open, Closeing, Close);
    using CurtainCallback = Callback<>;

    std::string_view ScreenName() const override { return "CharacterUpdate"; }
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override { ExitMenu(); }
    void ViewChange(bool isInView) override;
    void ShowTrolleyScreen() { ShowPanel(eCustomisationPanels::Trolley); }
    void ShowOutfitScreen() { ShowPanel(eCustomisationPanels::Outfit); }
    void ShowBoostScreen() { ShowPanel(eCustomisationPanels::Boost); }
    // Has the wheel open on that item in place of the saved one. Call it just after showing the screen.
    void Screen_PreviewItem(const StoreItemPtr& item);
    void ChangeTab(eCustomisationPanels panel);
    // Equips the choice, dresses the hero in it, and hides the screen.
    void ExitMenu();
    void OnDrag(Vec2 delta) override;

    // Bought, without a price, or earned by signing in.
    static bool CheckOwned(const StoreItem& item);
    // 0 for an item that is no upgrade.
    static int GetUpgrade(const StoreItem& item);
    // The number after the first "_" in the name of the button that raised the click being handled ("Level_2" gives
    // 2); 0 outside a click or without a number there.
    static int UpgradeIndex();
    static int UpgradeIndexOf(std::string_view buttonName);
    // The purchase tutorial's step on the outfit wheel, when its hat is centred.
    void SwipeBottomWheelTick();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    bool IsOn(eCustomisationPanels panel) const { return m_CurrentScreenType == panel; }
    std::string Category() const { return EnumName(m_CurrentScreenType); }

    // Tabs.
    void ShowPanel(eCustomisationPanels panel);
    void ShowMenu_InvokeNextFrame() override;
    void ShowTrolley_Callback() { ChangeTab(eCustomisationPanels::Trolley); }
    void ShowOutfit_Callback() { ChangeTab(eCustomisationPanels::Outfit); }
    void ShowBoost_Callback() { ChangeTab(eCustomisationPanels::Boost); }
    void Home_TabCallback() { ExitMenu(); }
    void HideMenu_Invoke() { HideMenu(); }
    void SetupRadialMenus();
    void SetupBoosts();
    void ShowMiniStore();

    // The wheel. Both set-ups give the item in its middle, or null when it is empty.
    QWGridWrap& Wheel() const;
    StoreItemPtr SetupRadialMenu(int itemSize);
    StoreItemPtr FillGrid(const StoreFrontPtr& front, std::string_view selectedName);
    Ref<Transform> AddEntry(const StoreItem& item);
    void PrepareOutfitItem(Transform& lOutfitItem, const StoreItem& lStoreItem) const;
    void ShowOwnership(const Transform& entry, bool isOwned) const;
    static StoreItemPtr GetStoreItem(std::string_view lName, std::string_view lCurrentCatagory);
    void Item_OnClickCallback();
    void Item_OnCenterCallback(const Ref<SceneObject>& entry);

    // The preview.
    bool HasPreview() const;
    void Item_Invoke();
    void OpenPreview();
    void AimCamera();
    void ClosePreview();
    void ChangeItem_Invoke();
    void ChangeOutfit(const std::string& name);
    void DownloadTestInvoke();
    void SetupCharacter();
    void CharacterInitCallback(const Ref<CharacterHandler>& handler, bool success);
    void CharacterChangeCallback(const Ref<CharacterHandler>& handler, bool success);
    void TrolleyInitCallback(const Ref<TrolleyBase>& trolley, bool success);
    void TrolleyChangeCallback(const Ref<TrolleyBase>& trolley, bool success);
    void RetryChange();
    void CharacterCallbackFinish();
    void TrolleyCallbackFinish();
    void CompleteWhenCurtainRests(CurtainCallback completion);
    void CharacterCompleteCallback();
    void TrolleyCompleteCallback();
    void DestroyOldCharacter();
    void DestroyCharacter();
    void DestroyTrolley();
    void ClearUpAssets();
    void ClearUpInvoke();

    // Curtain and turntable. ResetCurtains(false) leaves the curtain open.
    void ResetCurtains(bool closed);
    void CurtainOpen(bool lOpen);
    void TweenCurtain();
    void DrawCurtain(float openness);
    void Coast();
    void TurnPlinth();
    void RotationCLicker(float lNew, float lOld);

    // Details, buying and equipping.
    void Item_InfoWindowContent();
    void SetButtonDetails(Transform& button, const StoreItem& item);
    // True when the buy button is wanted.
    bool ShowPrice(const Transform& button, const StoreItem& item);
    void ShowTokens(Transform& tokens, const StoreItem& item, int required);
    static void DisplayPower(const ItemOutfitPower* power);
    void TokenTutorialCheck(const TokenType& token);
    void TokenTutorialCallback();
    // Signs in for an item that is the reward of a login, and then shows it as owned.
    void FacebookLoginCallback();
    void _FacebookCallback(bool lSuccess);
    void Item_BuyCallback();
    void OnPurchased(const StoreItemPtr& item);
    void Purchase(const StoreItem& lStoreItem);
    void PlayActionAnimation(std::string_view lAnimationName);
    void SaveItem();
    void Item_EquipCallback();
    // Whom an item of this tab is for: a character's name, or "Trolley".
    std::string Wearer(const StoreItem& item) const;
    static int WearerIndex(std::string_view outfit) { return outfit.starts_with("grummlina") ? 1 : 0; }

    Ref<Transform> m_ItemGrid;
    std::vector<Ref<SceneObject>> m_ItemPenels;  // templates of the wheel's entries, by panel
    Vec2 m_OutfitFocalPosition{0};
    Vec2 m_TrolleyFocalPosition{0};
    float m_OutfitHeight = 0;
    float m_TrolleyHeight = 0;
    float m_OutfitFocalRotation = 0;
    int m_OutfitCellWidth = 132;
    int m_TrolleyCellWidth = 132;
    Ref<Transform> m_Viewpoint;
    Ref<SceneObject> m_OutfitPlinth;
    Ref<SceneObject> m_TrolleyPlinth;
    Ref<Transform> m_OutfitPlinthTransform;
    Ref<Transform> m_TrolleyPlinthTransform;
    Ref<SceneObject> m_OutfitHilight;
    Ref<SceneObject> m_TrolleyHilight;
    Ref<SceneObject> m_BoostHilight;
    TwitchInfo m_TwitchInfo;
    std::vector<Ref<Picture>> m_Curtain;  // its two halves; the left half of their texture is cloth
    float m_CurtainTime = 1;
    Curve m_CurtainTween;
    Ref<Table> m_BoostTable;
    Shader m_ItemOwnedShader = Shader::UI;
    Shader m_ItemUnOwnedShader = Shader::UIGrey;
    Ref<BoxCollider2D> m_Collider;
    Ref<TokenTutorial> m_TokenTutorialPopup;
    AudioPoolClip m_SpinAudio;
    AudioPoolClip m_CurtainAudio;
    AudioPoolClip m_CoinPurchase;
    AudioPoolClip m_GemPurchase;

    eCustomisationPanels m_CurrentScreenType = eCustomisationPanels::None;
    eCustomisationPanels m_ItemOverrideType = eCustomisationPanels::None;
    std::string m_ItemOverride;
    StoreItemPtr m_CurrentItem;
    Ref<Transform> m_ThumbnailTransformOutfit;  // the entry in the middle
    Ref<Transform> m_ThumbnailTransform;        // the entry being bought

    std::string m_DefaultIdle = "FrontEnd_Idle";
    StoreItemPtr m_PreviewedItem;  // the last that the preview was asked for
    Ref<TrolleyBase> m_Trolley;
    Ref<CharacterHandler> m_Character;
    Ref<SceneObject> m_OldCharacter;  // stays until its successor is built

    float m_Rotation = 0;  // the turntable's yaw
    float m_OldRotation = 0;
    float m_Magnitude = 0;  // its last step
    float m_Clicker = 0;    // degrees since it last clicked
    float m_DragTime = 0;   // seconds until it turns by itself again
    bool m_Drag = false;    // in this frame
    bool m_TutorialPush = false;

    eTransition m_Transition = eTransition::Wait;
    float m_CurtainTweenTime = 0;  // seconds left
    CurtainCallback m_CurtainCallback;
};

}  // namespace grumm
