#pragma once

#include "base/SingletonComponent.h"
#include "base/collections/ShuffleBag.h"
#include "bundles/YieldTimer.h"
#include "bundles/resman/Context.h"
#include "presentation/audio/AudioPoolClip.h"
#include "presentation/characters/CharacterHandler.h"
#include "track/builder/queue/TrackQueueItem.h"
#include "track/pieces/TrackCategories.h"

#include <map>

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

namespace kits {
class ProgressBar;
}

namespace grumm {

class AnimationManager;
class AssetToken;
class BossThemePackage;
class GrummController;
class BossTrackController;
class BossWalkerController;
class CharacterHandler;
class CoinStreamController;
class ITrackController;
class PooledAssetProvider;
class ReturnFireObject;

// One piece of the boss's track: its path and its layers, all themed.
struct TrackDef {
    RECORD(TrackDef);

    void Set(const Context& themeContext, TrackQueueItem& target) const;
    TrackQueueItemPtr CreateTrackQueueItem(const Context& themeContext) const;

    std::string trackTemplatePath;
    std::string laneitem;
    std::string baseMesh;
    std::string decoration;
};

// How hard one step of the battle is. Steps follow one another as battles are won.
struct BossDifficulty {
    RECORD(BossDifficulty);

    int m_MorwenLife = 3;              // hits that beat her
    float m_LaneWalker_LoopTime = 6;   // seconds between spawn cycles
    int m_LaneWalker_Count = 3;        // cycles in each lane-walker phase
    float m_LaneWalker_Speed = 1.3f;   // of the hero's target velocity
    float m_LaneWalker_Offset = 0.5f;  // seconds that each next line of a cycle waits
    int m_LaneWalker_Lines = 2;
    int m_TimesToPlay = 1;  // battles won at this step before the next applies
    // Lines by lane: bits 0 to 2 are the lanes; bit 3 fills all three, and the lane bits then choose walking.
    std::vector<int> m_LaneWalker_LaneSuffleBag;
};

// One of her spells: a bolt at a target point, her hand's glow, and the explosions on the ground.
struct MorwenSpell {
    RECORD(MorwenSpell);

    Ref<SceneObject> m_LightningBolt;
    Ref<SceneObject> m_HandSpell;
    std::vector<Ref<SceneObject>> m_Explosions;
    float m_SpellParticleDelay = 0.3f;
    bool m_Hit = false;  // she laughs after it
    bool m_Pulse = false;
    bool m_Shake = false;
    float m_Offset = 0;  // along z from the target point
};

// Morwen, the daily boss. Once the day's word is spelled she waits beyond a fork: an intro on her own track, then lane
// walkers and chases in turn until the rocks thrown back at her have used up her life, then a run past the rewards and
// an outro, after which the endless track comes back. She also shows herself beside the endless track. The battle moves
// on only through the cutscenes' calls and her own delayed calls, all by method name.
class Morwen : public SingletonComponent<Morwen> {
    TYPE(Morwen, SingletonComponent<Morwen>);

public:
    ENUM(eAttackState, Intro, LaneWalkersIntro, LaneWalkers, ChaseIntro, Chase, Rewards, Outro, Idle, Complete, Switch,
         RewardsIntro, ChaseGame, TrackSide);
    FLAGS(eTutorialTasks, BoulderTap1 = 1, BoulderTap2 = 2, Chase = 4, All = 255);
    ENUM(eTrackSideState, Wait, Appear, Laugh);
    ENUM(eWalker, Random, Walk, Roll);
    using OutroTrackPlaced = Callback<Vec3>;

    // Her battle is offered once today's word is complete.
    static bool IsUnlocked();
    // Builds her track and her own pools; one of the game's loading jobs. Her track's pools are filled in a run, once
    // her battle is unlocked, beside it.
    Routine Load(const BossThemePackage* lBossThemePackage, DecorationLevel lDecorationLevel, YieldTimerPtr lTimer,
                 ProgressReport lOnProgress);
    void StartBossBattle();
    void ExitBossBattle();
    void ResetTutorial();
    Event<Vec3> OnOutroTrackPlaced;

    // From the hero.
    void PlayerDamaged();
    void SaveMeBossResumeGame();
    void ChaseEnd();
    void MorwenGameChase(bool lActive);
    void MorwenGameChaseReset();
    void TrackSideMorwenEnd();
    void TrackSideMorwenStart(Vec3 lPosition);

    // From the cutscenes.
    void EndIntro_Callback();
    void EndSwitch_Callback();
    void EndOutro_Callback() { EndBossBattle(); }
    void IntroCameraBlend_Callback(float lTime);
    void OutroCameraBlend_Callback(float lTime);
    void LaneWalkersIntro_Invoke() { SetAttackState(eAttackState::LaneWalkers); }
    void ChaseIntro_Invoke() { SetAttackState(eAttackState::Chase); }

    ITrackController* TrackController() const;
    const Ref<BossTrackController>& BossTrack() const { return m_BossTrackController; }
    // The piece source of her track.
    TrackQueueItemPtr NextTrackPieceNeeded(BossTrackController& controller);

    eAttackState AttackState() const { return m_AttackState; }
    eAttackState TrackState() const { return m_TrackState; }
    int MorwenLife() const { return m_MorwenLife; }
    int NumReturned() const { return m_NumReturned; }
    int LaneWalkerLoopCount() const { return m_LaneWalkerLoopCount; }
    // Where the destructable walker of a lane is, while it can be tapped.
    const Ref<ReturnFireObject>& DestructableWalker(int lane) const { return m_DestructableWalkers.at(lane); }
    int ActiveWalkerCount() const { return int(m_ActiveWalkerTokens.size()); }
    int BossDifficultyIndex() const { return m_BossDifficultyIndex; }
    // Step by step: how many won battles lead to which step.
    int LoadBossDifficulty() const;
    void IncreaseBossDifficulty();

    Ref<Transform> m_Morwen;
    Ref<Transform> m_MorwenSub;
    Ref<AnimationManager> m_MorwenAnimationManager;

    bool debugSkipBoss = false;
    bool m_DebugAutoPlay = false;
    float m_DebugTimeToAttack = 1;

private:
    static GrummController& Hero();
    static constexpr std::string_view kTapTutorialPanel = "Tutorial_TapTarget";

    void OnCreated() override;
    void OnFirstFrame() override;
    // After the hero, the walkers and the rocks have moved this frame.
    void OnLateFrame() override;
    void UpdateTrackPools();

    // The attack states.
    void SetAttackState(eAttackState lNewState);
    void EndAttackState(eAttackState lNewState, eAttackState lOldState);
    void BeginAttackState(eAttackState lNewState, eAttackState lOldState);
    void BeginIntro();
    void BeginLaneWalkersIntro(eAttackState lOldState);
    void BeginLaneWalkers();
    void BeginChaseIntro(eAttackState lOldState);
    void BeginRewards();
    void BeginOutro();
    void BeginComplete();
    void SetNextAttackState_Invoke();
    void NextState_Invoke() { SetAttackState(m_NextState); }
    void FinishBossBattle_Invoke();
    void EndBossBattle();
    void CancelAllCalls();
    void LogBossEvent(std::string_view key, std::string_view difficultyKey) const;

    // Her track.
    void SetTrackState(eAttackState lNewState, bool lUpdateActiveTracksImmediately);
    Vec3 OutroPosition() const;

    // Her looks.
    void ResetMorwen(bool lSkyCamera);
    void ResetMorwen_Invoke() { ResetMorwen(false); }
    void ResetTrail();
    void TrailRest_Invoke();
    void InitMorwen();
    void MorwenEnd();
    void TintMorwen(Color lColor);
    void Play(std::string_view clip, bool instant = true);
    void Queue(std::string_view clip);
    void ShakeCamera() const;
    void SetVisible(const Ref<SceneObject>& object, bool visible) const;

    // The lane walkers.
    void DoLaneWalkerSpawn_Invoke();
    void StartSpawnCycles(float delay);
    void UpdateLaneWalkerSpawns();
    void SpawnWalkerInLane_Invoke(int lLane, bool lDestructable, int lWalkerMode);
    Ref<BossWalkerController> Spawn(int lLane, float lSpeed, const std::string& lPath);
    Ref<BossWalkerController> SpawnWalker(Vec3 lPosition, float lSpeed, const std::string& lPath);
    void OnSplineWalkerFinished(BossWalkerController& lWalker);
    void ReturnWalker(BossWalkerController& lWalker);
    void ReturnAllLaneWalkers();
    void HideAllTargetUI();
    void SetTargetVisible(int lane, bool visible) const;
    void SetTutorialMarkerVisible(int lane, bool visible) const;
    bool IsTutorialMarkerVisible(int lane) const;
    void UpdateLaneWalkers();
    // The input's tap, which became active this frame, and where it went down.
    static bool WasTapped();
    static Vec2 GetTapPosition();
    void PlaceOverWalker(int lane, const ReturnFireObject& walker) const;
    void ReturnFireHit(ReturnFireObject* lSource);
    void ReturnFireHitFinished(ReturnFireObject* lSource);
    void LaneWalkerEndSpell_Invoke();
    void LaneWalkerEndSpellPsrticle_Invoke();
    void LaneWalkerEndAnimation_Invoke() { SetNextAttackState_Invoke(); }
    void RecordTapTask();
    const BossDifficulty& Difficulty() const { return m_CurrentBossDifficulty; }

    // The chase.
    void UpdateChase();
    void Attack_Invoke();
    void CastSpell_Invoke();
    void CastSpellParticle_Invoke();
    void Laugh_Invoke();
    void PlayExplosion();
    void CancelChaseSpell();
    MorwenSpell* CurrentSpell();

    // Beside the endless track.
    void UpdateTrackSide();

    void Debug_Menu() {}
    // For an authored event: says that the battle has nothing of its own for the hero's death report.
    void AddDeathMetrics(Ref<Object> metrics);

    // Her rig.
    Ref<Transform> m_MorwenBroom;
    Curve m_MorwenDistanceCurve;
    Curve m_MorwenBob;
    std::vector<Ref<Transform>> m_Positions;
    std::vector<MorwenSpell> m_Spells;
    Ref<Collider> m_Collider;
    float m_SpellDelay = 0.5f;
    Ref<Transform> m_LeftHand;
    Ref<Transform> m_RightHand;
    Ref<Transform> m_SkyCameraRoot;
    Ref<SceneObject> m_LaneWalkerRoot;
    Ref<SceneObject> m_VortexTransform;
    Ref<TrailRenderer> m_Trail;
    float m_TrailTime = 0.75f;

    // Her track.
    Ref<SceneObject> m_BossTrackControllerTemplate;
    Vec3 m_BossTrackStartPosition{0};
    TrackDef m_RepeatingTrack;
    std::vector<TrackDef> m_IntroTracks;
    std::vector<TrackDef> m_ChaseLaneItems;
    TrackDef m_ChaseTutorialLaneItem;
    std::vector<TrackDef> m_RewardTracks;
    std::vector<TrackDef> m_ExitTracks;

    AudioPoolRandomClip m_AudioLaugh;
    AudioPoolRandomClip m_AudioCast;
    AudioPoolRandomClip m_AudioDefeat;
    AudioPoolRandomClip m_AudioScream;
    AudioPoolRandomClip m_AudioRockHit;
    AudioPoolRandomClip m_AudioMorwenHit;
    AudioPoolRandomClip m_AudioSkySpell;
    AudioPoolRandomClip m_AudioFloorExplosion;
    AudioPoolRandomClip m_AudioVortex;
    AudioPoolRandomClip m_AudioBoulderTap;
    float m_AudioTime_LaughIntro = 0.5f;
    float m_AudioTime_LaughCast = 1;
    float m_AudioTime_Cast = 0.2f;

    // The lane walkers.
    float m_SpawnDistance = 20;  // behind the hero
    float m_WalkerMaxDistance = 60;
    std::string m_WalkerDestructable;
    std::string m_WalkerIndestructable;
    bool m_SpawnLaneWalkers = true;
    float m_StartLaneOffset = 0;
    Ref<Transform> m_HitPosition;
    Curve m_ReturnServeCurve;
    Ref<CoinStreamController> m_CoinStreamController;
    int m_CoinStreamRewardCount = 5;
    float m_CoinStreamSpawnRadius = 1;
    float m_CoinStreamSpawnVelocity = 5;
    float m_CoinStreamInterval = 0.1f;
    std::string m_CoinAssetPath;

    std::vector<eAttackState> m_Sequence{eAttackState::LaneWalkersIntro, eAttackState::ChaseIntro};
    std::vector<BossDifficulty> m_BossDifficulty;
    Ref<ProgressBar> m_MorwenLifeUI;
    std::vector<Ref<SceneObject>> m_TutorialUI;  // one marker a lane
    std::vector<Ref<SceneObject>> m_TargetUI;    // one target a lane: "ManagedSprite Target1" to 3
    float m_GrummVelocity = 16;
    float m_StartVelocity = 7;
    float m_OutroOffset = 50;
    Ref<CharacterHandler> m_MorwenHandler;
    TwitchInfo m_TwitchInfo;
    float m_Distance_Appear = 40;
    Ref<SceneObject> m_TrackSideVortexTransform;

    // A battle.
    const BossThemePackage* m_ThemePackage = nullptr;
    Ref<PooledAssetProvider> m_themedAssetPools;
    Ref<BossTrackController> m_BossTrackController;
    eAttackState m_AttackState = eAttackState::LaneWalkers;
    eAttackState m_NextState = eAttackState::LaneWalkers;
    eAttackState m_TrackState = eAttackState::LaneWalkers;
    int m_CurrentAttackIndex = 0;
    bool m_PlacedOutroTrack = false;
    eTutorialTasks m_TutorialsComplete{};
    BossDifficulty m_CurrentBossDifficulty;
    int m_BossDifficultyIndex = 0;
    int m_MorwenLife = 0;
    bool m_BossFollowCutscene = false;

    std::optional<ShuffleBag<int>> m_LaneSpawnBag;  // a new one for each battle
    static constexpr int kLanes = 3;
    std::array<Ref<ReturnFireObject>, kLanes> m_DestructableWalkers;
    std::map<BossWalkerController*, std::shared_ptr<AssetToken>> m_ActiveWalkerTokens;
    int m_NumReturned = 0;
    int m_LaneWalkerLoopCount = 0;
    bool m_DoChase = false;
    ShuffleBag<int> m_ChaseIndexBag;
    bool m_MorwenActive = false;
    bool m_SpellActive = false;
    float m_MorwenDistance = 2;
    float m_MorwenTimer = 0;
    float m_Distance = 0;
    float m_ChaseDistanceTime = 1;
    int m_SpellIndex = 0;
    int m_SpellPositionIndex = 0;
    Ref<Transform> m_HandPos;
    bool m_RightHandCast = true;
    bool m_FirstSpell = false;
    eTrackSideState m_TrackSideState = eTrackSideState::Wait;
};

}  // namespace grumm
