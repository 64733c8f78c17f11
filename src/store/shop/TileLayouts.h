#pragma once

#include "store/shop/PriceRewardLabel.h"

// The three ways in which a StoreItemTile shows its item. A part that is not authored is skipped.
namespace grumm {

// A boost or an upgrade, which opens to tell more about itself.
class ExpandableLayout : public Component {
    TYPE(ExpandableLayout, Component);

public:
    // As a boost.
    void Setup(std::string_view name, std::string_view shortDescription, std::string_view longDescription,
               std::string_view spriteName, const StoreItem& item);
    // As an upgrade.
    void Setup(std::string_view name, int upgradeLevel, std::string_view description, std::string_view spriteName,
               const StoreItem& item, bool maxedOut);

    void SetItem(std::string_view name, std::string_view shortDescription, std::string_view longDescription,
                 std::string_view spriteName);
    // A cost below 0 hides the price.
    void SetCost(PriceRewardType kind, int cost, std::string_view spriteName = {});
    // The bar takes the place of the short description.
    void SetUpgradeLevel(bool visible, int level);
    int GetUpgradeLevel() const;
    void SetPrimaryButton(bool enabled, std::string_view label);
    // It takes the place of the long description.
    void SetSecondButton(bool enabled, std::string_view label);
    void SetShortDescription(std::string_view text);
    void SetLongDescription(std::string_view text);
    void SetIconCount(std::string_view text);
    void SetBuyButtonVisible(bool visible);
    // For the tile's open and close handlers. The list makes room.
    void ShowDetails(bool show);

private:
    void Offer(const StoreItem& item, bool showPrice);

    Ref<Label> m_NameLabel;
    Ref<Label> m_ShortDescription;
    Ref<Label> m_LongDescription;
    Ref<Sprite> m_IconSprite;
    Ref<Label> m_IconCountLabel;
    Ref<PriceRewardLabel> m_Cost;
    Ref<SceneObject> m_UpgradeBar;
    std::vector<Ref<SceneObject>> m_UpgradeSegments;
    Ref<Button> m_PrimaryButton;
    Ref<Label> m_PrimaryButtonLabel;
    Ref<Widget> m_PrimaryButtonColour;
    Ref<Button> m_SecondaryButton;
    Ref<Label> m_SecondaryButtonLabel;
    Ref<SceneObject> m_Details;
};

// A pack, or a way to earn something, with one button or two.
class NonExpandableLayout : public Component {
    TYPE(NonExpandableLayout, Component);

public:
    // As a pack, with a button that buys it.
    void Setup(std::string_view name, std::string_view description, std::string_view bonus, std::string_view spriteName,
               const StoreItemPtr& item);
    void SetupBoostIAP(std::string_view name, std::string_view description, std::string_view spriteName,
                       const StoreItemPtr& item);
    // The button shows what is earned.
    void SetupSingleButton(std::string_view name, std::string_view description, std::string_view spriteName,
                           const StoreItemPtr& item, std::string_view buttonSprite, int buttonValue,
                           std::optional<Color> buttonColour = {});
    void SetupDoubleButton(std::string_view name, std::string_view description, std::string_view spriteName,
                           std::string_view topText, std::string_view bottomText);

    void SetItem(std::string_view name, std::string_view description, std::string_view spriteName);
    // Without a name, the untitled group shows in place of the titled one.
    void SetName(std::string_view name);
    void SetDescription(std::string_view text);
    void SetBonus(std::string_view text);
    void SetIconCount(std::string_view text);
    void SetBuyButtonVisible(bool visible);

private:
    enum class Caption { None, Price, Earn };

    void ShowSingleButton(Caption caption, const StoreItemPtr& item);
    Ref<Button> SingleButton() const;

    Ref<SceneObject> m_TitledGroup;
    Ref<Sprite> m_TitledStoreIcon;
    Ref<Label> m_TitleLabel;
    Ref<Label> m_TitledDescriptionLabel;
    Ref<Label> m_TitledBonusLabel;
    Ref<SceneObject> m_UntitledGroup;
    Ref<Sprite> m_StoreIcon;
    Ref<Label> m_DescriptionLabel;
    Ref<SceneObject> m_TwoButtons;
    Ref<Label> m_TopButtonLabel;
    Ref<Label> m_BottomButtonLabel;
    Ref<SceneObject> m_SingleButton;
    Ref<SceneObject> m_SinglePriceGroup;
    Ref<PriceRewardLabel> m_PriceRewardLabel;
    Ref<SceneObject> m_SingleEarn;
    Ref<Widget> m_SingleColour;
    Ref<Label> m_IconCountLabel;
};

// A pack of crafting ingredients, whose list of contents may be long.
class StretchingLayout : public Component {
    TYPE(StretchingLayout, Component);

public:
    // The count shows only when it is above 0.
    void Setup(const StoreItemPtr& item, std::string_view name, std::string_view description, int count);

private:
    Ref<Label> m_NameLabel;
    Ref<Label> m_DescriptionLabel;
    Ref<Sprite> m_Sprite;
    Ref<Label> m_CountLabel;
    Ref<Widget> m_ScalingWidget;
    Ref<PriceRewardLabel> m_SoftPrice;
};

}  // namespace grumm
