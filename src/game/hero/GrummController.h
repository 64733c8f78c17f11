#pragma once

#include "game/hero/JumpType.h"
#include "game/hero/QWEndlessRunnerBase.h"

#include <deque>

namespace engine {
class AnimationPlayer;
class AnimationState;
class Material;
class ParticleSystem;
}  // namespace engine

namespace grumm {

class AnimationManager;
class CharacterHandler;
class ColliderMeta;
class Context;
class DizzyStars;
class MetricStatFloat;
class PickupBase;
class TrolleyGame;
struct PrizeInstance;

// The hero. While the game is in Endless or Boss he reads the swipes, drives along +Z and finds his height in each
// frame, and late in the frame sweeps a capsule ahead to judge what he meets. Each section below has its body in the
// GrummController...cpp of that name.
class GrummController : public QWEndlessRunnerBase<GrummController> {
    TYPE(GrummController, QWEndlessRunnerBase<GrummController>);

public:
    ENUM(eState, Stopped, Running, Boss, Respawn, Damaged, Animation);
    ENUM(eAction, None, Jumnp, Land, DoubleJump, Duck, Slam, LaneChange, Glance, Death, Revive, Scream,
         LaneChangeComplete);
    using eAnimationPrefix = grumm::eAnimationPrefix;
    ENUM(eBoostState, None, StartBoost, RocketBoost);
    enum class eFlyingState { None, TakeOff, Flying, Landing };

    using ActionCallback = Event<eAction>;
    using Prize = std::shared_ptr<PrizeInstance>;

    struct Approach {
        float distance = 0;
        float time = 0;
    };
    struct Stretch {
        float start = 0;  // an unscaled run distance
        float length = 0;
    };
    struct JumpPath {
        std::vector<Vec3> positions;  // from the take-off
        float maxY = 0;
    };

    GrummController();
    ~GrummController() override;

    // States and placing.
    eState GrummState() const { return m_State; }
    // False when he is in that state already, unless forced.
    bool SetState(eState state, bool force = false);
    // The game is in a run, and he is neither stopped nor crashed.
    bool GameRunning() const;
    bool MaySwitchLane() const { return m_State == eState::Running || m_State == eState::Boss; }
    void NewGame();
    void StartRunning(bool fromBoss);
    void RunEnd() { SetState(eState::Stopped); }
    void SetPositionAndOrientation(Vec3 position, bool resetGrumm);
    void SetInitialPositionAndRotation(Vec3 position, Quat rotation);
    // The point just ahead of him in his lane. To the track, this is where he is.
    Vec3 GetGrummCollisionFront() const;
    Vec3 FloorPosition() const { return m_FloorPosition; }
    // The point that the camera follows.
    Vec3 CameraHeight() const { return m_InterpolatedLanePosition + kUp * m_CameraHeight; }
    const Ref<Transform>& StandCollisionPoint() const { return m_CC_StandTransform; }
    // Real seconds of slow motion left.
    float SlowDownTime() const { return m_SlowDownTime; }
    void SetSlowDownTime(float seconds);

    // Driving. The start boost multiplies the run distance; the unscaled one is metres of track.
    float DistanceUnscaled() const { return m_DistanceUnscaled; }
    float DistanceScale() const;
    float OverrideVelocty() const { return m_StartBoost_TargetVelocity; }
    void ResetDistance() { m_DistanceUnscaled = m_Distance = m_OldDistance = 0; }
    // The metres that a start boost of that many seconds would cover from now.
    float CalculateStartBoostDistances(float totalStartBoostTime) const;
    // Where a flight that begins now has its coins.
    Stretch CalculateSkyCoinDistances(float skyCoinTotalTime, float bufferStartTime) const;
    // The acceleration is positive also for slowing down; a negative one throws.
    static Approach CalculateDistanceToTargetVelocity(float startVelocity, float targetVelocity, float acceleration,
                                                      float timestep);

    // Controls. Those with a result say whether he obeyed.
    bool SetJumping();
    bool SetDucking();
    void SetSlamming();
    bool GetDuckingState() const { return m_DuckingState; }
    float DuckTimeLeft() const { return m_DuckingState ? m_DuckingTimer : 0; }
    void SetDuckingState(bool ducking) { m_DuckingState = ducking; }
    // The seconds that the present lane change takes, and how far it has come in time and in space, from 0 to 1.
    float SwitchLaneSpeed() const;
    float LaneSwitchingProgress() const { return 1 - m_LaneSwitchingProgress / SwitchLaneSpeed(); }
    float LaneSwitchingProgressCurve() const;
    void DoAction(eAction action);
    // The hint of the tutorial step that the action does is taken down: it asks for nothing more.
    void PassTutorialHint(eAction action);

    // Motion.
    // Upwards, in a jump or a fall.
    float VerticalSpeed() const { return m_JumpVelocity - m_GravityScale * (m_SlammingState ? 2 : 1); }
    float m_JumpCurveSampleTimestep() const { return 1 / m_JumpCurveSampleFPS; }
    JumpPath CalculateApproxLocalJumpPositions(float timeStep, float forwardsVelocity, eJumpType jumpType,
                                               bool calcExactFloorIntersect) const;
    // Whole metres flown in this run.
    int AirTime() const { return TruncateToInt(m_AirTime); }

    // Collisions.
    void HandleColliderEnter(const Ref<Collider>& collider) override;
    const Ref<Collider>& DamageCollider() const { return m_DamageCollider; }

    // Views. In a tunnel or a duck view, a camera that is asked for waits until the view ends.
    void SetCameraState(std::string_view name, bool doTransition);
    void SetCameraState(std::string_view name, float seconds);
    void ResetCamera();
    void SetTunnelView(bool state, bool transition);
    void SetDuckView(bool state);
    void EndBasher();

    // Damage. A stumble makes him blink for a while and then leaves him vulnerable: another is then a crash.
    void StartGrummRecovery();
    void ResetGrummRecovery();
    void CancelGrummRecorvery();
    bool IsVulnerable() const { return m_VulnerableTime > 0; }
    void EndGame();
    void DeathCutscene();
    void SaveMeResumeGame();
    void SaveMeBossResumeGame();

    // Respawn.
    void TriggerRespawn(const Ref<Collider>& zone);
    void ClearRespawnPoint();
    bool HasRespawnPoint() const;
    // Puts him back at the last respawn zone that he passed.
    void ResetToSpawnPoint();
    Vec3 GetNextRespawnPoint() const;

    // Guises. Animations go by their names without the prefix.
    eAnimationPrefix AnimationPrefix() const { return m_AnimationPrefix; }
    void SetAnimationPrefix(eAnimationPrefix prefix);
    static constexpr eAnimationPrefix GameAnimationPrefix() { return eAnimationPrefix::Trolley; }
    static constexpr eAnimationPrefix BossAnimationPrefix() { return eAnimationPrefix::OnFoot; }
    std::string AnimationName(std::string_view name) const { return Prefixed(name); }
    void PlayAnimation(std::string_view name);
    // Without `useIn` it cross-fades to the group's main clip.
    void PlayAnimationInstant(std::string_view name, bool useIn = true);
    void PlayAnimationQueued(std::string_view name);
    void StopAnimation();
    bool IsAnimationOfTypePlaying(std::string_view name) const;
    bool IsAnimationPlaying(std::string_view name) const;
    Ref<AnimationState> GetAnimationState(std::string_view name) const;
    float AnimationTime(std::string_view name) const;
    void MovementAudioChange(const AudioPoolClip& clip);
    void MovementAudioStop();
    // The context's second theme; empty when it has none.
    static std::string GetCutsceneTheme(const Context& themeContext);

    // Boosts.
    eBoostState BoostState() const { return m_BoostState; }
    void SetBoostState(eBoostState state);
    void SpeedParticles(bool on);
    void ZuzezAzidovState(bool state, bool large);

    // Boss.
    void StartBoss() { SetPositionAndOrientation(kZero, true); }
    void BeginBoss(float startVelocity, float targetVelocity);
    void EndBoss(Vec3 position) { SetPositionAndOrientation(position, true); }
    void BossPickups(bool pause);
    void MorwenChase(bool active);
    void MorwenChase_FirstSpell() { PlayThenCycle("LookBack"); }
    // Her spells strike and clear it; he shows nothing of it.
    void ShockState(bool) {}

    // Score.
    int CurrentScoreMultiplier() const;
    void IncrementSessionScoreMultiplier(int increment) { m_sessionScoreBoost += increment; }
    void ResetSessionScoreMultipler() { m_sessionScoreBoost = 0; }
    bool SessionScoreBoostActive() const { return m_sessionScoreBoost > 0; }
    void AddMysteryBoxCollected(Prize prize) { m_MysteryBoxesCollected.push_back(std::move(prize)); }
    // The oldest; null when none is left.
    Prize PopFrontMysteryBoxPrize();
    int MysteryBoxesCollectedCount() const { return int(m_MysteryBoxesCollected.size()); }
    int GiftBoxesCollected() const { return m_GiftBoxesCollected; }
    void SetGiftBoxesCollected(int count) { m_GiftBoxesCollected = count; }
    void StartMetrics();
    void ResultMetrics();

    // Gizmos: a jump from where he is, a post at a run distance, and a ball at the next respawn point.
    void DrawJumpCurveGizmo(float forwardVelocity, eJumpType jumpType, float timeStep) const;
    void CreateDebugCubeAtDistance(float distance, bool unscaledDistances) const;
    void Respawn() const;

    ActionCallback m_ActionCallback;

    Ref<Transform> m_GrummTransformRoot;       // in his lane, at its height
    Ref<Transform> m_GrummTransform;           // below that: where he is
    Ref<Transform> m_GrummAnimationTransform;  // below that: swings in a lane change
    Ref<Transform> m_GrummRigTransformRoot;
    Ref<Transform> m_CharacterAnchor;  // where the model hangs
    Ref<Transform> m_FloorTransform;
    Ref<AnimationManager> m_GrummAnimationManager;
    Ref<CharacterHandler> m_CharacterHandler;  // empty until the model is loaded
    Ref<TrolleyGame> m_Trolley;
    Ref<SceneObject> m_CutsceneMysteryBox;
    Curve m_CoinJumpCameraArc;
    float m_CoinJumpHeight = 22;
    float m_SkyCoins_Height = 16;  // of every flight
    float m_RocketBoostSpeed = 30;
    float m_BoostStartBaseVelocity = 30;
    int m_maxScoreMultiplier = 30;

private:
    // States and placing.
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void EndState();
    void BeginState(eState previous);
    void BeginStopped();
    void BeginRunning();
    void UpdateSlowMotion();
    void UpdatePositions();
    void PlaceLanes(Vec3 position);

    // Driving.
    void UpdateDriving();
    void UpdateVelocity();
    void UpdateStartBoostVelocity();
    void Advance(float travel);
    void AddDistance(float metres);

    // Controls.
    void UpdateControllerInput() override;
    bool ControlsJump() override { return SetJumping(); }
    bool ControlsDuck() override;
    bool SetSwipeJumping();
    void DuckingState(bool ducking);
    void UpdateDucking();
    void DuckingLeway();
    void LeanControl(float tilt);
    float Tilt(float currentTilt, float tiltFactor);
    void AudioActionCallback(eAction action);
    void PlayCrashSound();

    // Lanes.
    void ControlsLaneChange() override;
    void StartLaneChange(int direction);
    void AnimateLaneChange();
    void ContinueLaneChange();
    void InterpolateLaneChange();
    void CompleteLaneSwitch();
    void ClearLaneChange();
    std::optional<RaycastHit> LaneChangeCollision(bool fullLane) const;
    void BumpInto(const RaycastHit& hit);
    void TakeSideSwipe(std::string_view animation);
    void LaneKnockerTrigger(const Ref<Collider>& knocker);
    void ForceEarlyLaneSwitch(int direction, const Ref<Collider>& knocker);

    // Motion.
    void UpdateMotion();
    void UpdateHeight();
    void Fly();
    void FollowCoinJumpArc();
    void JumpAndFall();
    void UpdateFooting();
    // The highest thing at his feet that will carry him; null when there is none.
    const RaycastHit* CastForFloor();
    void StandOnFloor(const RaycastHit* floor);
    void Land();
    void StayInAir();
    void PitchTowards(float degrees);
    void UpdatePitch();
    void UpdateCameraHeight();
    float SkyCoinJumpTimeScale() const { return m_SkyCoinsJumpArc.EndTime() / m_SkyCoinsJumpDuration; }
    std::vector<Vec3> SampleStandardJump(float timeStep, float velocity, bool endOnFloor) const;
    std::vector<Vec3> SampleCoinJump(float timeStep, float velocity) const;

    // Collisions.
    void UpdateCollisionObsticle();
    void HandleColliderExit(const Ref<Collider>& collider) override;
    void MeetSolid(const Ref<Collider>& collider);
    void GlanceOff();
    void TriggeObstacle(const Ref<Collider>& collider);
    void ObstacleHit(std::string_view tag, const Ref<Collider>& collider);
    void HitWithHelmet(std::string_view tag, const Ref<Collider>& collider);
    // Whether it is a crash.
    bool HitUnprotected(std::string_view tag, const Ref<Collider>& collider);
    bool ObstacleNoKill_Trigger(const Ref<Collider>& collider);
    void Break(const Ref<Collider>& collider);
    void Crash(std::string_view tag, const Ref<Collider>& collider);
    void ReportDeath(std::string_view tag) const;
    void RunOnThroughWhatWasHit();
    void ForgetWhatWasHitOncePast();

    // Triggers.
    void TriggeEffect(const Ref<Collider>& trigger);
    void CountJumpOver(std::string_view name);
    void CountDuckUnder();
    // `at` is where its trigger lies along the track.
    void ShowTutorialStep(std::string name, float at);
    // After a bump in the tutorial: he goes back to his respawn point, and the hint of the step he comes back to shows.
    void RestartTutorialStep();
    void CompleteTutorial();
    void PassGate(const Ref<Collider>& gate);

    // Views.
    bool IsInView() const { return MaySwitchLane() && (m_TunnelView || m_DuckView); }
    void EnterView(std::string_view camera);
    void ExitView();
    void RestoreRoof();
    static void ShakeCamera(float intensity);

    // Damage.
    void UpdateRecovery();
    void UpdateVulnerability();
    void EndGrummRecovery();
    void SetGlow(bool white);
    void ResetFace();
    void BeginDamaged(eState previous);
    void Death();
    void EndEffects();
    void PickupCallback_Invincibility(bool on);
    void PickupFlash_Invincibility(bool on);
    void PutOnHelmet();
    void TakeOffHelmet();
    void SaucepanOut_Invoke();

    // Respawn.
    void SetToRespawnPoint();
    void BeginRespawn();
    void UpdateRespawnTakeOff();
    void UpdateRespawnFlight();
    void EndRespawn();

    // Guises.
    const std::string& Prefixed(std::string_view name) const;
    void PlayThenCycle(std::string_view name);
    void PlayInstantThenCycle(std::string_view name);
    void UpdateMovementAudio();
    void TeleportStartInvoke();
    void TeleportEndtInvoke() { SetGlow(false); }
    void FadeDelayBlack();

    // Boosts.
    bool IsBoosting() const { return m_BoostState != eBoostState::None; }
    void BeginFlight();
    void EndFlight();
    void PausePickupsForBoost();
    void PickupCallback_BoostStart(bool on);
    void PickupCallback_Zuzezazidov(bool on);
    void PickupCallback_CoinJump(bool on);
    void StartSkyCoinsParticles(bool on);

    // Boss.
    void BeginBossState();
    void EndBossState();

    // Score.
    void UpdateDistanceScore();
    void ShowScoreMultiplier() const;
    void PickupCallback_ScoreMultiplier(bool on);
    void PickupCallback_CoinMultiplier(bool on);
    void PickupCollect_Gem();
    void PickupCollect_MysteryBox();
    void PickupCollect_GiftDice() { ++m_GiftBoxesCollected; }
    void PickupCollect_LetterPickup();
    void PickupCollect_CraftingMineral(const Ref<PickupBase>& pickup);

    // The rig.
    Ref<Transform> m_GrummCollisionTransform;  // its parent is at the world's origin
    Ref<Transform> m_GrummTransformTeleport;
    Ref<Transform> m_TiltPivot;
    Ref<Transform> m_TiltOffset;
    Ref<Transform> m_CC_RootTransform;  // the centres of his capsule's lower cap, and of its upper cap
    Ref<Transform> m_CC_StandTransform;
    Ref<Transform> m_CC_DuckTransform;
    float m_CC_Radius = 0.28f;
    Ref<DizzyStars> m_DizzyStars;
    Ref<ParticleSystem> m_SlamEffect;
    Ref<ParticleSystem> m_SkyCoinsEmitter;
    Ref<ParticleSystem> m_SpeedEmitter;
    Ref<SceneObject> m_EffectsRoot;
    Ref<SceneObject> m_Reverb;
    Ref<SceneObject> m_BobShadow;
    Ref<SceneObject> m_Saucepan;  // the helmet of invincibility
    Ref<AnimationPlayer> m_SaucepanAnimation;
    Ref<Material> m_SaucepanMaterial;
    std::string m_CameraFollow = "Follow";

    AudioPoolClip m_AudioLaneBounce;
    AudioPoolClip m_AudioGamOver_Obstacle;
    AudioPoolClip m_AudioGamOver_Vehicle;
    AudioPoolClip m_AudioGamOver_Caught;
    AudioPoolClip m_AudioRevive;
    AudioPoolRandomClip m_AudioSaucepanHit;

    // Tuning, in metres and seconds.
    float m_BossReturnVelocity = 7;
    float m_AccelerationBoost = 10;
    float m_DecelerationBoost = 16;
    float m_BoostStartVelocity = 10;
    float m_BoostStartPeakVelocity = 60;
    float m_BoostStartAcceleration = 60;
    float m_BoostStartDeceleration = 8;
    float m_BoostStartDistanceMultiplier = 4;
    float m_DebugVelocityOverride = -1;  // pins the velocity unless negative
    int m_DistanceScoreMultiplier = 1;
    Curve m_SlowCurve;
    float m_TutorialSlowDownTime = 0;  // how long each hint of the tutorial slows the game, to give time to act
    std::string m_TutorialStep;        // the hint of the tutorial last shown
    float m_TutorialStepAt = 0;        // where that hint's trigger lies along the track
    float m_TutorialStepAfter = std::numeric_limits<float>::lowest();  // where the step before it began

    // A jump's upward speed starts at the force less the gravity scale (m_Mass times m_Gravity, 32.9), and the force
    // falls by the gravity scale times m_Drag each second. On flat ground, at 60 frames a second, 46 gives a jump 3.0 m
    // high and 0.88 s long, which covers 15 m at the least speed (16 m/s) and 28 m at the greatest (30 m/s). The
    // double jump's 50, with its hang time, gives 5.1 m and 1.33 s: 22 m and 41 m. ControlSettings's
    // m_SwipeJumpForce, 30, is less than the gravity scale, so a lane change lifts him not at all. HandlingTest keeps
    // these figures.
    float m_JumpForce = 46;
    float m_DoubleJumpForce = 50;
    float m_Drag = 0.9f;
    float m_DoubleJumpHangTime = 0.15f;  // he holds still at the top of a double jump
    float m_JumpGraceTime = 0.15f;       // how long after running off an edge he can still jump
    float m_JumpCurveSampleFPS = 30;
    float m_CameraPushHeight = 3.2f;
    float m_TunnleHeight = 4;
    float m_DuckingTime = 0.42f;
    float m_DuckingTimeLeway = 0.2f;
    float m_DuckingTimeLewayAddition = 0.1f;

    float m_BoostIntroTime = 1;
    float m_SkyCoinsJumpDuration = 2;
    float m_SkyCoinsJumpHeight = 2;
    Curve m_SkyCoins_Curve;
    Curve m_SkyCoins_CameraCurve;
    Curve m_SkyCoinsJumpArc;
    Curve m_CoinJumpArc;

    float m_TiltHysteresis = 0.2f;
    float m_TiltThreshold = 0.15f;
    float m_TiltFactor = 2.5f;
    float m_TiltMax = 1.25f;
    float m_TiltSpeed = 5;
    Curve m_TiltCurve;

    float m_SideSwipeVulnerableTime = 4;
    float m_CollisionInvincibleTime = 2;
    float m_CollisionVulnerableTime = 6;
    float m_InvincibleFlashInterval = 0.1f;
    float m_RecoverySpeedFactor = 0.25f;
    float m_RespawnTakeOffTime = 0.15f;
    float m_RespawnMinimumDistance = 10;
    // These three take the share of the time that is left.
    Curve m_RwspawnTakeOffCurve;
    Curve m_RwspawnDistanceCurve;
    Curve m_RwspawnHeightCurve;

    // What he is doing.
    eState m_State = eState::Stopped;
    eAnimationPrefix m_AnimationPrefix = eAnimationPrefix::OnFoot;
    mutable std::string m_PrefixedName;  // kept for its memory
    Ref<AudioSource> m_MovementAudio;
    AudioPoolClip m_MovementAudioPoolClip;
    float m_SlowDownTime = 0;
    float m_SlowDownDelta = 0;
    bool m_MorwenChaseActive = false;

    bool m_CancelLaneChange = false;  // it runs backwards
    bool m_IsChangingLanesLeft = false;
    std::optional<Vec3> m_LanePositionOverride;  // where a change began, if not in a lane
    Quat m_GrummLaneSwitchOrientation = kNoRotation;
    float m_DesiredTilt = 0;

    Vec3 m_GrummPos = kZero;  // from his lane
    Quat m_GrummRot = kNoRotation;
    float m_YPos = 0;          // his height a frame ago
    float m_JumpVelocity = 0;  // the upward push, which at rest equals the gravity scale
    float m_DoubleJumpTimer = 0;
    float m_JumpGraceTimer = 0;
    bool m_Decending = false;
    bool m_SlammingState = false;
    bool m_DuckingState = false;
    bool m_DuckingEnd = false;
    float m_DuckingTimer = 0;
    float m_AirTime = 0;

    float m_FloorOffset = 0;  // above the lane
    Vec3 m_FloorPosition = kZero;
    Vec3 m_OldCollisionTransform = kZero;  // at the last physics step
    float m_GrummRotDestinationOld = 0;
    float m_GrummRotDestinationNew = 0;
    float m_GrummRotDestinationTime = 0;
    std::vector<RaycastHit> m_RaycastHitList;  // of the floor
    std::vector<RaycastHit> m_ForwardHits;

    float m_CameraHeight = 0;
    bool m_CameraDrag = false;
    bool m_TunnelView = false;
    bool m_DuckView = false;
    std::string m_CameraName;  // to be begun when the view ends
    Ref<Transform> m_RoofTransform;

    eBoostState m_BoostState = eBoostState::None;
    float m_StartBoost_TargetVelocity = 0;
    float m_StartBoost_CurrentAcceleration = 0;
    float m_StartBoost_CurrentDecceleration = 0;
    float m_Boost_JumpTimer = 0;
    float m_Boost_StartHeight = 0;
    float m_Boost_StartCameraHeight = 0;
    bool m_SkyCoinJumpState = false;
    float m_SkyCoinJumpTimer = 0;
    bool m_CoinJumpState = false;
    float m_CoinJumpStartY = 0;

    float m_RecoveryTime = 0;
    float m_VulnerableTime = 0;
    float m_InvincibleFlashTimer = 0;
    bool m_Flash = false;
    bool m_InvincibilityHit = false;
    Ref<Collider> m_DamageCollider;
    Ref<ColliderMeta> m_DamageCollisionMeta;
    bool m_SaveMeRespawn = false;  // a revive has to fly him out
    // What he crashed into, when a revive runs on in place: it was judged then, and he passes through it. His sweep
    // is shorter at the slow speed of a revive, and may not reach it for a frame, which is no leaving it.
    Ref<Collider> m_RevivedAt;
    float m_RevivedAtEnd = 0;  // the world z of its far side

    Vec3 m_RespawnPoint{-1};
    float m_RespawnDistanceUnscaled = -1;
    float m_RespawnDistanceScaled = -1;
    eFlyingState m_RespawnFlyingState = eFlyingState::None;
    Vec3 m_NextRespawnStartPosition = kZero;
    Vec3 m_NextRespawnEndPosition = kZero;
    float m_NextRespawnTime = 0;
    float m_RespawnTransistionTime = 2;

    float m_DistanceUnscaled = 0;
    std::unique_ptr<MetricStatFloat> m_MetricDistance;
    bool m_scoreMultiplierPickupActive = false;
    int m_sessionScoreBoost = 0;
    std::deque<Prize> m_MysteryBoxesCollected;
    int m_GiftBoxesCollected = 0;
};

}  // namespace grumm
