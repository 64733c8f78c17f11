/*
 * Serves the rest of the interface with shared helpers: hints and panels, sprites found across
 * atlases, currency labels, the wait panel's cancel button, the question before leaving the game
 * and the check of the client version. Currency texts come from the user's profile through
 * CurrencyValue, whichever method fills the label. The endless HUD page is fetched in OnCreated
 * and initialised on the first frame, and after that OnFrame keeps the hero's distance up to date.
 */
#include "ui/screens/UI.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/config/BuildConfig.h"
#include "base/AndroidUtil.h"
#include "base/VersionNumber.h"
#include "debugconsole/Starwick.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/Input.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/text/Font.h"
#include "metagame/signin/FacebookReward.h"
#include "presentation/camera/CameraBehaviours.h"
#include "presentation/characters/CharacterManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/Message.h"
#include "ui/widgets/tweens/Resetters.h"

namespace grumm {
namespace {

// Pairs the place of a label below a panel with the setting whose number it shows.
struct CurrencyLabel {
    std::string_view path;
    Setting<int> setting;
};

// RefreshCurrency puts its lPath in place of {0}: "TopRightBar" gives "TopRightBar/Coins/Label
// Coins".
constexpr CurrencyLabel kCurrencyLabels[] = {
    {"{0}/Coins/Label Coins", keys::kCoins},
    {"{0}/Gems/Label Gems", keys::kGems},
    {"{0}/Boosts/Label Boosts", keys::kBoostStarts},
    {"{0}/Boards/Label Boards", keys::kSkateboards},
};

constexpr int kPreparedFontSizes[] = {65, 45};

// The frame in which TakeStartPress last gave out a press. It starts at -1, which matches no
// frame.
Static<int> s_FrameOfTakenStartPress{-1};

}  // namespace

DESCRIBE(UI)
{
    FIELD(m_AtlasList);
    FIELD(m_RootPanel);
    FIELD(m_MainCameraGO);
    FIELD(m_CutsceneCameraBehaviour);
    FIELD(m_MainFade);
    FIELD(m_dynamicFontCache);
    METHOD(TutorialDisplay);
    METHOD(TutorialHide);
    METHOD(NearMissCallback);
    METHOD(NewCameraPosition);
    METHOD(WaitCancelButtonCallback);
    METHOD(WatchCallback);
    METHOD(HideFacebookReward);
}

void UI::HideFacebookReward()
{
    if (const Ref<FacebookReward> reward = FacebookReward::Instance())
        reward->HideMenu();
}

void UI::OnCreated()
{
    Super::OnCreated();
    m_HUDEndlessPage = HUDEndlessPage::Instance();
}

void UI::OnFirstFrame()
{
    PrepareDynamicFont();
    m_HUDEndlessPage->Initialise();
}

void UI::OnFrame()
{
    // Without a hero the last distance stays. Fractions are cut off, so 12.9 counts as 12.
    if (const Ref<GrummController> hero = GrummController::Instance())
        m_Distance = TruncateToInt(hero->Distance());
}

Vec2 UI::UIRootSize() const
{
    return {m_RootPanel->Width(), m_RootPanel->Height()};
}

void UI::TutorialDisplay(std::string_view lName)
{
    const Ref<Panel> panel = GetPanel(lName);
    // Must be read before DisplayPanel, which makes the panel active and would hide the
    // difference.
    const bool wasShowing = panel && panel->GetObject().IsActiveSelf();
    DisplayPanel(lName, true);
    // Showing an active panel again leaves its fade where it was; a hint must hold its full time on every pass.
    if (wasShowing) {
        if (const Ref<ResetPanel> resetter = panel->GetComponent<ResetPanel>())
            resetter->DoReset();
    }
}

void UI::ResetPanelAnimations()
{
    for (const Ref<Panel>& panel : GetAllPanels()) {
        if (const Ref<ResetAnimations> resetter = panel->GetComponentInChildren<ResetAnimations>())
            resetter->DoReset();
    }
}

void UI::ResetAnimators(const Ref<ScenePart>& root)
{
    // Players on inactive objects are included, so a hidden part does not come back in the middle
    // of its animation.
    for (const Ref<AnimationPlayer>& player : root->GetComponentsInChildren<AnimationPlayer>(Inactive::Include)) {
        // Stopped before the scale is set, so that a running clip cannot write over it.
        player->Stop();
        player->GetTransform().SetLocalScale(kOne);
    }
}

// Hides each match through DisplayPanel and collects what that returns, so the caller can show the
// same panels again. Panels with the ignore tag stay open too. The caller's exception is compared
// with the object's name, while the fade is known by its key in the panel list.
std::vector<Ref<Panel>> UI::GetAndDisableActivePanels(std::string_view ignoreMe)
{
    std::vector<Ref<Panel>> hidden;
    for (const auto& [name, panel] : m_PanelList) {
        const SceneObject& object = panel->GetObject();
        if (object.IsActiveSelf() && object.Tag() != kIgnorePanelTag && object.Name() != ignoreMe && name != "Fade")
            hidden.push_back(DisplayPanel(name, false));
    }
    return hidden;
}

// Searches in the order of m_AtlasList, so the first atlas wins when several hold the same name.
// Gives null when none has it.
Ref<Atlas> UI::FindSpriteAtlas(std::string_view lName) const
{
    const auto found = std::ranges::find_if(m_AtlasList, [&](const Ref<Atlas>& atlas) { return atlas->Has(lName); });
    return found != m_AtlasList.end() ? *found : nullptr;
}

bool UI::SetSprite(const Ref<Sprite>& sprite, std::string_view lName) const
{
    if (!sprite)
        return false;
    const Ref<Atlas> own = sprite->GetAtlas();
    // The sprite's present atlas is asked first, so a picture that it holds never causes a switch,
    // even if an earlier atlas in the list has the same name.
    const Ref<Atlas> atlas = own && own->Has(lName) ? own : FindSpriteAtlas(lName);
    if (!atlas)
        return false;
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(lName);
    // False does not mean failure: it also covers a picture that was set from the atlas already in
    // use.
    return atlas != own;
}

void UI::PrepareDynamicFont()
{
    // A default font stands in when no font is assigned, so both sizes are prepared either way.
    for (const int size : kPreparedFontSizes)
        LocalisationManager::Instance()->PrepareDynamicFont(m_dynamicFontCache ? m_dynamicFontCache : Font::Default(),
                                                            size);
}

void UI::NewCameraPosition(const Ref<Transform>& lPos, float lTime)
{
    const Ref<CameraCharacterOffset> offsets = lPos->GetComponent<CameraCharacterOffset>();
    const auto character = size_t(CharacterManager::Instance()->CharacterIndex());
    // The offset is zero when the position has no offset component or its list is too short for
    // this character. A negative index becomes a huge size_t and ends in the same branch.
    const bool hasOffset = offsets && character < offsets->m_CharacterOffset.size();
    m_CutsceneCameraBehaviour->NewCameraPositon(lPos, hasOffset ? offsets->m_CharacterOffset[character] : kZero, lTime);
}

void UI::RefreshCurrency(std::string_view lPanelName, std::string_view lPath) const
{
    if (const Ref<Panel> panel = GetPanel(lPanelName)) {
        for (const CurrencyLabel& label : kCurrencyLabels)
            RefreshCurrencyValue(panel->GetTransform(), Format(label.path, lPath), label.setting);
    }
}

void UI::RefreshCurrencyValue(const Transform& root, std::string_view lPath, const Setting<int>& lValueName)
{
    // A panel need not carry every currency: a path that leads nowhere, or to an object without a
    // label, is passed over.
    const Ref<Transform> found = root.Find(lPath);
    if (const Ref<Label> label = found ? found->GetComponent<Label>() : nullptr)
        label->SetText(CurrencyValue(lValueName));
}

std::string UI::CurrencyValue(const Setting<int>& lValueName)
{
    return LocaliseNumber(User::Instance()->Get(lValueName));
}

void UI::UpdateCurrencyUI(const Ref<Label>& lGemLabel, const Ref<Label>& lCoinLabel)
{
    if (lGemLabel)
        lGemLabel->SetText(CurrencyValue(keys::kGems));
    if (lCoinLabel)
        lCoinLabel->SetText(CurrencyValue(keys::kCoins));
}

void UI::DisplayWaitPanelWithCancelButton(bool lShow)
{
    ShowWaitCancelButton(DisplayPanel("Wait", lShow), lShow);
}

// The back button is switched even when the panel or its button is not found, so a call with true
// must be matched by one with false, or by a cancel.
void UI::ShowWaitCancelButton(const Ref<Panel>& panel, bool lShow)
{
    if (const Ref<Transform> button = panel ? panel->GetTransform().Find("BackButton") : nullptr)
        button->GetObject().SetActive(lShow);
    GameController::Instance()->BackButtonEnabled = !lShow;
}

void UI::WaitCancelButtonCallback()
{
    Starwick::Log("Running UI.WaitCancelButtonCallback");
    // The handlers run while the back button is still off. It goes on after them, whatever they
    // set it to.
    m_OnWaitBackButtonPressed.Raise();
    GameController::Instance()->BackButtonEnabled = true;
}

void UI::AddOnWaitBackButtonPressed(Callback<> handler)
{
    Starwick::Log("Adding callback to OnWaitBackButtonPressed");
    m_OnWaitBackButtonPressed.Subscribe(std::move(handler));
}

void UI::RemoveOnWaitBackButtonPressed(const Callback<>& handler)
{
    Starwick::Log("Removing callback from OnWaitBackButtonPressed");
    m_OnWaitBackButtonPressed.Unsubscribe(handler);
}

void UI::ExitApplicationCallback()
{
    Message::Instance()->DisplayYesNoMessage(Localise("Quit"), Localise("ExitMessage"),
                                             {this, &UI::ExitApplicationYesCallback},
                                             {this, &UI::ExitApplicationNoCallback});
}

// A phone keeps the game behind its other tasks; a desktop has no such place, and the game ends there, saved.
void UI::ExitApplicationYesCallback()
{
    if (DeviceInfo::Current().IsMobile())
        AndroidUtil::Activity().moveTaskToBack(true);
    else
        Application::Quit();
}

void UI::ExitApplicationNoCallback()
{
    // Puts the exit question back on the back key, so that the next press asks again.
    BackKey::SetRoute({this, &UI::ExitApplicationCallback});
}

// With no demand from the server every build passes. Otherwise only a lower version fails: a
// demand of 2.1 lets 2.1 and 2.2 through and stops 2.0.
bool UI::CheckVersion()
{
    const std::string& required = GameController::tessNetter()->RequiredClientVersion();
    if (required.empty())
        return true;
    const VersionNumber least(required), current(BuildConfig::GetData("AppVersion"));
    Log::Info(Format("Check Minimum Version: Comparing version numbers (cached = {0}) (current = {1})",
                     least.ToString(), current.ToString()));
    return !(current < least);
}

// The exchange stores the present frame and gives the one stored before. If the press comes in
// frame 500, the first caller finds an older number and gets true, the second finds 500 and gets
// false. Without a press the right side is not evaluated and nothing is stored.
bool UI::TakeStartPress()
{
    return Input::WasButtonPressed("Start") &&
           std::exchange(*s_FrameOfTakenStartPress, Time::FrameCount()) != Time::FrameCount();
}

}  // namespace grumm
