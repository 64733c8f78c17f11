/*
 * Moves walkers in a straight line for the boss battle, with sideways and vertical offsets from
 * curves, and tells their owner when the walk is over. Initialise sets the limit and the callback;
 * each frame then adds to the distance, and the poses are worked out from it. The gator walker
 * adds animation, sound and a change from running to rolling. A collision handler can end a walk
 * early, and a placeholder on a track piece tells Morwen where to start.
 */
#include "game/boss/BossWalkers.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugLines.h"
#include "game/boss/Morwen.h"
#include "game/collision/CollisionEventBroadcaster.h"
#include "kits/splines/KitSpline.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/TrackObjectModel.h"
#include "track/pieces/TrackBase.h"
#include "track/pieces/TrackSplineWalker.h"

namespace grumm {

DESCRIBE(BossWalkerController)
{
    FIELD(model);
    FIELD(collision);
    FIELD(speed);
    FIELD(maxDistance);
    FIELD(offsetPos);
    FIELD(offsetRot);
    FIELD(xOffsetCurve);
    FIELD(yOffsetCurve);
    FIELD(useOffsetCurveRot);
    FIELD(totalDistanceTravelled);
}

void BossWalkerController::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &BossWalkerController::DrawPath);
}

void BossWalkerController::DrawPath() const
{
    if (!IsActiveAndEnabled() || maxDistance <= 0)
        return;
    const bool forwards = speed > 0;
    // Ten segments to a unit of length, so 2.5 gives 25. A very short path, such as 0.05, would
    // come out as 0 and is raised to 1, which also keeps the division in `point` valid.
    const int segments = std::max(1, int(maxDistance * 10));
    const auto point = [&](int i) {
        const float travel = maxDistance * float(i) / float(segments);
        const Vec2 offset =
            TrackSplineWalker::GetCurvePosRot(xOffsetCurve, yOffsetCurve, travel, maxDistance, forwards).pos;
        return GetTransform().TransformPoint(
            Vec3(offset.x + offsetPos.x, offset.y + offsetPos.y, forwards ? travel : -travel));
    };
    for (int i = 0; i < segments; ++i)
        DebugLines::Line(point(i), point(i + 1), Color::Yellow());
}

// Starts a walk, or starts one over. The callback is stored before the first UpdateDistance
// because a limit of 0 calls it from in here. The collision is teleported to the start.
void BossWalkerController::Initialise(float pMaxDistance, Finished pOnMaxDistanceReached)
{
    maxDistance = pMaxDistance;
    totalDistanceTravelled = 0;
    m_HasReachedLimit = false;
    OnMaxDistanceReached = std::move(pOnMaxDistanceReached);
    UpdateDistance(0);
    UpdatePositions(UpdateFlags::CollisionTeleport);
}

void BossWalkerController::OnFrame()
{
    UpdateWalker();
}

void BossWalkerController::UpdateWalker()
{
    // A negative limit counts as 0, so such a walk ends at once.
    maxDistance = std::max(maxDistance, 0.0f);
    UpdateDistance(Time::Delta());
    // UpdatePositions moves the model whatever the flags are; the collision follows only with one
    // of the two collision flags.
    UpdatePositions(UpdateFlags::Model);
}

void BossWalkerController::UpdateDistance(float timeDelta)
{
    // A limit of 0 is reached by the first step.
    if (m_HasReachedLimit)
        return;
    // Negative for a walker that moves backwards. The distance itself grows by the size of the
    // step, and UpdatePositions puts the sign back.
    const float step = speed * timeDelta;
    // The limit is tested with the step's size, so a walker that moves backwards finishes after as long a walk.
    if (std::abs(totalDistanceTravelled) + std::abs(step) >= maxDistance) {
        // Set to the limit, so the last pose lies exactly there: at 9 of 10 with a step of 2 the
        // walker stops at 10, not 11. The flag goes up before Finish, so that a new walk begun by
        // the callback, which clears it, is not stopped again.
        totalDistanceTravelled = maxDistance;
        m_HasReachedLimit = true;
        if (OnMaxDistanceReached)
            Finish();
        return;
    }
    totalDistanceTravelled += std::abs(step);
}

void BossWalkerController::UpdatePositions(UpdateFlags flags)
{
    // A backwards walker goes along its negative z and is turned by 180 degrees to face that way:
    // with a speed of -3 and a distance of 5 the local z is -5. A speed of 0 counts as backwards.
    const bool forwards = speed > 0;
    const TrackSplineWalker::CurvePose curve =
        TrackSplineWalker::GetCurvePosRot(xOffsetCurve, yOffsetCurve, totalDistanceTravelled, maxDistance, forwards);
    const Quat facing = forwards ? kNoRotation : FromEuler(Vec3(0, 180, 0));
    const Quat rotation = curve.rot * FromEuler(offsetRot) * facing;
    const Vec3 local(curve.pos.x + offsetPos.x, curve.pos.y + offsetPos.y,
                     forwards ? totalDistanceTravelled : -totalDistanceTravelled);
    const Vec3 world = GetTransform().TransformPoint(local);
    const Quat worldRotation = GetTransform().Rotation() * rotation;
    if (model) {
        model->SetPosition(world);
        model->SetRotation(worldRotation);
    }
    if (!collision)
        return;
    // A teleport writes the transform directly, while a move goes through the body. If both flags
    // are set, the teleport wins.
    if (int(flags) & int(UpdateFlags::CollisionTeleport)) {
        collision->GetTransform().SetPosition(world);
        collision->GetTransform().SetRotation(worldRotation);
    } else if (int(flags) & int(UpdateFlags::CollisionMove)) {
        collision->MovePosition(world);
        collision->MoveRotation(worldRotation);
    }
}

// Called at the limit and also by OnBreak, so the owner's callback must cope with a walk that
// ended short of its distance.
void BossWalkerController::Finish()
{
    if (OnMaxDistanceReached)
        OnMaxDistanceReached(*this);
}

BakedSplinePtr BossWalkerController::GetCachedSpline(KitSpline& spline)
{
    // A spline that does not lie under a track piece has no cache, and the answer is null.
    const Ref<TrackBase> piece = spline.GetComponentInParents<TrackBase>();
    return piece ? piece->GetCachedSpline(spline) : nullptr;
}

DESCRIBE(GatorSplineWalker)
{
    FIELD(m_AudioSource);
    FIELD(m_Audio_Run);
    FIELD(m_Audio_Roll);
    FIELD(m_BoxCollider);
    FIELD(m_MinRollDistance);
    FIELD(m_Volume);
}

// Sets the distance at which the roll begins. Call it after Initialise, which goes back to Random.
// With m_MinRollDistance at 10, Roll gives 10 and Walk gives 0, which UpdateWalker's test rejects.
// Random gives 0 to 20, and only values above 9.5 lead to a roll, so a little over half of the
// walkers do.
void GatorSplineWalker::SetMode(eWalker mode)
{
    m_Mode = mode;
    if (mode == eWalker::Roll)
        distanceChange = m_MinRollDistance;
    else if (mode == eWalker::Walk)
        distanceChange = 0;
    else if (mode == eWalker::Random)
        distanceChange = Random::Range(0.0f, 2 * m_MinRollDistance);
}

void GatorSplineWalker::Initialise(float pMaxDistance, Finished pOnMaxDistanceReached)
{
    Super::Initialise(pMaxDistance, std::move(pOnMaxDistanceReached));
    animState = EAnimStates::Running;
    gatorAnimation = model ? model->GetObject().GetComponentInChildren<AnimationPlayer>() : nullptr;
    if (gatorAnimation)
        gatorAnimation->Play("OnFoot_Cycle");
    if (m_BoxCollider) {
        // Height 4 around a centre of 2 covers 0 to 4. It is set anew each time because a roll in
        // an earlier walk may have lowered the box.
        m_BoxCollider->SetSize(Vec3(m_BoxCollider->Size().x, 4, m_BoxCollider->Size().z));
        m_BoxCollider->SetCenter(Vec3(m_BoxCollider->Center().x, 2, m_BoxCollider->Center().z));
    }
    m_Audio_Run.PlayClip(m_AudioSource);
    m_Mode = eWalker::Random;
    m_Volume = m_Audio_Run.m_Volume;
    distanceChange = Random::Range(0.0f, 2 * m_MinRollDistance);
}

void GatorSplineWalker::UpdateWalker()
{
    Super::UpdateWalker();
    // The state lets the roll begin only once in a walk. The half unit of slack lets a distance of
    // exactly m_MinRollDistance through.
    if (animState == EAnimStates::Running && distanceChange > m_MinRollDistance - 0.5f &&
        distanceChange < totalDistanceTravelled && gatorAnimation)
        StartRolling();
    if (m_AudioSource)
        m_AudioSource->SetVolume(m_Volume * Time::Scale());
}

// Needs gatorAnimation, which the caller has tested.
void GatorSplineWalker::StartRolling()
{
    animState = EAnimStates::Rolling;
    gatorAnimation->Play("OnFoot_Roll_In");
    gatorAnimation->PlayQueued("OnFoot_Roll");
    m_Audio_Run.Stop();
    m_Audio_Roll.PlayClip(m_AudioSource);
    m_Volume = m_Audio_Roll.m_Volume;
    // The box keeps its height of 4, so with the centre at -0.5 it covers -2.5 to 1.5 and its top
    // drops from 4 to 1.5.
    if (m_BoxCollider)
        m_BoxCollider->SetCenter(Vec3(m_BoxCollider->Center().x, -0.5f, m_BoxCollider->Center().z));
}

// The walk can end while running or rolling, so both sounds are stopped. That comes before the
// callback, which may start a new walk with its own sound.
void GatorSplineWalker::Finish()
{
    m_Audio_Run.Stop();
    m_Audio_Roll.Stop();
    Super::Finish();
}

DESCRIBE(BossWalkerCollisionHandler)
{
    FIELD(collisionParticles);
    FIELD(collisionParticlePlaceholder);
    FIELD(explodeColliders);
}

void BossWalkerCollisionHandler::OnCreated()
{
    walkerController = GetComponent<BossWalkerController>();
    // Empty slots are skipped. A collider whose object has no broadcaster is given one, so that
    // its break reaches OnBreak.
    for (const Ref<Collider>& collider : explodeColliders)
        if (collider)
            collider->GetObject().GetOrAddComponent<CollisionEventBroadcaster>()->TriggerBreak.Subscribe(
                this, &BossWalkerCollisionHandler::OnBreak);
    DebugLines::Gizmos().Subscribe(this, &BossWalkerCollisionHandler::DrawPlaceholder);
}

void BossWalkerCollisionHandler::DrawPlaceholder() const
{
    if (IsActiveAndEnabled())
        TrackParticleMgr::DrawGizmoParticlePlaceholder(collisionParticlePlaceholder, false);
}

// Plays the particles at the placeholder, if there is one, and then ends the walk through Finish,
// as if the limit had been reached.
void BossWalkerCollisionHandler::OnBreak(const Ref<Collider>&)
{
    if (const Ref<TrackParticleMgr> particles = TrackParticleMgr::Instance(); particles && collisionParticlePlaceholder)
        particles->PlayAtPoint(collisionParticles, collisionParticlePlaceholder->Position(),
                               collisionParticlePlaceholder->Rotation());
    if (walkerController)
        walkerController->Finish();
}

DESCRIBE(MorwenTrackPlaceholder) {}

void MorwenTrackPlaceholder::OnCreated()
{
    // The position is passed on when the model is applied to a track, not at creation. Without a
    // TrackObjectModel on the same object nothing is ever reported.
    if (const Ref<TrackObjectModel> model = GetComponent<TrackObjectModel>())
        model->OnAppliedToTrack.Subscribe(this, &MorwenTrackPlaceholder::OnApplied);
}

void MorwenTrackPlaceholder::OnApplied(TrackObjectModel&)
{
    if (const Ref<Morwen> morwen = Morwen::Instance())
        morwen->TrackSideMorwenStart(GetTransform().Position());
}

}  // namespace grumm
