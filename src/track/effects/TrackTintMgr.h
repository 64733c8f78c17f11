#pragma once

#include "base/SingletonComponent.h"

namespace engine {
class Material;
}

namespace grumm {

// The colour that a zone casts on the characters and the track. It fades with the hero's travel, not with time.
class TrackTintMgr : public SingletonComponent<TrackTintMgr> {
    TYPE(TrackTintMgr, SingletonComponent<TrackTintMgr>);

public:
    using TintChanged = Event<Color>;

    Color CurrentTint() const { return m_CurrentTint; }
    // Over that many metres; at once for 0.
    void SetColor(Color lNewColor, float lTrackDistance);

    TintChanged OnTintChanged;

private:
    void OnCreated() override;
    void OnFrame() override { Refresh(false); }
    void Refresh(bool force);

    Color m_CurrentTint = Color::White();
    Color m_StartTint = Color::White();
    Color m_TargetTint = Color::White();
    float m_StartTrackDistance = 0;
    float m_TransitionLength = 0;
    // A preview for whoever tunes the colours from the console: while set, the edit tint is shown instead. A new
    // manager always starts without it.
    bool m_EditMode = false;
    Color m_EditTint = Color::White();
};

// Keeps the main colour of some materials at the tint.
class TrackTintMaterialUpdater : public Component {
    TYPE(TrackTintMaterialUpdater, Component);

    void OnActivated() override { Register(); }
    void OnFirstFrame() override { Register(); }
    void OnDeactivated() override;
    void Register();
    void ApplyTint(Color tint);

    std::vector<Ref<Material>> m_Materials;
    bool m_IsRegistered = false;
};

}  // namespace grumm
