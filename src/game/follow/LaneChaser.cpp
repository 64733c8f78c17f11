/*
 * Runs a pool of cart riders that catch up with the hero, run along with him and leave again.
 * NewBasher places an idle chaser and activates it, OnActivated resets it, and OnLateFrame moves
 * it and probes ahead until Finished starts the leaving time. End hands it to Push, which
 * deactivates it and tells the hero once the whole pool is idle.
 */
#include "game/follow/LaneChaser.h"

#include "game/GameController.h"
#include "game/GameLayers.h"
#include "game/hero/GrummController.h"
#include "presentation/animation/AnimationManager.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {

namespace {
constexpr float kProbeRadius = 1;
constexpr float kProbeLength = 1;
}  // namespace

DESCRIBE(LaneChaser)
{
    FIELD(m_HitsToDestroy);
    FIELD(m_Points);
    FIELD(m_DieTime);
    FIELD(m_BehindOffset);
    FIELD(m_HitParticle);
    FIELD(m_AnimationManager);
    FIELD(m_SphereCastOffset);
    METHOD(Finished);
    // PushAll calls this by its name as text, so the two must be renamed together.
    METHOD(End);
    METHOD(OnTriggerEnter);
}

void LaneChaser::OnCreated()
{
    m_AnimationManager->PreLoadAnimation(m_AnimationManager->Animation());
}

void LaneChaser::OnActivated()
{
    // Place needs the manager for the lead, so an activation before SetManager does nothing.
    if (!m_Manager || GameController::Instance()->state() != GameController::State::Endless)
        return;

    m_Finished = m_LookAnimation = false;
    m_Timer = 1;
    m_HitsTaken = m_HitsToDestroy;
    Place();
    m_HitParticle->SetActive(false);
    m_AnimationManager->PlayAnimationInstant("Trolley_Cycle");
}

void LaneChaser::OnLateFrame()
{
    // While leaving he is no longer placed, so he stays where he is as the hero runs on.
    if (m_Finished) {
        m_Timer -= Time::Delta();
        if (m_Timer <= 0)
            End();
        return;
    }
    if (m_Timer > 0)
        Approach();
    Place();
    ProbeAhead();
}

void LaneChaser::Approach()
{
    // A hero in his lane holds the timer at the offset and even puts it back: at 0.3, with an
    // offset of 0.65, it returns to 0.65. Once it reaches 0, Approach is no longer called and he
    // is not held back again.
    const bool isBlocked = m_Timer <= m_BehindOffset && OffsetToHero() == 0;
    m_Timer = isBlocked ? m_BehindOffset : std::max(0.0f, m_Timer - Time::Delta());
    if (m_Timer < m_BehindOffset && !std::exchange(m_LookAnimation, true))
        m_AnimationManager->PlayAnimation(LookAnimation());
}

void LaneChaser::Place()
{
    const Vec3 hero = GrummController::Instance()->InterpolatedLanePosition();
    GetTransform().SetPosition({GetTransform().Position().x, hero.y, hero.z + m_Manager->Lead(m_Timer)});
}

void LaneChaser::ProbeAhead()
{
    Physics::SphereCastAll(GetTransform().Position() + m_SphereCastOffset, kProbeRadius, kForward, kProbeLength,
                           GameLayersFlags::LaneChaser, m_Hits);
    for (const RaycastHit& hit : m_Hits) {
        if (&hit.collider->GetObject() == &GetObject())
            continue;
        if (hit.collider->Name().starts_with("End"))
            Finished();
        else
            hit.collider->SendMessage(kTriggerEnter, hit.collider, Receiver::Optional);
    }
}

void LaneChaser::OnTriggerEnter(const Ref<Collider>& collider)
{
    // Whoever bumps him says so by passing him his own collider.
    if (&collider->GetObject() != &GetObject())
        return;

    Vec3 between = m_HitParticle->GetTransform().Position();
    // Halfway between the two: with him at 2 and the hero's lane at 0, the offset is -2, which
    // gives 1.
    between.x = GetTransform().Position().x + OffsetToHero() / 2;
    m_HitParticle->GetTransform().SetPosition(between);
    // Switching it off first restarts an effect that is still on from the last bump.
    m_HitParticle->SetActive(false);
    m_HitParticle->SetActive(true);
    m_AnimationManager->PlayAnimationInstant(Format("{0}_Hit", LookAnimation()));
    m_AnimationManager->PlayAnimationQueued(LookAnimation());

    if (--m_HitsTaken <= 0) {
        HUDEndlessPage::Instance()->AddScore(m_Points);
        Finished();
    }
}

void LaneChaser::Finished()
{
    if (!std::exchange(m_Finished, true))
        m_Timer = m_DieTime;
}

void LaneChaser::End()
{
    if (GetObject().IsActiveSelf())
        m_Manager->Push(this);
}

float LaneChaser::OffsetToHero() const
{
    return GrummController::Instance()->CurrentLane() - GetTransform().Position().x;
}

std::string_view LaneChaser::LookAnimation() const
{
    return OffsetToHero() < 0 ? "Trolley_RightCycle" : "Trolley_LeftCycle";
}

DESCRIBE(LaneChaserManager)
{
    FIELD(m_BasherTemplate);
    FIELD(m_PoolSize);
    FIELD(m_InCurve);
    METHOD(NewBasher);
    METHOD(PushAll);
}

void LaneChaserManager::OnFirstFrame()
{
    for (int i = 0; i < m_PoolSize; ++i) {
        const Ref<LaneChaser> chaser = Instantiate(m_BasherTemplate, GetTransform());
        chaser->SetManager(this);
        Push(chaser);
    }
}

bool LaneChaserManager::NewBasher(const Ref<Collider>& marker)
{
    if (m_Idle.empty())
        return false;

    const Ref<LaneChaser> chaser = m_Idle.back();
    m_Idle.pop_back();
    // An ending of "R" gives 1, "L" gives -1 and others give 0.
    const int side = int(marker->Name().ends_with("R")) - int(marker->Name().ends_with("L"));
    const Vec3 at = marker->GetTransform().Position();
    // Must come before the activation: Place, called from OnActivated, keeps this x and replaces
    // only y and z.
    chaser->GetTransform().SetPosition({at.x + float(side) * GrummController::Instance()->LaneWidth(), 0, at.z});
    chaser->GetObject().SetActive(true);
    return true;
}

void LaneChaserManager::Push(const Ref<LaneChaser>& chaser)
{
    // A second entry would let NewBasher hand out one chaser twice and make the pool look full too
    // early.
    if (std::ranges::find(m_Idle, chaser) != m_Idle.end())
        return;
    chaser->GetObject().SetActive(false);
    m_Idle.push_back(chaser);
    if (AreAllIdle())
        GrummController::Instance()->EndBasher();
}

void LaneChaserManager::PushAll()
{
    if (!AreAllIdle())
        BroadcastMessage("End", {}, Receiver::Optional);
}

}  // namespace grumm
