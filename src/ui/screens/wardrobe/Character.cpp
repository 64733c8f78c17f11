/*
 * Runs the wardrobe's tabs and the wheel of items on them. A tab change saves the old choice,
 * closes the preview and, a frame later, rebuilds the wheel from the store front named after the
 * tab, with the preview to follow after a short delay. Wheel entries are named after their tab and
 * item id, and that name is how a centred entry is turned back into its store item. The outcome is
 * kept in m_CurrentItem and m_ThumbnailTransformOutfit, which the preview, buying and equipping
 * rely on, so the two must change together.
 */
#include "ui/screens/wardrobe/Character.h"

#include "base/DelayedCalls.h"
#include "base/scene/Generic.h"
#include "engine/assets/Resources.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Texture.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/controls/EventTrigger.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "metagame/badges/BadgeComponent.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "metagame/tutorial/PurchaseTutorial.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/TrolleyManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "store/shop/ShopMain.h"
#include "ui/framework/UIUtil.h"
#include "ui/screens/Message.h"
#include "ui/widgets/lists/QWGridWrap.h"

#include <charconv>

namespace grumm {
namespace {

using enum Character::eCustomisationPanels;

// Seconds between building the wheel and asking for the preview.
constexpr float kPreviewDelay = 0.4f;
constexpr float kChangeDelay = 0.01f;

// A name that could lead out of a folder has no thumbnail path, and must not be asked for as a bundle either.
bool BelongsOnWheel(const StoreItemPtr& item)
{
    // The null test comes first because the later ones dereference the item. An item that rewards
    // an upgrade with a level other than 0 is left out.
    return item && item->ItemEnabled && !CharacterManager::CheckHidden(item) &&
           StoreItemExtensions::CheckPerformance(*item) && Character::GetUpgrade(*item) == 0 &&
           !StoreItemExtensions::GetThumbnailPath(*item).empty();
}

}  // namespace

DESCRIBE(Character)
{
    FIELD(m_ItemGrid);
    FIELD(m_TutorialPush);
    FIELD(m_ItemPenels);
    FIELD(m_OutfitFocalPosition);
    FIELD(m_TrolleyFocalPosition);
    FIELD(m_OutfitHeight);
    FIELD(m_TrolleyHeight);
    FIELD(m_OutfitFocalRotation);
    FIELD(m_OutfitCellWidth);
    FIELD(m_TrolleyCellWidth);
    FIELD(m_Viewpoint);
    FIELD(m_OutfitPlinth);
    FIELD(m_TrolleyPlinth);
    FIELD(m_OutfitPlinthTransform);
    FIELD(m_TrolleyPlinthTransform);
    FIELD(m_OutfitHilight);
    FIELD(m_TrolleyHilight);
    FIELD(m_BoostHilight);
    FIELD(m_TwitchInfo);
    FIELD(m_Curtain);
    FIELD(m_CurtainTime);
    FIELD(m_CurtainTween);
    FIELD(m_BoostTable);
    FIELD(m_ItemOwnedShader);
    FIELD(m_ItemUnOwnedShader);
    FIELD(m_Collider);
    FIELD(m_TokenTutorialPopup);
    FIELD(m_SpinAudio);
    FIELD(m_CurtainAudio);
    FIELD(m_CoinPurchase);
    FIELD(m_GemPurchase);
    METHOD(ShowTrolleyScreen);
    METHOD(ShowOutfitScreen);
    METHOD(ShowBoostScreen);
    METHOD(ShowTrolley_Callback);
    METHOD(ShowOutfit_Callback);
    METHOD(ShowBoost_Callback);
    METHOD(Home_TabCallback);
    METHOD(ShowMiniStore);
    METHOD(Item_OnClickCallback);
    METHOD(Item_BuyCallback);
    METHOD(TokenTutorialCallback);
    METHOD(FacebookLoginCallback);
    METHOD(ShowMenu_InvokeNextFrame);
    METHOD(HideMenu_Invoke);
    METHOD(Item_Invoke);
    METHOD(ChangeItem_Invoke);
    METHOD(DownloadTestInvoke);
    METHOD(ClearUpInvoke);
}

void Character::OnFirstFrame()
{
    Super::OnFirstFrame();
    // These are the keys that TokenTutorialCheck sets, one for each token source.
    for (const eTokenSource source : EnumValues<eTokenSource>())
        User::Instance()->AddCloudKeyValidation(keys::kTokenTutorialShown(EnumName(source)));
}

void Character::OnFrame()
{
    if (TopScreen() == this)
        User::Instance()->HandleCloudAction();
}

void Character::ShowPanel(eCustomisationPanels panel)
{
    // The panel is set before the screen opens, because the wheel, its templates and the
    // highlights are all chosen by it.
    m_CurrentScreenType = panel;
    ShowMenu();
}

void Character::ShowMenu()
{
    // Opening the screen forgets any earlier override, so Screen_PreviewItem has no effect if it
    // is called before this.
    m_ItemOverrideType = None;
    m_ItemOverride.clear();
    Super::ShowMenu();
    m_Collider->SetEnabled(true);
    ResetCurtains(false);
    if (StoreManager::Instance()->StoreFrontList().empty())
        Message::Instance()->DisplaySimpleMessage(Localise("Error_Title"), Localise("Error_NoStoreData"));
}

void Character::ShowMenu_InvokeNextFrame()
{
    // The screen may have been hidden in the frame since this was scheduled.
    if (!IsScreenActive())
        return;
    SetupRadialMenus();
    // Drops a preview that is still pending, so that quick rebuilds leave one call and restart its
    // delay.
    CancelInvoke("Item_Invoke");
    Invoke("Item_Invoke", kPreviewDelay);
}

void Character::Screen_PreviewItem(const StoreItemPtr& item)
{
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFrontByItemId(item->ItemId);
    for (const eCustomisationPanels panel : EnumValues<eCustomisationPanels>()) {
        // Case is ignored when the front's name is matched with a panel's. An item whose front
        // matches no panel leaves the override as it was.
        if (front && ToLower(front->Name) == ToLower(EnumName(panel))) {
            m_ItemOverrideType = panel;
            m_ItemOverride = item->Name;
        }
    }
}

void Character::ChangeTab(eCustomisationPanels panel)
{
    if (IsOn(panel))
        return;
    // The order matters. SaveItem picks the setting by the current tab, so after the switch an
    // outfit's name would be stored as the trolley. It also needs m_Character on the outfit tab,
    // so it runs before the preview is closed.
    CancelAllInvokes();
    SaveItem();
    ClosePreview();
    m_CurrentScreenType = panel;
    ResetCurtains(false);
    InvokeFrameQW(this, "ShowMenu_InvokeNextFrame", 1);
}

void Character::ExitMenu()
{
    CancelAllInvokes();
    // The choice is saved before the character and trolley are reset below, so that they can take
    // it up.
    SaveItem();
    ClosePreview();
    CharacterManager::Instance()->ResetCharacter();
    TrolleyManager::Instance()->LoadTrolley();
    CharacterManager::Instance()->CreateOppositeCharacter(eAvatar::None);
    if (CutsceneManager::Instance()->CurrentCutscene().empty())
        CutsceneManager::Instance()->PlayCutscene("Frontend");
    // Scheduled after CancelAllInvokes above, which would otherwise drop it. HideMenu then cancels
    // calls and closes the preview a second time, so both must stand being repeated.
    InvokeFrameQW(this, "HideMenu_Invoke", 2);
}

// Another screen can take this one's place without its having been left, so the preview goes here too.
void Character::HideMenu()
{
    CancelAllInvokes();
    ClosePreview();
    Generic::DestroyChildren(m_ItemGrid);
    Generic::DestroyChildren(m_BoostTable);
    GrummController::Instance()->m_GrummTransform->SetLocalRotation(kNoRotation);
    m_Collider->SetEnabled(false);
    for (const std::string_view panel : {"BoostPanel", "CustomisationPanel"})
        DisplayPanel(panel, false);
    ClearUpAssets();
    Super::HideMenu();
}

void Character::SetupRadialMenus()
{
    for (const std::string_view label : {"ManagedLable GearName", "ManagedLable GearSubName"})
        GetLabel(label)->SetText("");
    for (const std::string_view panel : {"BoostPanel", "CustomisationPanel", "Purchase", "Download"})
        DisplayPanel(panel, false);
    m_TrolleyHilight->SetActive(IsOn(Trolley));
    m_OutfitHilight->SetActive(IsOn(Outfit));
    m_BoostHilight->SetActive(IsOn(Boost));
    // Stays null on the boost tab and for an empty wheel, which leaves SaveItem nothing to equip.
    m_CurrentItem = nullptr;

    if (IsOn(Boost)) {
        SetupBoosts();
    } else if (!IsOn(None)) {
        DisplayPanel("CustomisationPanel", true);
        m_CurrentItem = SetupRadialMenu(IsOn(Outfit) ? m_OutfitCellWidth : m_TrolleyCellWidth);
    }
}

void Character::SetupBoosts()
{
    DisplayPanel("BoostPanel", true);
    GetLabel("ManagedLable GearName")->SetText(Localise("Boosts"));
    Generic::DestroyImmediateChildren(m_BoostTable);
    ShopMain::Instance()->PopulateBoostsTab(*m_BoostTable);
    m_BoostTable->GetComponentInParents<ScrollCore>()->ResetPosition();
}

void Character::ShowMiniStore()
{
    ShopMain::Instance()->ShowMenu();
}

QWGridWrap& Character::Wheel() const
{
    return *m_ItemGrid->GetComponent<QWGridWrap>();
}

StoreItemPtr Character::SetupRadialMenu(int itemSize)
{
    // An override counts on its own tab; on another tab the saved item is used.
    const bool isOverridden = IsOn(m_ItemOverrideType) && !m_ItemOverride.empty();
    // Nothing is saved for the other panels.
    const std::string saved = IsOn(eCustomisationPanels::Trolley)  ? User::Instance()->Get(keys::kTrolley)
                              : IsOn(eCustomisationPanels::Outfit) ? User::Instance()->Get(keys::kOutfit)
                                                                   : std::string();
    Wheel().SetItemSize(itemSize);
    Wheel().CenterOnChildCallback({}, {this, &Character::Item_OnCenterCallback});
    return FillGrid(StoreManager::Instance()->GetStoreFront(Category()), isOverridden ? m_ItemOverride : saved);
}

StoreItemPtr Character::FillGrid(const StoreFrontPtr& front, std::string_view selectedName)
{
    // AddEntry places each entry by the number of children in the grid, so the old ones must be
    // gone before the first is added.
    Generic::DestroyImmediateChildren(m_ItemGrid);
    Wheel().ResetPosition();
    if (!front)
        return nullptr;

    StoreItemPtr selected;
    for (const StoreItemPtr& item : front->Items) {
        if (!BelongsOnWheel(item))
            continue;
        const Ref<Transform> entry = AddEntry(*item);
        // The first item that belongs is taken as a fallback, and a match by name replaces it.
        // With items A, B and C and "B" saved, A is chosen, then B, and C changes nothing. If the
        // saved name is not on the wheel, A stays. The result is null when no item belongs.
        if (!selected || std::string_view(item->Name) == selectedName) {
            selected = item;
            m_ThumbnailTransformOutfit = entry;
        }
    }
    // Init comes after all entries are in place, and centring after that.
    Wheel().Init();
    if (selected)
        Wheel().CenterOnChild(m_ThumbnailTransformOutfit);
    return selected;
}

Ref<Transform> Character::AddEntry(const StoreItem& item)
{
    const Vec3 step = Wheel().ScrollView()->CanMoveVertically() ? kUp : kRight;
    // The count is taken before the new entry joins the grid. With a cell width of 132 the first
    // entry stands at 0 and the third at 264.
    const Vec3 place = step * float(m_ItemGrid->ChildCount() * Wheel().ItemSize());
    // The templates are indexed by panel, in the order of the enum; at() throws if the list is too
    // short for this one.
    const Ref<SceneObject> entry = Instantiate(m_ItemPenels.at(size_t(m_CurrentScreenType)), *m_ItemGrid);
    entry->GetTransform().SetLocalPosition(place);
    entry->SetActive(true);
    const Ref<Texture> thumbnail = Resources::Load<Texture>(StoreItemExtensions::GetThumbnailPath(item));
    entry->GetComponentInChildren<Picture>()->SetTexture(thumbnail);
    ShowOwnership(entry->GetTransform(), CheckOwned(item));
    PrepareOutfitItem(entry->GetTransform(), item);
    // Must follow PrepareOutfitItem, which gives the entry the name that is used here.
    if (const Ref<BadgeComponent> badge = entry->GetComponent<BadgeComponent>())
        badge->BadgeIdentifier = entry->Name();
    return entry->GetTransform();
}

void Character::PrepareOutfitItem(Transform& lOutfitItem, const StoreItem& lStoreItem) const
{
    // GetStoreItem parses this name, as in "Outfit_12" for item 12, so the two formats must change
    // together.
    lOutfitItem.GetObject().SetName(Format("{0}_{1}", Category(), lStoreItem.ItemId));
    const Ref<Transform> discount = lOutfitItem.Find("Label Discount");
    const float off = lStoreItem.DiscountValue;
    // The discount is a fraction strictly between 0 and 1: 0.25 is shown as 25, while 0 and 1 show
    // no label. Owned items show none either.
    if (!discount || !lStoreItem.IsDiscounted || CheckOwned(lStoreItem) || off <= 0 || off >= 1)
        return;
    const Ref<Label> label = discount->GetComponentInChildren<Label>(Inactive::Include);
    label->GetObject().SetActive(true);
    label->SetText(Localise("CharacterMenu_PercentageOff", RoundToInt(off * 100)));
}

void Character::ShowOwnership(const Transform& entry, bool isOwned) const
{
    // Runs when the entry is built and again from OnPurchased, so it has to set both states in
    // full.
    entry.Find("Tick")->GetObject().SetActive(isOwned);
    entry.GetComponentInChildren<Picture>()->SetShader(isOwned ? m_ItemOwnedShader : m_ItemUnOwnedShader);
}

StoreItemPtr Character::GetStoreItem(std::string_view lName, std::string_view lCurrentCatagory)
{
    // "Outfit_12" gives 12. Without a "_" the search returns npos, and adding 1 wraps to 0, so the
    // whole name is parsed. If no number is found the id stays 0.
    const std::string_view digits = lName.substr(lName.find('_') + 1);
    int id = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return StoreManager::GetStoreItem(id, StoreManager::Instance()->GetStoreFront(lCurrentCatagory));
}

void Character::Item_OnClickCallback()
{
    // A click just centres the entry; the item is chosen in Item_OnCenterCallback, as it is after
    // a scroll.
    Wheel().CenterOnChild(std::string_view(EventTrigger::Current()->Name()));
}

void Character::Item_OnCenterCallback(const Ref<SceneObject>& entry)
{
    const StoreItemPtr item = entry && HasPreview() ? GetStoreItem(entry->Name(), Category()) : nullptr;
    if (!item)
        return;
    // Set even when the item is unchanged, so that a purchase marks the entry that is in the
    // middle now.
    m_ThumbnailTransformOutfit = entry->GetTransform();
    // Stores the new item and compares the old one. Centring the same item again must not click
    // its badge or schedule another change.
    if (std::exchange(m_CurrentItem, item) == item)
        return;
    if (const Ref<BadgeComponent> badge = entry->GetComponent<BadgeComponent>())
        badge->OnClick();
    // Reads m_CurrentItem, so it must come after the exchange above.
    SwipeBottomWheelTick();
    m_DragTime = 0;
    // With a curtain time of 1 and 0.25 left on its tween, the change comes after 0.76 seconds;
    // with nothing left, after 1.01.
    Invoke("ChangeItem_Invoke", m_CurtainTime - m_CurtainTweenTime + kChangeDelay);
}

void Character::SwipeBottomWheelTick()
{
    constexpr int kTutorialHat = 426;
    const Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance();
    // The step advances when this one item is centred while the tutorial has a current step;
    // otherwise nothing happens.
    if (!m_CurrentItem || m_CurrentItem->ItemId != kTutorialHat || !tutorial || !tutorial->HasCurrentStep())
        return;
    // The exchange clears the flag, so the panel's depth is changed once. This has to precede
    // NextStep, after which the current step may be another.
    if (std::exchange(m_TutorialPush, false))
        if (const Ref<Panel> panel = tutorial->GetCurrentStep().panel)
            UIUtil::SetDepthRecursiveOnPanels(panel, -50);
    tutorial->NextStep();
    // The overlay goes back under the tutorial, with no offset or rotation, at scale 1 and on the
    // tutorial's layer. It is switched off while it moves.
    if (const Ref<SceneObject> blackout = tutorial->BlackoutOverlay()) {
        blackout->SetActive(false);
        blackout->GetTransform().SetParent(tutorial->GetTransform(), Keep::LocalPose);
        blackout->GetTransform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(1));
        UIUtil::SetLayerRecursive(blackout, tutorial->GetObject().Layer());
        blackout->SetActive(true);
    }
}

}  // namespace grumm
