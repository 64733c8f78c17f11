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
    FIELD(m_Mass);
    FIELD(m_Gravity);
    FIELD(m_StartVelocity);
    FIELD(m_MinVelocity);
    FIELD(m_MaxVelocity);
    FIELD(m_Acceleration);
    FIELD(m_Deceleration);
    FIELD(m_ControlSettings);
    FIELD(m_DebugTopSpeed);
    FIELD(m_DebugAdvance);

    FIELD(m_GrummTransformRoot);
    FIELD(m_GrummTransform);
    FIELD(m_CharacterAnchor);
    FIELD(m_FloorTransform);
    FIELD(m_Trolley);
    FIELD(m_CutsceneMysteryBox);
    FIELD(m_CoinJumpCameraArc);
    FIELD(m_CoinJumpHeight);
    FIELD(m_SkyCoins_Height);
    FIELD(m_maxScoreMultiplier);

    FIELD(m_GrummCollisionTransform);
    FIELD(m_GrummTransformTeleport);
    FIELD(m_TiltPivot);
    FIELD(m_TiltOffset);
    FIELD(m_CC_RootTransform);
    FIELD(m_CC_StandTransform);
    FIELD(m_CC_DuckTransform);
    FIELD(m_CC_Radius);
    FIELD(m_DizzyStars);
    FIELD(m_SlamEffect);
    FIELD(m_SkyCoinsEmitter);
    FIELD(m_SpeedEmitter);
    FIELD(m_EffectsRoot);
    FIELD(m_Reverb);
    FIELD(m_BobShadow);
    FIELD(m_Saucepan);
    FIELD(m_SaucepanAnimation);
    FIELD(m_SaucepanMaterial);
    FIELD(m_CameraFollow);

    FIELD(m_AudioLaneBounce);
    FIELD(m_AudioGamOver_Obstacle);
    FIELD(m_AudioGamOver_Vehicle);
    FIELD(m_AudioGamOver_Caught);
    FIELD(m_AudioRevive);
    FIELD(m_AudioSaucepanHit);

    FIELD(m_BossReturnVelocity);
    FIELD(m_RocketBoostSpeed);
    FIELD(m_AccelerationBoost);
    FIELD(m_DecelerationBoost);
    FIELD(m_BoostStartVelocity);
    FIELD(m_BoostStartPeakVelocity);
    FIELD(m_BoostStartBaseVelocity);
    FIELD(m_BoostStartAcceleration);
    FIELD(m_BoostStartDeceleration);
    FIELD(m_BoostStartDistanceMultiplier);
    FIELD(m_DebugVelocityOverride);
    FIELD(m_DistanceScoreMultiplier);
    FIELD(m_SlowCurve);
    FIELD(m_TutorialSlowDownTime);

    FIELD(m_JumpForce);
    FIELD(m_DoubleJumpForce);
    FIELD(m_Drag);
    FIELD(m_DoubleJumpHangTime);
    FIELD(m_JumpGraceTime);
    FIELD(m_JumpCurveSampleFPS);
    FIELD(m_CameraPushHeight);
    FIELD(m_TunnleHeight);
    FIELD(m_DuckingTime);
    FIELD(m_DuckingTimeLeway);
    FIELD(m_DuckingTimeLewayAddition);

    FIELD(m_BoostIntroTime);
    FIELD(m_SkyCoinsJumpDuration);
    FIELD(m_SkyCoinsJumpHeight);
    FIELD(m_SkyCoins_Curve);
    FIELD(m_SkyCoins_CameraCurve);
    FIELD(m_SkyCoinsJumpArc);
    FIELD(m_CoinJumpArc);

    FIELD(m_TiltHysteresis);
    FIELD(m_TiltThreshold);
    FIELD(m_TiltFactor);
    FIELD(m_TiltMax);
    FIELD(m_TiltSpeed);
    FIELD(m_TiltCurve);

    FIELD(m_SideSwipeVulnerableTime);
    FIELD(m_CollisionInvincibleTime);
    FIELD(m_CollisionVulnerableTime);
    FIELD(m_InvincibleFlashInterval);
    FIELD(m_RecoverySpeedFactor);
    FIELD(m_RespawnTakeOffTime);
    FIELD(m_RespawnMinimumDistance);
    FIELD(m_RwspawnTakeOffCurve);
    FIELD(m_RwspawnDistanceCurve);
    FIELD(m_RwspawnHeightCurve);

    METHOD(Death);
    METHOD(EndGrummRecovery);
    METHOD(SaucepanOut_Invoke);
    METHOD(StartSkyCoinsParticles);
    METHOD(TeleportStartInvoke);
    METHOD(TeleportEndtInvoke);
    METHOD(FadeDelayBlack);

    METHOD(PickupCallback_BoostStart);
    METHOD(PickupCallback_Zuzezazidov);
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
