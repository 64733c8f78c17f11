/*
 * Draws one row of the settings from a SettingInfo and moves its switch. Show picks the switch or
 * the button and wires its click, and the colours, caption and switch position are set by separate
 * calls. SetToggle only stores a target when it animates; OnFrame then carries the knob there.
 */
#include "ui/screens/SettingsPanel.h"

#include "debugconsole/Starwick.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/controls/ProgressBar.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/UILocalisation.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(SettingsPanel)
{
    FIELD(m_NameLabel);
    FIELD(icon);
    FIELD(iconSnug);
    FIELD(mainBG);
    FIELD(buttonBG);
    FIELD(toggle);
    FIELD(button);
    FIELD(toggleSlider);
    FIELD(tick);
    FIELD(buttonText);
    FIELD(toggleSliderSpeed);
}

void SettingsPanel::Show(const SettingInfo& setting, const Callback<>& onChanged)
{
    if (setting.IsToggle() && !setting.currentValue.IsValid())
        Starwick::LogError("Setting doesn't have currentValue setup to get and set it's current state. Setting:" +
                           setting.settingName);
    m_NameLabel->SetText(Localise(setting.captionName.empty() ? setting.settingName : setting.captionName));
    ShowIcon(setting);
    toggle->GetObject().SetActive(setting.IsToggle());
    toggle->SetInteractable(!setting.greyedOutToggle);
    // A one-shot button gives way to the tick once it is activated, but one that opens a sub-menu
    // stays beside it.
    button->GetObject().SetActive(!setting.IsToggle() && (setting.subMenu || !setting.oneShotActivated));
    tick->GetObject().SetActive(setting.oneShotActivated);
    if (!setting.IsToggle() && !setting.buttonNameEnabled.empty())
        if (const Ref<UILocalisation> caption = button->GetComponentInChildren<UILocalisation>())
            caption->SetID(setting.buttonNameEnabled);

    // A kept row comes through here at each refresh, so the entry's call is put in with Set and
    // not with another Add. The order matters: onChanged must follow the call that changes the
    // value.
    Handlers& clicks = (setting.IsToggle() ? toggle : button)->OnClicked();
    clicks.Set(setting.onClick);
    clicks.Add(onChanged);
}

void SettingsPanel::ShowIcon(const SettingInfo& setting)
{
    for (const Ref<Sprite>& sprite : {icon, iconSnug}) {
        // An untinted icon is reset to white, which leaves the image its own colours; a tinted one
        // keeps the colour it has.
        if (!setting.m_TintIcon)
            sprite->SetColor(Color::White());
        UI::Instance()->SetSprite(sprite, setting.iconName);
        sprite->GetObject().SetActive(sprite == (setting.iconIsSnug ? iconSnug : icon));
    }
}

void SettingsPanel::SetColours(Color main, Color control)
{
    mainBG->SetColor(main);
    buttonBG->SetColor(control);
}

void SettingsPanel::SetCaption(std::string_view id)
{
    buttonText->SetText(Localise(id));
}

void SettingsPanel::SetToggle(bool pActivated, bool pAnimate)
{
    _toggleTarget = pActivated ? 1 : 0;
    // Without animation the knob jumps, and OnFrame finds nothing left to move.
    if (!pAnimate)
        toggleSlider->SetValue(_toggleTarget);
}

void SettingsPanel::OnFrame()
{
    // Unscaled time keeps the knob moving while the game is paused. At a speed of 4 the way from 0
    // to 1 takes a quarter of a second.
    toggleSlider->SetValue(
        MoveTowards(toggleSlider->GetValue(), _toggleTarget, toggleSliderSpeed * Time::UnscaledDelta()));
}

}  // namespace grumm
