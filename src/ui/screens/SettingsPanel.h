#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

struct SettingInfo;

// One row of the settings: a name, an icon, and either a switch with a sliding knob or a button with a tick.
class SettingsPanel : public Component {
    TYPE(SettingsPanel, Component);

public:
    // Shows the entry's name, icon and control. A click runs the entry's own call, and then `onChanged`.
    void Show(const SettingInfo& setting, const Callback<>& onChanged);
    void SetColours(Color main, Color control);
    void SetCaption(std::string_view id);
    void SetToggle(bool pActivated, bool pAnimate);

private:
    void OnFrame() override;
    void ShowIcon(const SettingInfo& setting);

    Ref<Label> m_NameLabel;
    Ref<Sprite> icon;
    Ref<Sprite> iconSnug;
    Ref<Sprite> mainBG;
    Ref<Sprite> buttonBG;
    Ref<Button> toggle;
    Ref<Button> button;
    Ref<ProgressBar> toggleSlider;
    Ref<Sprite> tick;
    Ref<Label> buttonText;
    float toggleSliderSpeed = 1;  // travels in a real second

    float _toggleTarget = 0;
};

}  // namespace grumm
