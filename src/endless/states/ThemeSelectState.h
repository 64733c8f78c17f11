#pragma once

#include "Prelude.h"
#include "endless/states/EndlessStateBase.h"
#include "endless/themes/EndlessThemeDescriptor.h"
#include "track/builder/queue/QueueConstructor.h"

namespace grumm {

class ThemeSelectStateData : public Component {
    TYPE(ThemeSelectStateData, Component);

public:
    std::vector<Vec2> entryTrackOutputOffsets;  // where each tunnel joins the fork
    float maxBendXZ = 3;
    std::string entranceModelPath;  // themed
    // The fork of each mode.
    EndlessTrackCriteriaData entryTrackTransitionOnly;
    EndlessTrackCriteriaData entryTrackBoss;
    EndlessTrackCriteriaData entryTrackBossUnlocked;
};

// Lays a fork with tunnels to two other themes, and perhaps the boss's entrance, and waits for the hero to choose.
class ThemeSelectState : public EndlessStateBase {
    TYPE(ThemeSelectState, EndlessStateBase);

public:
    // BossUnlocked is the first fork of a day on which she can be fought.
    ENUM(Mode, None = -1, ThemeTransition, BossUnlocked, BossNormal);
    ENUM(eState, DequeueingTrack, TunnelSelect);

    struct TunnelData {
        EndlessThemeDescriptor themeDescriptor;
        Context themeContext;
    };
    using ThemeSelected = Callback<const EndlessThemeDescriptor&>;

    // The mode that a fork would have now.
    static Mode GetPendingMode();
    // Themes are offered in a shuffled order that lasts over all runs. Only the first call makes it.
    static void InitialiseGlobalThemeQueue(const EndlessThemePackage& package);
    // The current theme only when no other is available.
    static EndlessThemeDescriptor GetNextThemeFromGlobalQueue(const EndlessThemeDescriptor& currentTheme);
    // For developers: forgets the daily word's progress, and locks the boss.
    static void ResetLetterPickups();

    void Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack,
                    Ref<ThemeSelectStateData> data);
    void PushState(float transitionLength, const EndlessThemeDescriptor& startTheme, ThemeSelected onThemeSelected,
                   Mode forceMode);
    // 0 is the left tunnel, and 1 the right.
    const TunnelData& GetChosenTunnel(int tunnelId) const { return m_ChosenTunnelData.at(tunnelId); }
    void OnTunnelEntered(int tunnelId);
    void OnBossSelected() { m_BossStartPending = true; }

    void OnPush() override;
    void OnPop() override;
    void UpdateStateForeground() override;

private:
    bool EnqueueTracks() override;
    void AddTransitionEntryTracks();
    TunnelData GetTunnelDataForDescriptor(const EndlessThemeDescriptor& descriptor) const;
    Ref<SceneObject> GetTunnelEntranceModelTemplate(int tunnelId) const;
    void EnqueueTunnelBends(int tunnelId) const;
    void StartBoss();
    void SaveShownBossDay() const;

    Ref<ThemeSelectStateData> m_Data;
    float m_TransitionLength = -1;
    EndlessThemeDescriptor m_StartTheme;
    ThemeSelected m_ThemeSelectedAction;
    std::array<TunnelData, 2> m_ChosenTunnelData;
    Mode m_Mode = Mode::None;
    Mode m_ForceMode = Mode::None;
    eState m_State = eState::DequeueingTrack;
    bool m_BossStartPending = false;
};

}  // namespace grumm
