/*
 * Shows the details of the item in the middle of the wheel, and handles buying and equipping it.
 * Item_InfoWindowContent first clears the old offer, then shows either the download panel or the
 * purchase panel, where ShowPrice picks one kind of offer. It runs again after a purchase and
 * after a sign-in, so what is shown always comes from a fresh CheckOwned. Equipping happens
 * through SaveItem when a tab or the screen is left, and writes the choice to the user's settings.
 * All of this works on m_CurrentItem, which is null when nothing is chosen.
 */
#include "base/scene/Generic.h"
#include "game/hero/OutfitPowerManager.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/ModelBundles.h"
#include "presentation/characters/TrolleyManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"
#include "ui/screens/UI.h"
#include "ui/screens/wardrobe/Character.h"

#include <charconv>

namespace grumm {
namespace {

using enum Character::eCustomisationPanels;
using namespace StoreItems;
using StoreItemExtensions::GetPrice;

constexpr std::string_view kSignInButton = "ManagedButton FacebookItem";

void ShowChild(const Transform& root, std::string_view name, bool show)
{
    // A missing child is passed over, so this can be used on layouts that lack the part.
    if (const Ref<Transform> child = root.FindDescendant(name))
        child->GetObject().SetActive(show);
}

void SetButtonLable(const Transform& lRoot, std::string_view lLabelName, const std::string& lContent)
{
    if (const Ref<Transform> label = lRoot.Find(lLabelName)) {
        // Switching the label on matters for prices, since ShowPrice has just switched off all
        // parts of "PriceInfo".
        label->GetObject().SetActive(true);
        label->GetComponent<Label>()->SetText(lContent);
    }
}

void SetButtonIcon(const Transform& lRoot, std::string_view lSpriteName, std::string_view lIconName)
{
    const Ref<Transform> icon = lRoot.Find(lSpriteName);
    UI::Instance()->SetSprite(icon->GetComponent<Sprite>(), lIconName);
    // An empty icon name hides the sprite.
    icon->GetObject().SetActive(!lIconName.empty());
}

void ClearBuyPannels(const Transform& lRoot)
{
    // These stand beside the buy button, not inside it, so callers pass the button's parent.
    for (const std::string_view name : {std::string_view("Tokens"), std::string_view("FreeItem"), kSignInButton})
        ShowChild(lRoot, name, false);
}

// False for a price of nothing, which needs no button.
bool SetOutfitCost(const Transform& button, int amount, std::string_view icon, bool isDiscounted)
{
    // The false travels through ShowPrice to SetButtonDetails, which then hides the button and
    // leaves the "FreeItem" sign in its place.
    if (amount == 0) {
        ShowChild(*button.Parent(), "FreeItem", true);
        return false;
    }
    const Transform& price = *button.FindDescendant("PriceInfo");
    // ShowPrice has switched both labels off, so just the one chosen here is seen.
    SetButtonLable(price, isDiscounted ? "Label DiscountCost" : "Label Cost", LocaliseNumber(amount));
    SetButtonIcon(price, "Sprite Icon", icon);
    return true;
}

}  // namespace

bool Character::CheckOwned(const StoreItem& item)
{
    User& user = *User::Instance();
    // An item rewarded for signing in counts as owned through the login setting, without a
    // purchase on record.
    return user.CheckPurchase(item.ItemId) || item.Costs.empty() ||
           (GetPrice<FacebookPackage>(item) && user.Has(keys::kFacebookLoggedIn));
}

int Character::GetUpgrade(const StoreItem& item)
{
    // The first upgrade among the rewards decides. BelongsOnWheel uses the result to keep upgrades
    // off the wheel.
    for (const auto& reward : item.Rewards) {
        if (const auto* upgrade = dynamic_cast<const GenericUpgrade*>(reward.get()))
            return upgrade->decryptedLevel();
    }
    return 0;
}

int Character::UpgradeIndex()
{
    const Ref<Button>& button = Button::Current();
    return button ? UpgradeIndexOf(button->GetObject().Name()) : 0;
}

int Character::UpgradeIndexOf(std::string_view buttonName)
{
    const size_t mark = buttonName.find('_');
    if (mark == std::string_view::npos)
        return 0;
    const std::string_view digits = buttonName.substr(mark + 1);
    int index = 0;
    // Parsing stops at the first character that is not a digit, so "Level_2b" gives 2.
    // "Gear_Level_2" gives 0, because "L" follows the first "_" and index is left untouched.
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return index;
}

void Character::Item_InfoWindowContent()
{
    const Ref<Button> buy = GetButton("ManagedButton GearBuyUpgrade");
    if (!m_CurrentItem || !buy)
        return;
    const std::string name = m_CurrentItem->Name;
    Transform& button = buy->GetTransform();
    // Must come before SetButtonDetails, which switches on the one sign that suits this item.
    ClearBuyPannels(*button.Parent());
    GetLabel("ManagedLable GearName")->SetText(Localise(name));
    GetLabel("ManagedLable GearSubName")->SetText(Localise(name + "_sub"));

    const bool isAvailable = ModelBundles::IsOnDevice(name);
    DisplayPanel("Purchase", isAvailable);
    DisplayPanel("Download", !isAvailable);
    // While the model is not on the device no price is worked out, and the download panel stands
    // in for the purchase panel.
    if (isAvailable) {
        SetButtonDetails(button, *m_CurrentItem);
        SetButtonLable(button, "BuyUpgradeLabel", Localise("Buy"));
    }
    // Shown for items still to be downloaded too. A null result hides the panel.
    DisplayPower(OutfitPowerManager::Instance()->FindItem(name));
}

void Character::SetButtonDetails(Transform& button, const StoreItem& item)
{
    // The && keeps ShowPrice from running for an owned item, so the signs that ClearBuyPannels hid
    // stay hidden.
    button.GetObject().SetActive(!CheckOwned(item) && ShowPrice(button, item));
}

bool Character::ShowPrice(const Transform& button, const StoreItem& item)
{
    // The first kind that matches wins: sign-in, gift, coins, gems, then tokens. Signing in has
    // its own button, so the buy button is not wanted.
    if (GetPrice<FacebookPackage>(item)) {
        ShowChild(*button.Parent(), kSignInButton, true);
        return false;
    }
    const Ref<Transform> price = button.FindDescendant("PriceInfo");
    // Clears what the previous item showed; the branch taken below switches its own parts back on.
    for (Transform& part : price->Children())
        part.GetObject().SetActive(false);
    // The tag is tested before the prices, so a gift shows "Label Collect" and keeps the button
    // even if it also has a price in coins.
    if (StoreItemExtensions::HasObjectTag(item, "Gift")) {
        ShowChild(*price, "Label Collect", true);
        return true;
    }
    if (const CoinPackage* coins = GetPrice<CoinPackage>(item))
        return SetOutfitCost(button, coins->decryptedCoins(), "Icon_Graphic_Coin", item.IsDiscounted);
    if (const GemPackage* gems = GetPrice<GemPackage>(item))
        return SetOutfitCost(button, gems->decryptedGems(), "Icon_Graphic_Gem", item.IsDiscounted);
    // Tokens are shown as progress, such as 3/10, and the buy button stays away.
    if (const TokenPackage* tokens = GetPrice<TokenPackage>(item))
        ShowTokens(*button.Parent()->Find("Tokens"), item, tokens->decryptedTokens());
    return false;
}

void Character::ShowTokens(Transform& tokens, const StoreItem& item, int required)
{
    const Ref<TokenType> token = TokenMgr::Instance()->GetTokenType(item.Name);
    // Without a token type the panel stays hidden, as ClearBuyPannels left it.
    if (!token)
        return;
    SetButtonLable(tokens, "Label Tokens", Format("{0}/{1}", TokenMgr::Instance()->GetOwnedTokens(*token), required));
    SetButtonIcon(tokens, "Sprite Icon", token->SourceSprite);
    SetButtonIcon(tokens, "Token Icon", token->GetTokenSpriteName());
    tokens.GetObject().SetActive(true);
    TokenTutorialCheck(*token);
}

void Character::DisplayPower(const ItemOutfitPower* power)
{
    // An item may have several powers, but the panel describes the first. A null or empty one
    // hides the panel.
    const bool show = power && !power->m_Powers.empty();
    const Ref<Panel> panel = DisplayPanel("Power", show);
    if (!show)
        return;
    const Transform& root = panel->GetTransform();
    const OutfitPower& first = power->m_Powers.front();
    SetButtonIcon(root, "Sprite Power", OutfitPowerManager::Instance()->FindIcon(first.m_PowerType));
    ShowChild(root, "Amount", first.m_PowerType != eOutfitPower::ScoreMultiplier);
    // This switches on the label but not its parent "Amount", so for a ScoreMultiplier the text is
    // set and remains out of sight.
    SetButtonLable(root, "Amount/Label Amount", Format("+{0}", first.m_Value));
    SetButtonLable(root, "Label PowerDescription", Localise(Format("PowerDescription_{0}", first.m_PowerType)));
}

void Character::TokenTutorialCheck(const TokenType& token)
{
    // The key belongs to the token's source, so the lesson opens by itself once per source, not
    // once per item. TokenTutorialCallback does not look at the key and can show it again.
    const auto key = keys::kTokenTutorialShown(EnumName(token.TokenSource));
    if (User::Instance()->Get(key))
        return;
    User::Instance()->Set(key, true);
    TokenTutorialCallback();
}

void Character::FacebookLoginCallback()
{
    const Ref<Character> self(this);
    // The login may answer after the screen has gone, so self is tested before it is used.
    GrummFacebookMgr::Instance()->BeginFacebookLogin([self](bool success) {
        if (self)
            self->_FacebookCallback(success);
    });
}

void Character::_FacebookCallback(bool /*lSuccess*/)
{
    // The result is not needed: the content is rebuilt from CheckOwned, and after a failed login
    // the same offer appears again.
    Item_InfoWindowContent();
}

// The button lags the wheel by a moment too, in which it may belong to the item before: one without a price in tokens
// has no lesson on them.
void Character::TokenTutorialCallback()
{
    if (!m_CurrentItem || !GetPrice<TokenPackage>(*m_CurrentItem))
        return;
    const std::string name = m_CurrentItem->Name;
    const Ref<TokenType> token = TokenMgr::Instance()->GetTokenType(name);
    if (!token) {
        Log::Error("Unkown token for tutorial: " + name);
        return;
    }
    m_TokenTutorialPopup->InitialiseWithTokenType(token);
    m_TokenTutorialPopup->ShowMenu();
}

// The button lags the wheel by a moment, in which it must not sell what is owned.
void Character::Item_BuyCallback()
{
    if (!m_CurrentItem || CheckOwned(*m_CurrentItem))
        return;
    // The wheel can move on before the purchase is answered, so the entry being bought is
    // remembered apart from the one in the middle.
    m_ThumbnailTransform = m_ThumbnailTransformOutfit;
    StoreManager::Instance()->Purchase(m_CurrentItem, {this, &Character::OnPurchased});
}

void Character::OnPurchased(const StoreItemPtr& item)
{
    // Copied first, because Purchase empties the field and the tick below still needs the entry.
    const Ref<Transform> entry = m_ThumbnailTransform;
    Purchase(*item);
    (GetPrice<CoinPackage>(*item) ? m_CoinPurchase : m_GemPurchase).PlayClip();
    // The purchase is logged and its sound played even if the player has left the screen by now.
    if (!IsScreenActive())
        return;
    Item_InfoWindowContent();
    if (entry)
        ShowOwnership(*entry, true);
    if (IsOn(Outfit) && m_Character)
        PlayActionAnimation("Purchase");
    QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kStarSalesman, "Rank{0}_StarSalesman");
}

void Character::Purchase(const StoreItem& lStoreItem)
{
    MetricsManager::LogEventWithParameters("Purchase", {{"Item_" + Wearer(lStoreItem), lStoreItem.Name}});
    // The exchange empties the field, so a finished purchase leaves no entry behind for the next.
    if (const Ref<Transform> entry = std::exchange(m_ThumbnailTransform, nullptr)) {
        ShowChild(*entry, "Label Discount", false);
        ShowChild(*entry, "Sprite DailyEvent", false);
    }
}

void Character::PlayActionAnimation(std::string_view lAnimationName)
{
    AnimationManager& animations = *m_Character->CharacterAnimationManager();
    // An action starts from the idle animation, so one that is already playing is not cut short.
    // "Purchase" plays "FrontEnd_Purchase", with the idle queued behind it.
    if (!animations.IsPlaying(m_DefaultIdle))
        return;
    animations.PlayAnimationInstant(Format("FrontEnd_{0}", lAnimationName));
    animations.PlayAnimationQueued(m_DefaultIdle);
}

void Character::SaveItem()
{
    // An item that is not downloaded or not owned is skipped, and the setting keeps its earlier
    // choice.
    if (m_CurrentItem && ModelBundles::IsOnDevice(m_CurrentItem->Name) && CheckOwned(*m_CurrentItem))
        Item_EquipCallback();
}

// The preview may still show the other character, so the outfit's name says who wears it.
void Character::Item_EquipCallback()
{
    if (!m_CurrentItem || (IsOn(Outfit) && !m_Character))
        return;
    User& user = *User::Instance();
    const std::string name = m_CurrentItem->Name;
    if (IsOn(Outfit)) {
        // Character and outfit are written together so that they agree: a name starting with
        // "grummlina" stores 1, any other 0.
        user.Set(keys::kCharacter, WearerIndex(name));
        user.Set(keys::kOutfit, name);
    } else {
        user.Set(keys::kTrolley, name);
    }
    MetricsManager::LogEventWithParameters("Cosmetic_Equip", {{"Screen", Category()}, {Wearer(*m_CurrentItem), name}});
}

std::string Character::Wearer(const StoreItem& item) const
{
    // The index is the same one that is saved as the character, so the order of CharacterNames has
    // to match WearerIndex.
    return IsOn(Outfit) ? CharacterManager::Instance()->CharacterNames().at(WearerIndex(item.Name)) : "Trolley";
}

}  // namespace grumm
