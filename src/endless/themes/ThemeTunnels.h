#pragma once

#include "Prelude.h"
#include "track/effects/TrackTriggers.h"

// The two things on a fork that speak with the ThemeSelectState.
namespace grumm {

// Tells which way the hero took. The name of its object ends with the tunnel's number, 0 to 8, or with "Boss".
class ThemeSelectTrigger : public TrackTriggerBase {
    TYPE(ThemeSelectTrigger, TrackTriggerBase);

public:
    static Event<int>& OnThemeSelected();
    static Event<>& OnBossSelected();

private:
    void OnTriggerEnter();
};

// While it is shown, the entrance of the theme to which its tunnel leads stands in its place.
class ThemeTunnelPlaceholder : public Component {
    TYPE(ThemeTunnelPlaceholder, Component);

public:
    using EntranceSource = std::function<Ref<SceneObject>(int tunnelId)>;

    // Gives the template of a tunnel's entrance. While it is empty, placeholders show nothing.
    static EntranceSource& GetTunnelEntranceModelTemplateFunc();

    int TunnelId() const { return _tunnelId; }
    void SetTunnelId(int id) { _tunnelId = id; }

private:
    void OnActivated() override;
    void OnDeactivated() override;

    int _tunnelId = 0;
    Ref<SceneObject> m_TunnelModel;
};

}  // namespace grumm
