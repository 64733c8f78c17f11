/*
 * Builds the list of settings from AllSettings and carries out what each entry does. Showing the
 * screen resets the state of the visit, and a frame later the rows are built; hiding it destroys
 * them. A click runs the entry's callback and then SettingChanged, which only raises a flag, and
 * the next OnFrame refreshes the rows from the live values. Callbacks therefore change the
 * underlying service and never touch a switch themselves. Answers that come later, such as those
 * of a sign-in, lead to the same refresh.
 */
#include "ui/screens/SettingsScreen.h"

#include "TessNet/config/BuildConfig.h"
#include "base/DelayedCalls.h"
#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "engine/assets/BundleDownload.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "game/GameController.h"
#include "game/boss/Morwen.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "metagame/challenges/ChallengeManager.h"
#include "presentation/music/AudioController.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/screens/SettingsPanel.h"
#include "ui/screens/UI.h"
#include "ui/screens/service/LanguagePopup.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {
namespace {

constexpr std::string_view kControllerJob = "CheckForControllers";
constexpr int kTapsToClearCache = 5;
// Between the last row of the list and Back.
constexpr float kGapAboveBack = 20;

// The row of the game service is known by its icon, which it trades for the service's own.
constexpr std::string_view kGameServiceIcon = "GooglePlay_icon";
// The list holds the replacement icon as well, so that the row is still recognised after the
// trade.
constexpr std::array<std::string_view, 3> kGameServiceIcons{"##GAMECENTER##", kGameServiceIcon,
                                                            "ButtonIcon_GameCenter"};

bool IsGameService(const SettingInfo& setting)
{
    return std::ranges::find(kGameServiceIcons, setting.iconName) != kGameServiceIcons.end();
}

bool IsSocialAccount(const SettingInfo& setting)
{
    return setting.settingName == "Facebook";
}

}  // namespace

// The two flags that are missing here, oneShotActivated and greyedOutToggle, are state of the
// running screen and not authored data.
DESCRIBE(SettingInfo)
{
    FIELD(settingName);
    FIELD(captionName);
    FIELD(iconName);
    FIELD(iconIsSnug);
    FIELD(m_TintIcon);
    FIELD(enabledFlags);
    FIELD(availableInPause);
    FIELD(buttonNameEnabled);
    FIELD(buttonNameDisabled);
    FIELD(oneShot);
    FIELD(subMenu);
    FIELD(onClick);
    FIELD(currentValue);
}

DESCRIBE(SettingsScreen)
{
    FIELD(AllSettings);
    FIELD(m_settingTemplate);
    FIELD(m_table);
    FIELD(m_enabledColour);
    FIELD(m_disabledColour);
    FIELD(m_toggleColour);
    FIELD(m_VersionLabel);
    // ShowMenu_InvokeNextFrame asks for this method by its name as a string, so the two must be
    // renamed together.
    METHOD(ResetScroll);
    METHOD(ForceClearCache);
    METHOD(IsSoundOn);
    METHOD(IsMusicOn);
    METHOD(AreNotificationsOn);
    METHOD(SettingsSoundCallback);
    METHOD(SettingsMusicCallback);
    METHOD(SettingsNotificationsCallback);
    METHOD(SettingsTutorialCallback);
    METHOD(SettingsDebugCallback);
    METHOD(IsSignedInToGameService);
    METHOD(QWAchievementManagerCallback);
    METHOD(SignedInToFacebook);
    METHOD(SettingsFacebookCallback);
    METHOD(SettingsLanguageCallback);
}

void SettingsScreen::ShowMenu()
{
    m_TapCount = 0;
    // One-shot entries can be used again on each visit. The greyed-out flag is left alone, since a
    // sign-in begun on an earlier visit may still be running.
    for (SettingInfo& setting : AllSettings)
        setting.oneShotActivated = false;
    StartRoutine(CheckForControllers(), kControllerJob);
    Super::ShowMenu();
}

void SettingsScreen::ShowMenu_InvokeNextFrame()
{
    // HideMenu has destroyed the rows of the last visit, so this always builds new ones.
    UpdateSettingsPanels(true);
    InvokeFrameQW(this, "ResetScroll", 1);
}

void SettingsScreen::HideMenu()
{
    Super::HideMenu();
    // The search for gamepads waits in a loop, and would go on behind a closed screen if it were
    // not stopped by its name.
    StopRoutine(kControllerJob);
    Generic::DestroyChildren(m_table);
}

void SettingsScreen::OnFrame()
{
    if (!IsScreenActive())
        return;
    // Several changes within a frame cost one refresh. A change that arrives while the screen is
    // hidden stays pending, as the return above comes first.
    if (std::exchange(m_UpdatePanelPending, false))
        UpdateSettingsPanels(false);
    // Over a paused run the cloud must wait: a download can be applied only from the menu or the results.
    if (TopScreen() == this && GameController::Instance()->state() == GameController::State::MainMenu)
        User::Instance()->HandleCloudAction();
}

void SettingsScreen::ResetScroll()
{
    if (const Ref<QWGrid> carousel = m_table->GetComponent<QWGrid>())
        carousel->ResetPosition();
}

// Counts by platform alone. The list can be shorter, because it also leaves out missing services
// and, in a run, entries that are not available in a pause.
int SettingsScreen::GetNumPanelsEnabled() const
{
    return int(std::ranges::count_if(AllSettings, &SettingInfo::enabled));
}

// The rows are kept when they are still the right ones, so that a knob can slide.
void SettingsScreen::UpdateSettingsPanels(bool rebuild)
{
    const bool isInMenu = GameController::Instance()->state() == GameController::State::MainMenu;
    // A row for a service that this device lacks would only fail when pressed.
    const auto isListed = [&](const SettingInfo& setting) {
        if (IsGameService(setting) && !QWAchievementManager::Instance()->IsServiceAvailable())
            return false;
        if (IsSocialAccount(setting) && !GrummFacebookMgr::IsAvailable())
            return false;
        return setting.enabled() && (isInMenu || setting.availableInPause);
    };
    // Rows are matched to entries by position, so they can be kept only while their number equals
    // that of the listed entries. Each kept row is filled afresh below.
    const bool keepsRows =
        !rebuild && m_table->GetTransform().ChildCount() == std::ranges::count_if(AllSettings, isListed);
    if (!keepsRows)
        Generic::DestroyChildren(m_table);
    for (int row = 0; SettingInfo & setting : AllSettings) {
        // Its name stays that of the service: the switch beside it says whether the player is signed in.
        if (IsGameService(setting))
            setting.iconName = kGameServiceIcon;
        // The row index moves on only for listed entries; a skipped entry must not use up a row.
        // New rows are filled without animation, so their knobs start in place.
        if (isListed(setting))
            FillRow(keepsRows ? m_table->GetTransform().Child(row++) : AddRow(setting), setting, keepsRows);
    }
    ShowVersion();
    // Kept rows leave the layout as it was, so only a rebuilt list needs placing and fitting.
    if (!keepsRows) {
        m_table->Reposition();
        FitWindow();
    }
}

// The window is authored for the longest list. For a shorter one it shrinks about its middle, so that Back follows
// the last row: what lies above its middle keeps its distance to the top, what lies below to the bottom.
void SettingsScreen::FitWindow()
{
    const Ref<Transform> window = m_table->GetTransform().Parent();
    const Ref<Widget> frame = window ? window->GetComponent<Widget>() : nullptr;
    const Ref<Transform> close = window ? window->Find("Close") : nullptr;
    const Ref<Widget> button = close ? close->GetComponent<Widget>() : nullptr;
    if (!frame || !button)
        return;
    // Measured once, before the first shrinking. Each later fit starts from these authored values;
    // starting from the current ones would shrink the window further every time.
    if (m_WindowHeight == 0) {
        m_WindowHeight = frame->Height();
        for (int i = 0; i < window->ChildCount(); ++i)
            m_WindowChildren.emplace_back(&window->Child(i), window->Child(i).LocalPosition());
    }
    // Each row takes its own height and the padding above and below it: a height of 70 with a
    // padding of 5 adds 80.
    float rows = 0;
    for (int i = 0; i < m_table->GetTransform().ChildCount(); ++i) {
        const Transform& row = m_table->GetTransform().Child(i);
        if (const Ref<Widget> widget = row.GetComponent<Widget>())
            rows += widget->Size().y + 2 * m_table->Padding().y;
    }
    const auto designed = [&](const Transform& child) {
        const auto found = std::ranges::find(m_WindowChildren, &child, [](const auto& entry) { return entry.first; });
        return found == m_WindowChildren.end() ? child.LocalPosition() : found->second;
    };
    // Worked through: a table at 300 with 400 of rows ends at -100. A Back button at -300 that is
    // 60 high has its top at -270. The space between is 170, less the gap of 20 leaves 150 to
    // spare, so the shift is 75 and the window loses 150. The table then lies at 225 and its rows
    // end at -175, while the button's top is at -195, which is the gap of 20.
    const float rowsEnd = designed(m_table->GetTransform()).y - rows;
    const float buttonTop = designed(*close).y + button->Size().y / 2;
    // Never below zero: a list longer than the authored one leaves the window at its full height.
    const float spare = std::max(0.0f, rowsEnd - buttonTop - kGapAboveBack);
    const float shift = std::floor(spare / 2);
    // Rounded down to a whole number, so the cast below loses nothing: 151 to spare gives a shift
    // of 75, and a height less 150.
    frame->SetHeight(m_WindowHeight - 2 * int(shift));
    for (const auto& [child, position] : m_WindowChildren)
        child->SetLocalPosition(position + Vec3(0, position.y > 0 ? -shift : shift, 0));
}

Transform& SettingsScreen::AddRow(const SettingInfo& setting)
{
    // The copy is switched on explicitly, so the template itself may lie inactive in the scene.
    const Ref<SceneObject> row = Instantiate(m_settingTemplate, m_table->GetTransform());
    row->SetName(setting.settingName);
    row->SetActive(true);
    return row->GetTransform();
}

void SettingsScreen::FillRow(const Transform& row, const SettingInfo& setting, bool animate)
{
    SettingsPanel& panel = *row.GetComponent<SettingsPanel>();
    panel.Show(setting, {this, &SettingsScreen::SettingChanged});
    // An entry without a value is a plain button: it has no on or off state, so the caption and
    // the knob are left alone.
    if (!setting.currentValue.IsValid())
        return panel.SetColours(m_enabledColour, m_toggleColour);
    // Read anew from the bound property at each refresh, so the row shows what the service reports
    // and not what the click intended.
    const bool isOn = setting.currentValue.Get<bool>();
    const Color colour = isOn ? m_enabledColour : m_disabledColour;
    panel.SetColours(colour, colour);
    panel.SetCaption(isOn ? setting.buttonNameEnabled : setting.buttonNameDisabled);
    panel.SetToggle(isOn, animate);
}

void SettingsScreen::ShowVersion()
{
    if (!m_VersionLabel)
        return;
    const std::string version = BuildConfig::GetData("AppVersion");
    m_VersionLabel->SetText(Format("v{0}", version));
    // The label needs both a version and a build number to show, though only the version is
    // written on it.
    m_VersionLabel->GetObject().SetActive(!version.empty() && !BuildConfig::GetData("BuildNumber").empty());
}

void SettingsScreen::ActivateOneShot(std::string_view lSettingsName)
{
    // Found by the entry's key, not by its caption. An unknown key changes nothing.
    const auto setting = std::ranges::find(AllSettings, lSettingsName, &SettingInfo::settingName);
    if (setting == AllSettings.end())
        return;
    setting->oneShotActivated = true;
    SettingChanged();
}

void SettingsScreen::ForceClearCache()
{
    // The count is tested first, so the first four taps of a visit never reach the cache. If
    // clearing reports failure the game keeps running, and the next tap tries again.
    if (++m_TapCount >= kTapsToClearCache && ClearBundleCache())
        Application::Quit();
}

Routine SettingsScreen::CheckForControllers()
{
    // Looks once a second until a gamepad is named. The flag is kept between visits, so after that
    // a new routine ends at once.
    while (!connected) {
        for (const std::string& name : Input::GamepadNames()) {
            connected = true;
            Log::Info("Joystick Connected - " + name);
        }
        co_yield Wait::Seconds(1);
    }
}

bool SettingsScreen::IsSoundOn() const
{
    return AudioController::Instance()->sfxEnabled();
}

bool SettingsScreen::IsMusicOn() const
{
    return AudioController::Instance()->musicEnabled();
}

bool SettingsScreen::AreNotificationsOn() const
{
    return GameController::Instance()->UserNotificationsEnabled();
}

bool SettingsScreen::IsSignedInToGameService() const
{
    return QWAchievementManager::Instance()->LoggedIn();
}

bool SettingsScreen::SignedInToFacebook() const
{
    return GrummFacebookMgr::Instance()->IsLoggedIn();
}

void SettingsScreen::SettingsFacebookCallback()
{
    const Ref<SettingsScreen> self(this);
    if (!SignedInToFacebook()) {
        return GrummFacebookMgr::Instance()->BeginFacebookLogin([self](bool success) {
            // Refreshed directly, and only while the screen is up: rows made for a hidden screen
            // would break the rule that they exist only while it shows.
            if (success && self && self->IsScreenActive())
                self->UpdateSettingsPanels(false);
        });
    }
    GrummFacebookMgr::Instance()->DisconnectFacebook([self](bool success) {
        // The unlink is the server's: without it the player stays signed in, and is told why.
        if (!success)
            return Message::Instance()->DisplaySimpleMessage(Localise(LocalisationEnum::Error_Title),
                                                             Localise("Error_FacebookSignOut"));
        // Here the refresh is only marked, and OnFrame does it once the screen is active.
        if (self)
            self->SettingChanged();
        Message::Instance()->DisplaySimpleMessage(Localise(LocalisationEnum::Facebook),
                                                  Localise(LocalisationEnum::LoggedOut));
        ChallengeManager::Instance()->RespondToFacebookLogout();
    });
}

void SettingsScreen::SettingsLanguageCallback()
{
    LanguagePopup::Instance()->ShowMenu();
}

void SettingsScreen::QWAchievementManagerCallback()
{
    QWAchievementManager& service = *QWAchievementManager::Instance();
    // Signing out asks for no callback; the click's own SettingChanged refreshes the row. For
    // signing in, the result of SignIn decides whether the switch is greyed out until
    // OnGameServiceSignIn frees it.
    if (service.LoggedIn())
        service.SignOut();
    else
        GreyOutGameService(service.SignIn({this, &SettingsScreen::OnGameServiceSignIn}));
}

void SettingsScreen::OnGameServiceSignIn(bool success)
{
    // Freed on failure too, or the player could not try again.
    GreyOutGameService(false);
    Log::Info(Format("QWAchievementManagerCallback result:{0}", success));
}

void SettingsScreen::GreyOutGameService(bool isGreyedOut)
{
    if (const auto setting = std::ranges::find_if(AllSettings, IsGameService); setting != AllSettings.end())
        setting->greyedOutToggle = isGreyedOut;
    // Marked even when no entry matches, so the sign-in state is read again in any case.
    SettingChanged();
}

void SettingsScreen::SettingsSoundCallback()
{
    // Flips the state as it is now; the knob follows when the refresh reads IsSoundOn again.
    AudioController::Instance()->SetSfxEnabled(!IsSoundOn());
}

void SettingsScreen::SettingsMusicCallback()
{
    AudioController::Instance()->SetMusicEnabled(!IsMusicOn());
}

void SettingsScreen::SettingsNotificationsCallback()
{
    GameController& game = *GameController::Instance();
    game.SetUserNotificationsEnabled(!AreNotificationsOn());
    // Started on the game controller and not on this screen, so the registration does not hang on
    // the screen's own routines.
    game.StartRoutine(game.UpdatePushNotificaitonRegistration(0));
}

void SettingsScreen::SettingsTutorialCallback()
{
    // The reset is done only when there is a finished tutorial to reset, but the message appears
    // either way.
    if (GameController::Instance()->tutorialComplete()) {
        GameController::Instance()->ResetTutorial();
        Morwen::Instance()->ResetTutorial();
        UI::Instance()->FrontendCharacterUpdate();
        // This key must equal the entry's settingName, or the button will not give way to its
        // tick.
        ActivateOneShot("TutorialReset");
    }
    Message::Instance()->DisplaySimpleMessage(Localise("TutorialTitle"), Localise("TutorialReset"));
}

void SettingsScreen::SettingsDebugCallback()
{
    Starwick::Show();
}

}  // namespace grumm
