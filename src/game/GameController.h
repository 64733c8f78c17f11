#pragma once

#include "base/SingletonComponent.h"
#include "base/Validation.h"
#include "bundles/YieldTimer.h"
#include "engine/core/DateTime.h"
#include "game/GameLayers.h"
#include "track/pieces/TrackCategories.h"

namespace grumm {

namespace CloudSyncScreens {
class ISyncJob;
}

class AuthenticatedTessNetter;
class Context;
class EndlessThemeDescriptor;
class EndlessTrackController;
class EndlessTrackControllerData;
class GameThemePackage;
class GameThemePackageSet;
class ITrackController;
class IntroController;

// The game's one state machine. It loads the game, prepares the track for each run, and turns lost focus and the back
// key into what the present state calls for. Each section below has its body in the GameController...cpp of that name.
//
//     Null > Loading > MainMenu > Intro > Endless (<> Boss) > Result > ExitGame > MainMenu
class GameController : public SingletonComponent<GameController>, public IValidatable {
    TYPE(GameController, SingletonComponent<GameController>);

public:
    // A crash changes no state, so the game never enters Death by itself.
    ENUM(State, Null, Loading, CloudSyncing, MainMenu, Intro, Endless, Boss, Death, Result, ExitGame);
    ENUM(ERewardType, kRewardCoins, kRewardSuperMysteryBox);

    // With the old and the new state. A handler may change the state again.
    using StateChange = Event<State, State>;
    // It is given what to call, at once or later, when it is ready for the run to be left.
    using GameExitDelegate = Callback<Callback<>>;

    struct DailyBonusRewards {
        RECORD(DailyBonusRewards);

        int quantity = 0;
        ERewardType rewardType = ERewardType::kRewardCoins;
    };

    // The distances that last from one run to the next, in metres.
    struct Stats {
        void LoadStats();
        void SaveStats() const;

        int loaded = 0;
        float endlessDistanceSinceTutorial = 0;
        float distanceInTheme = 0;  // scaled; 0 on transition tracks
    };

    GameController();
    ~GameController() override;

    // States.
    State state() const { return m_GameState; }
    // Endless or Boss.
    bool IsInRun() const { return m_GameState == State::Endless || m_GameState == State::Boss; }
    // The present state is left and begun again only when forced.
    void SetState(State pState, bool pForceReapply = false);
    void MainMenu(bool pForceReapply = false) { SetState(State::MainMenu, pForceReapply); }
    void GameIntro() { SetState(State::Intro); }
    void StartEndless();
    void StartBoss();
    void Result() { SetState(State::Result); }
    // Throws unless the game is in MainMenu or Result.
    void StartCloudSync(std::shared_ptr<CloudSyncScreens::ISyncJob> job);
    void EndCloudSync();
    // In a later frame, once every exit handler is ready and time runs, it enters MainMenu and calls `onComplete`.
    void BeginExitGame(Callback<> onComplete);
    void RegisterGameExitDelegate(GameExitDelegate handler) { m_GameExitDelegates.push_back(std::move(handler)); }
    void DeRegisterGameExistDelegate(const GameExitDelegate& handler);
    void RunValidation() override;

    // Loading.
    Routine LoadAll();
    // Restores the saved theme, then loads its assets, the endless track and the boss.
    Routine LoadTrack(Ref<GameThemePackage> pGameThemePackageToLoad, YieldTimerPtr pTimer,
                      Callback<> pOnEndlessTrackReady, ProgressReport pOnProgressReport);
    GameThemePackage& GetActiveThemePackage() const;

    // Services.
    static Ref<AuthenticatedTessNetter> tessNetter();
    bool tutorialComplete() const { return m_TutorialComplete; }
    void SetTutorialComplete(bool complete);
    bool UserNotificationsEnabled();
    void SetUserNotificationsEnabled(bool enabled);
    void UpdateStoreData(bool lForceLocalCache);
    Routine UpdatePushNotificaitonRegistration(float waitTime);
    void SetOfflineIndicatorZone(bool displayable);

    // Pause.
    // For what takes the focus on purpose: losing it then freezes nothing, and regaining it shows no pause menu.
    void SkipPauseOnNextResume(bool skip) { m_SkipPauseOnNextResume = skip; }
    // Passes on a resume that came while an advert covered the game, once the advert has reported.
    void ReleaseHeldResume();
    // Where the back key goes. Every change of state clears it.
    static Callback<> BackButtonFN();
    static void SetBackButtonFN(Callback<> route);

    // Run.
    void RunEnd();
    void ResetTutorial();
    void ResetLaneItemsNextFixedUpdate() { resetLaneItemsPending = true; }
    void BeginBossExitTransition(Vec3 position);
    void EndBossExitTransition() { SetState(State::Endless); }

    // Track.
    // Finishes what the menu left of the pools, queues the starting tracks and puts the hero on them.
    Routine PrepareTrackForEndless(Callback<> OnComplete = {}, ProgressReport OnProgress = {});
    Routine CreateTrackObjectPools(EndlessThemeDescriptor descriptor);
    // Steps the menu's pool job to its end, with `YieldTime` seconds a frame.
    Routine FinishTrackInitialiser(float YieldTime, ProgressReport OnProgress = {});
    void SetTrackInitialised();
    void SetGrummToEndlessCurrentNode(float pZOffset);
    void DestroyIntroModel();

    // In this order around each change of state.
    StateChange OnWillExitState;
    StateChange OnDidExitState;
    StateChange OnWillBeginState;
    StateChange OnDidBeginState;
    Event<const Context&> OnRunWillStart;  // when Intro begins, with the theme of the track's current node
    Event<> OnRunWillEnd;
    Event<> OnRunWillReset;  // when MainMenu begins
    // True when the game goes to the background or loses the focus, false when it is back. Raised only on a change.
    Event<bool> PauseCallback;

    float gameStateAge = 0;  // unscaled seconds
    bool isLoading = false;
    bool isTrackIntitialised = false;
    float trackInitialiserProgress = 0;
    bool BackButtonEnabled = true;
    int BossPlayCounterThisRun = 0;
    int RunCount = 0;  // runs ended since the game last came back from the background
    Stats stats;
    Ref<ITrackController> ActiveTrackController;
    Ref<EndlessTrackController> endlessTrackController;  // empty until loading has made it

    std::vector<DailyBonusRewards> dailyRewards;  // by the day of the daily word's streak
    int dailyVideoGemRewards = 1;
    float endlessTrackOffsetZ = -40;
    DecorationLevel decorationLevel = DecorationLevel::Fantastic;

private:
    class OfflineIndicator;

    // States.
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void UpdateState();
    void EndState(State next);
    void EndIntro();
    void EndBoss(State next);
    void BeginState(State previous);
    void BeginCloudSyncing(State previous);
    void BeginMainMenu();
    void BeginIntro();
    void BeginEndless(State previous);
    void BeginBoss();
    void BeginExitHandshake();
    void OnExitHandlerReady() { --m_PendingGameExitDelegates; }
    void UpdateExitGame();
    void UpdateSleepTimeout() const;

    // Loading.
    void CompleteLoading();
    static void Report(const ProgressReport& onProgress, float progress);

    // Services.
    void SetUpConsole();
    void SwitchConsoleOff();
    void RecordFirstPlayedDate();
    void ReadTutorialComplete();
    void WatchConnection();
    void UpdateConnection();
    void StartLocalisation();
    void LoadLocalisationInvoke();
    void LogSocialPlay();

    // Pause.
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override { OnPause(!focused); }
    void ApplicationPauseCallback(bool paused);
    void Suspend();
    void Resume();
    bool ResumesToPauseMenu() const;
    void UpdateBackKey() const;

    // Run.
    void UpdateEndless();
    void AdvanceDistances(float travel);

    // Track.
    void BuildStartLine(const EndlessThemeDescriptor& descriptor);
    void UpdateTrackInitialiser();
    void OnPoolProgress(float progress);
    Routine FinishPools(ProgressReport OnProgress);
    Routine WarmUpPools(ProgressReport OnProgress);

    Ref<GameThemePackageSet> themePackageSet;
    int activeThemePackageId = 0;
    Ref<EndlessTrackControllerData> endlessTrackControllerData;
    Ref<IntroController> introController;
    Ref<SceneObject> introRoot;
    float yieldTime = 0.05f;  // seconds of loading a frame

    State m_GameState = State::Null;
    std::vector<GameExitDelegate> m_GameExitDelegates;
    int m_PendingGameExitDelegates = 0;
    Callback<> m_ExitGameCompleteAction;

    bool m_TutorialComplete = false;
    std::optional<bool> m_UserNotifications;
    std::unique_ptr<OfflineIndicator> OfflineIndicatorController;
    bool m_ConnectionUpTasksPending = false;
    double m_LastConnectionUpTasksRan = -86400;

    bool m_Paused = false;
    bool m_SkipPauseOnNextResume = false;
    bool m_ResumeHeldForAdvert = false;
    float m_OldTimeScale = -1;  // negative when none is saved
    DateTime m_SystemTime;

    bool resetLaneItemsPending = false;
    bool m_WasInTransition = false;  // the last track node seen under the hero

    Ref<SceneObject> introModel;
    Routine trackInitialiser;
    YieldTimerPtr trackYieldTimer;
};

}  // namespace grumm
