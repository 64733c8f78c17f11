#pragma once

#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace Quillwort::Crafting {
class CraftingRecipe;
}

namespace grumm {

class CraftableTileBase;
class GrummCraftingRecipe;
class GrummRecipeTile;

// Shown by the bench when a mix makes a recipe that the player had not found yet. Confirming starts the craft. The
// back key hides it without either answer.
class NewRecipeCraftedPopup : public UISingletonScreen<NewRecipeCraftedPopup> {
    TYPE(NewRecipeCraftedPopup, UISingletonScreen<NewRecipeCraftedPopup>);

public:
    std::string_view ScreenName() const override { return "NewRecipeCraftedPopup"; }
    // Marks the recipe as discovered.
    void ShowForRecipe(const Ref<GrummCraftingRecipe>& recipe, Callback<> onConfirm, Callback<> onCancel);
    void Confirm();
    void Cancel();

private:
    Ref<Label> m_HeadingLabel;
    Ref<Label> m_Message1Label;
    Ref<Label> m_TimeLabel;
    Ref<GrummRecipeTile> m_RecipeTileTemplate;
    Ref<Transform> m_RecipeTilePlaceholder;
    Callback<> m_OnConfirm;
    Callback<> m_OnCancel;
    Ref<GrummRecipeTile> m_RecipeTile;
};

// Shown by the bench when a mix makes nothing. However it is hidden, the bench's consolation follows, once.
class CraftingFailedPopup : public UISingletonScreen<CraftingFailedPopup> {
    TYPE(CraftingFailedPopup, UISingletonScreen<CraftingFailedPopup>);

public:
    std::string_view ScreenName() const override { return "CraftingFailedPopup"; }
    void ShowMenu(Callback<> onDismiss);
    void ShowMenu() override { UIScreen::ShowMenu(); }
    void HideMenu() override;

private:
    Callback<> m_OnDismiss;
};

// Tells, once, of a craft that finished while the player was away from the bench, and leads there.
class CraftingCompletePopup : public UISingletonScreen<CraftingCompletePopup>, public IMessage {
    TYPE(CraftingCompletePopup, UISingletonScreen<CraftingCompletePopup>);

public:
    static constexpr std::string_view kMessageType = "CraftingComplete";

    std::string_view ScreenName() const override { return "CraftingCompletePopup"; }
    bool ReadyToDisplayMessage() override;
    void ShowMenu() override;
    void ContinueClicked();

    // A finished craft is still to be told of. The bench sets it while it shows a craft running, and clears it when it
    // plays the collection.
    static bool NeedToSee() { return *s_NeedToSee; }
    static void SetNeedToSee(bool needToSee) { *s_NeedToSee = needToSee; }

private:
    Ref<Label> m_MessageLabel;
    // Shows what the craft made, so that the picture matches the name in the message.
    Ref<CraftableTileBase> m_RewardTile;
    static inline Static<bool> s_NeedToSee;
};

// Tells of a recipe that the ingredients in the pack would make, which the player has neither been told of nor made.
// The recipes told of are kept in the cloud.
class NewRecipeAvailable : public UISingletonScreen<NewRecipeAvailable>, public IMessage {
    TYPE(NewRecipeAvailable, UISingletonScreen<NewRecipeAvailable>);

public:
    struct PlayerData {
        RECORD(PlayerData);
        std::vector<std::string> SeenRecipes;
    };

    std::string_view ScreenName() const override { return GetObject().Name(); }
    static void CreateMessage();
    void MessageSetup(const MessageData& message) override;
    std::any OnTestMessage() override;
    bool ReadyToDisplayMessage() override;
    // The first recipe that may be told of now, if any.
    Ref<GrummCraftingRecipe> FindNewRecipe() const;
    void ShowMenu() override;
    void HideMenu() override;
    void OnOkayPressed();
    const PlayerData& Data() const { return m_PlayerData; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void LoadData();
    void OnCloudDataDownloaded();
    void MarkSeen(const GrummCraftingRecipe& recipe);
    Ref<GrummCraftingRecipe> FirstRecipe() const;

    Ref<Label> m_RewardDescription;
    Ref<Transform> m_RecipePlaceholder;
    Ref<GrummRecipeTile> m_RecipeTileTemplate;
    Ref<GrummCraftingRecipe> m_Recipe;
    std::optional<float> m_LastTimeFindRecipe;
    PlayerData m_PlayerData;
};

}  // namespace grumm
