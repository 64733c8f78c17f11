#pragma once

#include "kits/widgets/core/Handlers.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// One entry of the settings: a switch when its two captions differ, and else a button.
struct SettingInfo {
    RECORD(SettingInfo);
    FLAGS(Platforms, iOS = 1, Android = 2, Webplayer = 4);

    bool enabled() const { return HasAny(enabledFlags, Platforms::Android); }
    bool IsToggle() const { return buttonNameEnabled != buttonNameDisabled; }

    std::string settingName;  // its key, and the id of its name
    std::string captionName;  // another id for the name, where the key's text is not a short one
    std::string iconName;
    bool iconIsSnug = false;
    bool m_TintIcon = true;
    Platforms enabledFlags{};
    bool availableInPause = false;
    std::string buttonNameEnabled;
    std::string buttonNameDisabled;
    bool oneShot = false;  // a button that is done once a visit
    bool subMenu = false;  // a button that opens something, and never hides
    BoundCall onClick;
    PropertyReference currentValue;  // a bool

    bool oneShotActivated = false;
    bool greyedOutToggle = false;  // while a request runs
};

// Lists the settings, in a run only those that are available in a pause. Its rows exist only while it shows, and all
// are refreshed after each click.
class SettingsScreen : public UISingletonScreen<SettingsScreen> {
    TYPE(SettingsScreen, UISingletonScreen<SettingsScreen>);

public:
    std::string_view ScreenName() const override { return "Settings"; }
    void ShowMenu() override;
    void HideMenu() override;

    void UpdateSettingsPanels(bool rebuild);
    int GetNumPanelsEnabled() const;
    void SettingChanged() { m_UpdatePanelPending = true; }
    // Ticks the entry off for the rest of the visit.
    void ActivateOneShot(std::string_view lSettingsName);
    // For a hidden target: the fifth tap of a visit empties the cache of bundles, and quits.
    void ForceClearCache();

private:
    void ShowMenu_InvokeNextFrame() override;
    void OnFrame() override;
    void ResetScroll();
    void OnGameServiceSignIn(bool success);
    void GreyOutGameService(bool isGreyedOut);
    Transform& AddRow(const SettingInfo& setting);
    void FillRow(const Transform& row, const SettingInfo& setting, bool animate);
    void ShowVersion();
    void FitWindow();
    Routine CheckForControllers();

    // What the entries are bound to.
    bool IsSoundOn() const;
    bool IsMusicOn() const;
    bool AreNotificationsOn() const;
    bool IsSignedInToGameService() const;
    void QWAchievementManagerCallback();
    void SettingsSoundCallback();
    void SettingsMusicCallback();
    void SettingsNotificationsCallback();
    void SettingsTutorialCallback();
    void SettingsDebugCallback();
    bool SignedInToFacebook() const;
    void SettingsFacebookCallback();
    void SettingsLanguageCallback();

    std::vector<SettingInfo> AllSettings;
    Ref<SceneObject> m_settingTemplate;
    Ref<Table> m_table;
    Color m_enabledColour = Color::White();
    Color m_disabledColour = Color::White();
    Color m_toggleColour = Color::White();
    Ref<Label> m_VersionLabel;  // optional

    // The window's authored height, and where its children lie in it.
    int m_WindowHeight = 0;
    std::vector<std::pair<Transform*, Vec3>> m_WindowChildren;

    bool m_UpdatePanelPending = false;
    int m_TapCount = 0;
    bool connected = false;  // a gamepad has been seen
};

}  // namespace grumm
