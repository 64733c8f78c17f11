/*
 * Lists the controller's tunable fields, some with the range they may take, and the methods that
 * can be reached by name. The values feed the movement, boost, ducking, tilt and recovery code,
 * and the method names serve delayed calls and pickup callbacks. Each range stands alone, so
 * relations between two fields are left to whoever sets them.
 */
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/hero/DizzyStars.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupBase.h"
#include "presentation/characters/TrolleyGame.h"

namespace grumm {

DESCRIBE(GrummController)
{
    // Metres and seconds: the ranges in which a run still plays.
    FIELD(m_Mass).Within(0.1f, 100);
    FIELD(m_Gravity).Within(0.1f, 100);
    FIELD(m_StartVelocity).Within(0, 60);
    // Nothing here ties the two limits together: a minimum of 50 with a maximum of 10 fits both
    // ranges.
    FIELD(m_MinVelocity).Within(0.5f, 60);
    FIELD(m_MaxVelocity).Within(0.5f, 60);
    FIELD(m_Acceleration).Within(0.01f, 100);
    FIELD(m_Deceleration).Within(0.01f, 100);
    FIELD(m_ControlSettings);
    FIELD(m_DebugTopSpeed);
    FIELD(m_DebugAdvance);

    FIELD(m_GrummTransformRoot);
    FIELD(m_GrummTransform);
    FIELD(m_CharacterAnchor);
    FIELD(m_FloorTransform);
    // May be empty as far as ZuzezAzidovState and EndGame go, since both test it first.
    FIELD(m_Trolley);
    FIELD(m_CutsceneMysteryBox);
    FIELD(m_CoinJumpCameraArc);
    FIELD(m_CoinJumpHeight);
    FIELD(m_SkyCoins_Height);
    FIELD(m_maxScoreMultiplier).Within(1, 100);

    FIELD(m_GrummCollisionTransform);
    FIELD(m_GrummTransformTeleport);
    FIELD(m_TiltPivot);
    FIELD(m_TiltOffset);
    // One end of the collision capsule; the stand or duck transform gives the other. Their local
    // positions are read as offsets from m_GrummTransform.
    FIELD(m_CC_RootTransform);
    FIELD(m_CC_StandTransform);
    FIELD(m_CC_DuckTransform);
    FIELD(m_CC_Radius);
    FIELD(m_DizzyStars);
    FIELD(m_SlamEffect);
    // Both emitters are used without a null test, so they must be set.
    FIELD(m_SkyCoinsEmitter);
    FIELD(m_SpeedEmitter);
    FIELD(m_EffectsRoot);
    FIELD(m_Reverb);
    FIELD(m_BobShadow);
    FIELD(m_Saucepan);
    // Must be set: PutOnHelmet plays it without a test.
    FIELD(m_SaucepanAnimation);
    FIELD(m_SaucepanMaterial);
    // The camera state he returns to after a boost, a coin jump or a chase.
    FIELD(m_CameraFollow);

    FIELD(m_AudioLaneBounce);
    FIELD(m_AudioGamOver_Obstacle);
    FIELD(m_AudioGamOver_Vehicle);
    FIELD(m_AudioGamOver_Caught);
    FIELD(m_AudioRevive);
    FIELD(m_AudioSaucepanHit);

    FIELD(m_BossReturnVelocity).Within(0.5f, 60);
    FIELD(m_RocketBoostSpeed).Within(0.5f, 100);
    // SetBoostState uses this pair and m_BoostStartVelocity for StartBoost; the start boost pickup
    // then replaces them with its own peak velocity, acceleration and deceleration.
    FIELD(m_AccelerationBoost).Within(0.01f, 200);
    FIELD(m_DecelerationBoost).Within(0.01f, 200);
    FIELD(m_BoostStartVelocity).Within(0, 100);
    FIELD(m_BoostStartPeakVelocity).Within(0.5f, 100);
    FIELD(m_BoostStartBaseVelocity).Within(0.5f, 100);
    FIELD(m_BoostStartAcceleration).Within(0.01f, 200);
    FIELD(m_BoostStartDeceleration).Within(0.01f, 200);
    FIELD(m_BoostStartDistanceMultiplier).Within(0, 100);
    FIELD(m_DebugVelocityOverride);
    FIELD(m_DistanceScoreMultiplier).Within(0, 100);
    FIELD(m_SlowCurve);
    FIELD(m_TutorialSlowDownTime).Within(0, 10);

    FIELD(m_JumpForce).Within(0, 200);
    FIELD(m_DoubleJumpForce).Within(0, 200);
    FIELD(m_Drag).Within(0, 10);
    FIELD(m_DoubleJumpHangTime).Within(0, 2);
    FIELD(m_JumpGraceTime).Within(0, 1);
    FIELD(m_JumpCurveSampleFPS).Within(1, 240);
    FIELD(m_CameraPushHeight);
    FIELD(m_TunnleHeight);
    // The lower limit equals the rise time in the ducking code, so the shortest duck starts to
    // rise on its first update.
    FIELD(m_DuckingTime).Within(0.05f, 5);
    FIELD(m_DuckingTimeLeway).Within(0, 5);
    // An addition of 0 turns the leeway off.
    FIELD(m_DuckingTimeLewayAddition).Within(0, 5);

    FIELD(m_BoostIntroTime);
    FIELD(m_SkyCoinsJumpDuration);
    FIELD(m_SkyCoinsJumpHeight);
    FIELD(m_SkyCoins_Curve);
    FIELD(m_SkyCoins_CameraCurve);
    FIELD(m_SkyCoinsJumpArc);
    FIELD(m_CoinJumpArc);

    FIELD(m_TiltHysteresis);
    // Must stay below 1, because Tilt divides by 1 minus this value and no range enforces it.
    FIELD(m_TiltThreshold);
    FIELD(m_TiltFactor);
    FIELD(m_TiltMax);
    FIELD(m_TiltSpeed);
    FIELD(m_TiltCurve);

    FIELD(m_SideSwipeVulnerableTime);
    // Blinking time, followed by the vulnerable time below; the two add up.
    FIELD(m_CollisionInvincibleTime);
    FIELD(m_CollisionVulnerableTime);
    // At 0 the glow changes on every frame of the blinking.
    FIELD(m_InvincibleFlashInterval);
    FIELD(m_RecoverySpeedFactor);
    FIELD(m_RespawnTakeOffTime);
    FIELD(m_RespawnMinimumDistance);
    FIELD(m_RwspawnTakeOffCurve);
    FIELD(m_RwspawnDistanceCurve);
    FIELD(m_RwspawnHeightCurve);

    // Delayed calls name their target in a string, such as "Death" or "SaucepanOut_Invoke", so a
    // renamed method must be changed here and in those strings together.
    METHOD(Death);
    METHOD(EndGrummRecovery);
    METHOD(SaucepanOut_Invoke);
    METHOD(StartSkyCoinsParticles);
    METHOD(TeleportStartInvoke);
    METHOD(TeleportEndtInvoke);
    METHOD(FadeDelayBlack);

    METHOD(PickupCallback_BoostStart);
    METHOD(PickupCallback_Zuzezazidov);
    // SetSlamming also calls this one directly to break off a coin jump, so it has to work before
    // the pickup itself has ended.
    METHOD(PickupCallback_CoinJump);
    METHOD(PickupCallback_Invincibility);
    METHOD(PickupCallback_ScoreMultiplier);
    METHOD(PickupCallback_CoinMultiplier);
    METHOD(PickupFlash_Invincibility);
    METHOD(PickupCollect_Gem);
    METHOD(PickupCollect_MysteryBox);
    METHOD(PickupCollect_GiftDice);
    METHOD(PickupCollect_LetterPickup);
    METHOD(PickupCollect_CraftingMineral);
}

}  // namespace grumm
