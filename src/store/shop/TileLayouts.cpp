/*
 * Fills in the authored parts of the three tile layouts from texts, sprite names and a store item.
 * Each public Setup writes the item's texts and icon first, then picks which of the competing
 * parts show: upgrade bar or short description, one button or two, titled or untitled group.
 * Prices go to a price label, and ShopMain prepares the buy buttons. Optional parts go through
 * Show and Write or are tested for null first, so one class can serve prefabs that lack some of
 * them.
 */
#include "store/shop/TileLayouts.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Table.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreItemExtensions.h"
#include "store/shop/OptionalParts.h"
#include "store/shop/ShopMain.h"
#include "ui/screens/UI.h"

namespace grumm {

using namespace OptionalParts;
using StoreItemExtensions::GetPrice;

DESCRIBE(ExpandableLayout)
{
    FIELD(m_NameLabel);
    FIELD(m_ShortDescription);
    FIELD(m_LongDescription);
    FIELD(m_IconSprite);
    FIELD(m_IconCountLabel);
    FIELD(m_Cost);
    FIELD(m_UpgradeBar);
    FIELD(m_UpgradeSegments);
    FIELD(m_PrimaryButton);
    FIELD(m_PrimaryButtonLabel);
    FIELD(m_PrimaryButtonColour);
    FIELD(m_SecondaryButton);
    FIELD(m_SecondaryButtonLabel);
    FIELD(m_Details);
    // Described beside the fields because the tile's open and close handlers call it.
    METHOD(ShowDetails);
}

// Hiding the bar also brings the short description back, so a layout that last showed an upgrade
// can be set up again as a boost.
void ExpandableLayout::Setup(std::string_view name, std::string_view shortDescription, std::string_view longDescription,
                             std::string_view spriteName, const StoreItem& item)
{
    SetItem(name, shortDescription, longDescription, spriteName);
    SetUpgradeLevel(false, 0);
    Offer(item, true);
}

// The short description is passed empty because the upgrade bar shows in its place. A maxed-out
// upgrade keeps its texts and level but loses its price.
void ExpandableLayout::Setup(std::string_view name, int upgradeLevel, std::string_view description,
                             std::string_view spriteName, const StoreItem& item, bool maxedOut)
{
    SetItem(name, {}, description, spriteName);
    SetUpgradeLevel(true, upgradeLevel);
    Offer(item, !maxedOut);
}

// A gem price wins over a coin price. An item that costs 500 coins and no gems reaches SetCost as
// Coins with 500; one with neither price, or with the price held back, reaches it as Coins with
// -1, which hides the label.
void ExpandableLayout::Offer(const StoreItem& item, bool showPrice)
{
    const auto* gems = GetPrice<StoreItems::GemPackage>(item);
    const auto* coins = GetPrice<StoreItems::CoinPackage>(item);
    if (showPrice && gems)
        SetCost(PriceRewardType::Gems, gems->Gems);
    else
        SetCost(PriceRewardType::Coins, showPrice && coins ? coins->Coins : -1);
    // Runs even when no price is shown.
    ShopMain::Instance()->SetupBuyButtonSounds(m_PrimaryButton, item);
}

void ExpandableLayout::SetItem(std::string_view name, std::string_view shortDescription,
                               std::string_view longDescription, std::string_view spriteName)
{
    Write(m_NameLabel, name);
    SetShortDescription(shortDescription);
    SetLongDescription(longDescription);
    UI::Instance()->SetSprite(m_IconSprite, spriteName);
}

// A cost of 0 counts as a price and is shown as a number. When the price is hidden, the label
// keeps its former content.
void ExpandableLayout::SetCost(PriceRewardType kind, int cost, std::string_view spriteName)
{
    Show(m_Cost, cost >= 0);
    if (m_Cost && cost >= 0)
        m_Cost->Set(LocaliseNumber(cost), kind, spriteName);
}

void ExpandableLayout::SetUpgradeLevel(bool visible, int level)
{
    // Without a bar nothing changes here, so the short description keeps the visibility it had.
    if (!m_UpgradeBar)
        return;
    m_UpgradeBar->SetActive(visible);
    Show(m_ShortDescription, !visible);
    // Segments are touched only while the bar is shown. Level 3 of five switches on segments 0 to
    // 2; a level above the number of segments switches them all on.
    for (int i = 0; visible && i < std::ssize(m_UpgradeSegments); ++i)
        Show(m_UpgradeSegments[i], i < level);
}

// The level is read back from the segments and not stored. It counts each segment's own switch, so
// hiding the bar leaves the answer as it was, and the answer cannot exceed the number of segments:
// level 7 on five segments reads back as 5.
int ExpandableLayout::GetUpgradeLevel() const
{
    return static_cast<int>(std::ranges::count_if(
        m_UpgradeSegments, [](const Ref<SceneObject>& segment) { return segment && segment->IsActiveSelf(); }));
}

void ExpandableLayout::SetPrimaryButton(bool enabled, std::string_view label)
{
    SetBuyButtonVisible(enabled);
    Write(m_PrimaryButtonLabel, label);
}

// Switching the button off brings the long description back. The label is written in both cases.
void ExpandableLayout::SetSecondButton(bool enabled, std::string_view label)
{
    Show(m_SecondaryButton, enabled);
    Write(m_SecondaryButtonLabel, label);
    Show(m_LongDescription, !enabled);
}

void ExpandableLayout::SetShortDescription(std::string_view text)
{
    Write(m_ShortDescription, text);
}

void ExpandableLayout::SetLongDescription(std::string_view text)
{
    Write(m_LongDescription, text);
}

void ExpandableLayout::SetIconCount(std::string_view text)
{
    Write(m_IconCountLabel, text);
}

void ExpandableLayout::SetBuyButtonVisible(bool visible)
{
    Show(m_PrimaryButton, visible);
}

void ExpandableLayout::ShowDetails(bool show)
{
    Show(m_Details, show);
    // Opening or closing changes the tile's height, so the table around it has to lay out its rows
    // again. A layout outside a table just switches its details.
    if (const Ref<Table> list = GetComponentInParents<Table>())
        list->RepositionLater();
}

DESCRIBE(NonExpandableLayout)
{
    FIELD(m_TitledGroup);
    FIELD(m_TitledStoreIcon);
    FIELD(m_TitleLabel);
    FIELD(m_TitledDescriptionLabel);
    FIELD(m_TitledBonusLabel);
    FIELD(m_UntitledGroup);
    FIELD(m_StoreIcon);
    FIELD(m_DescriptionLabel);
    FIELD(m_TwoButtons);
    FIELD(m_TopButtonLabel);
    FIELD(m_BottomButtonLabel);
    FIELD(m_SingleButton);
    FIELD(m_SinglePriceGroup);
    FIELD(m_PriceRewardLabel);
    FIELD(m_SingleEarn);
    FIELD(m_SingleColour);
    FIELD(m_IconCountLabel);
}

void NonExpandableLayout::Setup(std::string_view name, std::string_view description, std::string_view bonus,
                                std::string_view spriteName, const StoreItemPtr& item)
{
    SetItem(name, description, spriteName);
    SetBonus(bonus);
    // The null item skips the sound setup in ShowSingleButton, since the next call hands ShopMain
    // the button, the item and the price label together.
    ShowSingleButton(Caption::Price, nullptr);
    ShopMain::Instance()->SetupBuyButtonFull(SingleButton(), item, m_PriceRewardLabel);
}

// Neither the price group nor the earn group shows, so the button keeps only what is authored
// outside those two.
void NonExpandableLayout::SetupBoostIAP(std::string_view name, std::string_view description,
                                        std::string_view spriteName, const StoreItemPtr& item)
{
    SetItem(name, description, spriteName);
    ShowSingleButton(Caption::None, item);
}

void NonExpandableLayout::SetupSingleButton(std::string_view name, std::string_view description,
                                            std::string_view spriteName, const StoreItemPtr& item,
                                            std::string_view buttonSprite, int buttonValue,
                                            std::optional<Color> buttonColour)
{
    SetItem(name, description, spriteName);
    // Without a colour the widget keeps its present one.
    if (buttonColour && m_SingleColour)
        m_SingleColour->SetColor(*buttonColour);
    ShowSingleButton(Caption::Earn, item);
    // The sprite's name alone picks the kind of label; any other sprite is shown as Other. The
    // sprite itself is passed on in both cases.
    const bool isDice = buttonSprite == "Icon_Graphic_MysteryBox_green";
    if (m_PriceRewardLabel)
        m_PriceRewardLabel->Set(LocaliseNumber(buttonValue),
                                isDice ? PriceRewardType::GreenDice : PriceRewardType::Other, buttonSprite);
}

void NonExpandableLayout::SetupDoubleButton(std::string_view name, std::string_view description,
                                            std::string_view spriteName, std::string_view topText,
                                            std::string_view bottomText)
{
    SetItem(name, description, spriteName);
    Show(m_TwoButtons, true);
    Write(m_TopButtonLabel, topText);
    Write(m_BottomButtonLabel, bottomText);
    // The single button gives way to the pair, the reverse of what ShowSingleButton does, so a
    // layout can be set up again in either form.
    SetBuyButtonVisible(false);
}

// Price and earn groups exclude each other, and None hides both. The item is needed only for the
// button's sounds and may be null.
void NonExpandableLayout::ShowSingleButton(Caption caption, const StoreItemPtr& item)
{
    Show(m_TwoButtons, false);
    SetBuyButtonVisible(true);
    Show(m_SinglePriceGroup, caption == Caption::Price);
    Show(m_SingleEarn, caption == Caption::Earn);
    if (item)
        ShopMain::Instance()->SetupBuyButtonSounds(SingleButton(), *item);
}

// The authored part is the root that gets shown or hidden, and the button sits somewhere under it.
// Inactive objects are searched too, so the result does not depend on whether the root is showing.
Ref<Button> NonExpandableLayout::SingleButton() const
{
    return m_SingleButton ? m_SingleButton->GetComponentInChildren<Button>(Inactive::Include) : nullptr;
}

// Icon and description are written to both groups, since the name alone decides which group is
// seen. A later SetName can therefore swap the groups without filling them again.
void NonExpandableLayout::SetItem(std::string_view name, std::string_view description, std::string_view spriteName)
{
    SetName(name);
    SetDescription(description);
    UI::Instance()->SetSprite(m_TitledStoreIcon, spriteName);
    UI::Instance()->SetSprite(m_StoreIcon, spriteName);
}

void NonExpandableLayout::SetName(std::string_view name)
{
    Show(m_UntitledGroup, name.empty());
    Show(m_TitledGroup, !name.empty());
    Write(m_TitleLabel, name);
}

void NonExpandableLayout::SetDescription(std::string_view text)
{
    Write(m_TitledDescriptionLabel, text);
    Write(m_DescriptionLabel, text);
}

// An empty text both hides the label and clears it, so no bonus from an earlier item remains.
void NonExpandableLayout::SetBonus(std::string_view text)
{
    Show(m_TitledBonusLabel, !text.empty());
    Write(m_TitledBonusLabel, text);
}

void NonExpandableLayout::SetIconCount(std::string_view text)
{
    Write(m_IconCountLabel, text);
}

void NonExpandableLayout::SetBuyButtonVisible(bool visible)
{
    Show(m_SingleButton, visible);
}

DESCRIBE(StretchingLayout)
{
    FIELD(m_NameLabel);
    FIELD(m_DescriptionLabel);
    FIELD(m_Sprite);
    FIELD(m_CountLabel);
    FIELD(m_ScalingWidget);
    FIELD(m_SoftPrice);
}

// The item must not be null, as its sprite name is read from it. The count is written even when it
// is 0 or less, but its label is then hidden.
void StretchingLayout::Setup(const StoreItemPtr& item, std::string_view name, std::string_view description, int count)
{
    Write(m_CountLabel, LocaliseNumber(count));
    Show(m_CountLabel, count > 0);
    Write(m_NameLabel, name);
    Write(m_DescriptionLabel, description);
    UI::Instance()->SetSprite(m_Sprite, StoreItemExtensions::GetSpriteName(*item));
    Show(m_SoftPrice, true);
    if (m_SoftPrice)
        m_SoftPrice->SetFromItem(item);
}

}  // namespace grumm
