/*
 * Drives the cart during a run. Each late frame it turns the wheels by the distance covered,
 * places the floor shadow, lays chassis and handle on the rider's bones, and hides the cart while
 * the chassis is shrunk. Wheel sparks come from distance on the ground and from the hero's
 * actions. Loading is left to the base class, with shadow and track tint added after its material
 * step. A second component sets a particle system's start speed and can keep it at the cart's
 * position.
 */
#include "presentation/characters/TrolleyGame.h"

#include "base/performance/PerformanceDetector.h"
#include "base/scene/Generic.h"
#include "engine/render/Material.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameController.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/TrolleyManager.h"
#include "track/effects/TrackTintMgr.h"

namespace grumm {
namespace {

// The order matters: OnCreated fills m_Sparks in it, and the entries from kFirstBackWheel on are
// the ones a duck uses.
constexpr std::string_view kSparkPaths[] = {"WheelSparks/SparksLF", "WheelSparks/SparksRF", "WheelSparks/SparksLB",
                                            "WheelSparks/SparksRB"};
constexpr size_t kFirstBackWheel = 2;
constexpr float kLeastShownScale = 0.1f;
constexpr float kChassisHeight = 0.5f;
constexpr float kRestingShadowAlpha = 0.7f;

void EmitFromEach(std::span<const Ref<ParticleSystem>> emitters, int count)
{
    for (const Ref<ParticleSystem>& emitter : emitters)
        emitter->Emit(count);
}

}  // namespace

DESCRIBE(TrolleyGame)
{
    FIELD(m_RotorBlades);
    FIELD(m_Boosters);
    FIELD(m_TrolleyFloorTransform);
    FIELD(m_ShadowMaterial);
    FIELD(m_ShadowGO);
    FIELD(m_FloorOffset);
    // After the hero has moved.
    ORDER(50);
}

void TrolleyGame::OnCreated()
{
    for (const std::string_view path : kSparkPaths)
        m_Sparks.push_back(m_TrolleyFloorTransform->Find(path)->GetComponent<ParticleSystem>());
    ShowShadow(false);
}

void TrolleyGame::OnFirstFrame()
{
    // Sparks for slams, landings and ducks need the high level. Those that come with distance do
    // not depend on it.
    if (PerformanceDetector::Instance()->performanceLevel() == PerformanceLevel::HIGH)
        GrummController::Instance()->m_ActionCallback.Subscribe(this, &TrolleyGame::CharacterActionCallback);
}

void TrolleyGame::OnTrollyMaterialComplete(const AssetBundleLoadedArgs& args)
{
    Super::OnTrollyMaterialComplete(args);
    ShowShadow(true);
    // Comes after the base class's step, which tints the material white.
    WorldTint();
}

void TrolleyGame::Unload()
{
    Super::Unload();
    RemoveTrolleyTrail();
    ShowShadow(false);
    // The next cart's parts start out shown. A flag left set would make HideWhileShrunk take a
    // shrunken new cart for one already hidden and leave it visible.
    m_IsHidden = false;
}

void TrolleyGame::OnLateFrame()
{
    // Both tests are needed, since Unload empties the chassis field without clearing the loaded
    // state.
    if (!Loaded() || !m_TrolleyChassisTransform)
        return;
    UpdateWheels();
    UpdateFloor();
    const GrummController& hero = *GrummController::Instance();
    if (m_RotorBlades && hero.m_GrummAnimationTransform) {
        m_RotorBlades->GetTransform().SetPositionAndRotation(hero.m_GrummTransform->Position(),
                                                             hero.m_GrummAnimationTransform->Rotation());
    }
    FollowBones();
    // Has to follow FollowBones, which copies the bone's scale that is tested here.
    HideWhileShrunk();
}

void TrolleyGame::FollowBones()
{
    const Ref<CharacterHandlerGrumm>& rider = CharacterManager::Instance()->CurrentCharacterHandler();
    // Until there is a rider the bones are null, and FollowTransform then leaves the parts as they
    // are. Both bones are looked up together, whenever the chassis bone is unset.
    if (!m_TrolleyChassisBoneTransform && rider) {
        m_TrolleyChassisBoneTransform = rider->GetBone("MainRoot/TrolleyMasterNode/Trolley_Chassis");
        m_TrolleyHandleBoneTransform = rider->GetBone("MainRoot/TrolleyMasterNode/Trolley_Chassis/HandPedal");
    }
    FollowTransform(m_TrolleyChassisTransform, m_TrolleyChassisBoneTransform);
    FollowTransform(m_TrolleyHandleTransform, m_TrolleyHandleBoneTransform);
}

void TrolleyGame::HideWhileShrunk()
{
    const bool isShrunk = m_TrolleyChassisTransform->LocalScale().x < kLeastShownScale;
    // Acts on a change of state only. The transforms go on following the bones while their objects
    // are inactive, so a scale back at 0.1 or more shows the cart again.
    if (isShrunk == m_IsHidden || !m_TrolleyHandleTransform)
        return;
    m_IsHidden = isShrunk;
    m_TrolleyHandleTransform->GetObject().SetActive(!isShrunk);
    m_TrolleyChassisTransform->GetObject().SetActive(!isShrunk);
    ShowShadow(!isShrunk);
}

void TrolleyGame::UpdateWheels()
{
    // A cart without wheels leaves here, and so makes no sparks by distance either.
    if (m_Wheels.empty() || m_WheelRadius == 0)
        return;
    const Vec3 position = m_TrolleyChassisTransform->Position();
    const Vec3 travel = position - std::exchange(m_LastPosition, position);
    const float distance = Magnitude(travel);
    // Arc length over radius gives radians: 0.5 units on a radius of 0.5 is one radian, about 57.3
    // degrees. Travel against the chassis's forward direction turns the wheels backwards.
    TurnWheels(Sign(Dot(travel, m_TrolleyChassisTransform->Forward())) * distance / m_WheelRadius * kRadToDeg);

    if (!GrummController::Instance()->OnGround())
        return;
    // Distance in the air turns the wheels but is not counted towards the next spark.
    m_SparksDistance -= distance;
    if (m_SparksDistance < 0) {
        RandomSpark();
        SparksDistance();
    }
}

void TrolleyGame::UpdateFloor()
{
    if (!m_ShadowMaterial)
        return;
    const Vec3 chassis = m_TrolleyChassisTransform->Position();
    float alpha = kRestingShadowAlpha;
    // Tested first, so a shrunken cart has no shadow in any game state.
    if (m_TrolleyChassisTransform->LocalScale().x <= kLeastShownScale) {
        alpha = 0;
    } else if (GameController::Instance()->state() == GameController::State::Endless) {
        const Vec3 floor = GrummController::Instance()->FloorPosition();
        // Strongest with the chassis 0.5 from the floor and weaker as the distance departs from
        // that: 1.0 gives an alpha of 0.5, and 1.5 gives 0.
        alpha = 1 - Clamp01(std::abs(Distance(chassis, floor) - kChassisHeight));
        m_TrolleyFloorTransform->SetPositionAndRotation(floor, kNoRotation);
    } else {
        m_TrolleyFloorTransform->SetPositionAndRotation(chassis + m_FloorOffset, GetTransform().Rotation());
    }
    m_ShadowMaterial->SetMainColor(m_ShadowMaterial->MainColor().WithAlpha(alpha));
}

bool TrolleyGame::MakesSparks() const
{
    // The loaded name is used, so while another cart loads the previous one still decides.
    return !m_IsHidden && LoadedTrolleyName() != "ufo_cart" && LoadedTrolleyName() != "magiccarpet_cart";
}

void TrolleyGame::RandomSpark()
{
    if (MakesSparks())
        m_Sparks[Random::Range(0, int(m_Sparks.size()))]->Emit(3);
}

void TrolleyGame::SparksDistance()
{
    m_SparksDistance = float(Random::Range(15, 30));
}

void TrolleyGame::CharacterActionCallback(GrummController::eAction action)
{
    using enum GrummController::eAction;

    if (!MakesSparks())
        return;
    // With four emitters a slam throws 60 particles, a landing 20, and a duck 6 from the last two.
    if (action == Slam)
        EmitFromEach(m_Sparks, 15);
    else if (action == Land)
        EmitFromEach(m_Sparks, 5);
    else if (action == Duck)
        EmitFromEach(std::span(m_Sparks).subspan(kFirstBackWheel), 3);
    else
        return;
    // A fresh distance is drawn so that an ordinary spark does not follow straight after the
    // burst. Other actions return before this and leave the countdown alone.
    SparksDistance();
}

void TrolleyGame::ZuzezAzidovState(bool state, bool large)
{
    if (state) {
        // Activated before the message is sent, so that the blades can receive it and play.
        // Closing leaves the object active for the folding clip; RotorBlades::Stow switches it
        // off.
        m_RotorBlades->SetActive(true);
        m_Boosters->SetActive(large);
    }
    m_RotorBlades->BroadcastMessage(state ? "Open" : "Close", {}, Receiver::Optional);
}

void TrolleyGame::Reset()
{
    // Switches both off at once, without the folding clip.
    m_RotorBlades->SetActive(false);
    m_Boosters->SetActive(false);
}

void TrolleyGame::ShowShadow(bool show)
{
    if (m_ShadowGO)
        m_ShadowGO->SetActive(show);
}

void TrolleyGame::WorldTint()
{
    TrolleyTint(TrackTintMgr::Instance()->CurrentTint());
}

void TrolleyGame::AttachTrolleyTrail(const Ref<SceneObject>& trail)
{
    if (!trail)
        return;
    // Reached only with a new trail, so passing null keeps the present one. Removing first leaves
    // one trail at a time.
    RemoveTrolleyTrail();
    m_Trolley_TrailGO = Instantiate(trail);
    SetTrailEmitter(m_Trolley_TrailGO->GetComponentInChildren<ParticleSystem>());
    // The trail hangs on the hero's anchor, not on the cart, so destroying the cart's parts would
    // not remove it. Unload does that explicitly.
    Generic::ObjectAttach(m_Trolley_TrailGO, GrummController::Instance()->m_CharacterAnchor);
}

void TrolleyGame::RemoveTrolleyTrail()
{
    Destroy(std::exchange(m_Trolley_TrailGO, nullptr));
    m_TrailEmitter = nullptr;
}

void TrolleyGame::SetTrailEmitter(const Ref<ParticleSystem>& emitter)
{
    m_TrailEmitter = emitter;
    // A newly attached trail is stopped, and emits once something starts it.
    if (emitter)
        emitter->Stop();
}

DESCRIBE(TrailVelocity)
{
    FIELD(m_Parient);
    FIELD(m_UpdateVelocity);
    FIELD(m_Offset);
}

void TrailVelocity::OnCreated()
{
    m_Particles = GetComponent<ParticleSystem>();
    // Fetched once, at creation; if there is no cart by then, the position is not followed.
    m_Trolley = TrolleyManager::Instance()->TrolleyHandler();
    GetTransform().SetRotation(kNoRotation);
}

void TrailVelocity::OnLateFrame()
{
    using enum GameController::State;

    const GameController::State state = GameController::Instance()->state();
    // The intro just resets the rotation, and the next test then ends the method.
    if (state == Intro)
        GetTransform().SetRotation(kNoRotation);
    if (state != MainMenu && state != Endless)
        return;

    // With an offset of 2 and a hero moving at 10, particles start at 12 in a run and at 2 in the
    // main menu.
    if (m_UpdateVelocity)
        m_Particles->SetStartSpeed(m_Offset + (state == Endless ? GrummController::Instance()->CurrentVelocity() : 0));
    if (m_Parient && m_Trolley) {
        const Transform& cart = m_Trolley->GetTransform();
        GetTransform().SetPosition(cart.Position());
        // In a run the cart's turning is not copied, and the rotation stays as it was.
        if (state == MainMenu)
            GetTransform().SetRotation(cart.Rotation());
    }
}

}  // namespace grumm
