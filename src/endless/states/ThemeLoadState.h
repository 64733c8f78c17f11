#pragma once

#include "Prelude.h"
#include "endless/EndlessTrackNodeData.h"
#include "endless/states/EndlessStateBase.h"
#include "endless/themes/ChangeThemeOperation.h"
#include "track/builder/queue/QueueConstructor.h"

namespace grumm {

class ThemeLoadStateData : public Component {
    TYPE(ThemeLoadStateData, Component);

public:
    struct Tunnel {
        RECORD(Tunnel);

        EndlessTrackCriteriaData leadInTrack;  // the first piece, and those on which loading may cost frames
        EndlessTrackCriteriaData repeatTrack;
        EndlessTrackCriteriaData exitTrack;  // lies in the new theme
    };

    Tunnel tunnelTrackLeft;
    Tunnel tunnelTrackRight;
    // The seconds that loading may take in a frame: when nobody is playing, and beside the run.
    float fadedOutYieldTime = 1;
    float realTimeYieldTime = 0.004f;
    int maxResourcesUnloadPerFrame = 1;
    float loadTrackDistance = 100;
    float fadeDistance = 15;
};

// Carries the hero through a tunnel, which grows piece by piece for as long as the next theme takes to load. A run
// that is left meanwhile waits for the load.
class ThemeLoadState : public EndlessStateBase {
    TYPE(ThemeLoadState, EndlessStateBase);

public:
    ENUM(State, None = -1, WaitForPrevThemeFinish, FadeOut, Load, AddTunnelTracks);

    // So far into the tunnel, the previous theme is out of sight.
    static constexpr float kTrackVisibleDistanceBehind = 20;

    void Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack,
                    Ref<ThemeLoadStateData> data);
    void PushState(float transitionLength, bool useLeftTunnelTrack, const EndlessThemeDescriptor& unloadTheme,
                   const EndlessThemeDescriptor& loadTheme, Vec2 initialTrackOffset);
    State GetState() const { return m_State; }
    // For a load that is too heavy to run beside the game: fades to black under the theme's name, stops the hero in
    // the tunnel, and gives the load whole frames. The game's tunnels do without it.
    Routine FadeOutToLoad();
    // While it is, coming back to the game does not open the pause menu.
    bool IsPauseScreenBlocked() const { return m_IsPauseScreenBlocked; }

    void OnPush() override;
    void OnPop() override;
    void UpdateStateForeground() override;
    void DrawMiniOverview(Gui& gui) const override;

private:
    bool EnqueueTracks() override;
    void OnGameExitStarted(Callback<> onReadyForExit);
    void ChangeState();
    void WaitForPrevTheme();
    void ContinueLoad();
    void AddLeadInTrack();
    void BeginLoad();
    void OnJudderFinished() { m_RepeatTrackCriteria = &Tunnel().repeatTrack; }
    void AddTunnelTracks();
    void ParkHeroInTunnel();
    const ThemeLoadStateData::Tunnel& Tunnel() const;

    Ref<ThemeLoadStateData> m_Data;
    float m_TransitionLength = 0;
    bool m_UseLeftTunnelTrack = false;
    EndlessThemeDescriptor m_UnloadTheme;
    EndlessThemeDescriptor m_LoadTheme;
    Vec2 m_InitialTrackOffset{0};

    State m_State = State::None;
    State m_NextState = State::None;  // entered at the end of the update
    const EndlessTrackCriteriaData* m_RepeatTrackCriteria = nullptr;
    float m_RepeatTrackLengthAdded = 0;
    std::optional<ChangeThemeOperation> m_LoadOperation;
    YieldTimerPtr m_LoadYieldTimer;
    Callback<> m_FinishLoadAction;
    bool m_IsPauseScreenBlocked = false;
};

}  // namespace grumm
