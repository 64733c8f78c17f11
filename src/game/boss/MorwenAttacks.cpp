/*
 * Runs the boss's attacks: walkers sent down three lanes, a chase with lightning bolts, and an
 * appearance beside the endless track. Timing rests on delayed calls queued and cancelled by
 * method name, so those strings must match the methods. In the lane phase a tap sends a
 * destructable walker back at her, and its hit lowers her life and then either ends the battle or
 * lets the spawn cycles resume. In the chase, UpdateChase turns one flag and a distance from 0 to
 * 1 into her flight. A crash cancels the queued calls, and the resume queues what the current
 * state needs.
 */
#include "base/DelayedCalls.h"
#include "bundles/pools/AssetToken.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/GameController.h"
#include "game/GameLayers.h"
#include "game/boss/BossWalkers.h"
#include "game/boss/Morwen.h"
#include "game/boss/ReturnFireObject.h"
#include "game/follow/FollowManager.h"
#include "game/hero/GrummController.h"
#include "game/input/SwipeInterpreter.h"
#include "game/pickups/CoinStreamController.h"
#include "kits/widgets/controls/ProgressBar.h"
#include "kits/widgets/input/EventCamera.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "services/metrics/MetricsManager.h"
#include "track/pieces/bend/GrummCurvedWorldController.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;
using eControlState = GrummController::eControlState;
using InputState = InputController::State;

// Only one bit is set, so the tap ray tests a single layer.
constexpr uint32_t kTapLayerMask = 512;
constexpr float kTapRayLength = 100;
constexpr float kReturnFireDuration = 0.5f;
constexpr int kLanes = 3;
// The first bit above the lane bits 1, 2 and 4. A fourth lane would use bit 8 as well, so kLanes
// cannot grow unless this moves.
constexpr int kAllLanesBit = 8;

// Dereferences the instance without a test, so a GrummController must exist when this is called.
GrummController& Hero()
{
    return *GrummController::Instance();
}

// Where the world draws a point, bent as the camera sees it.
Vec3 Bent(Vec3 point)
{
    const Ref<CameraController> camera = CameraController::Instance();
    if (camera && camera->CurvedWorldController())
        return camera->CurvedWorldController()->BendPoint(point);
    return point;
}

}  // namespace

// The lane walkers.

void Morwen::StartSpawnCycles(float delay)
{
    // The loop count is left as it is, so cycles started again after a hit or a revive still count
    // towards the same limit.
    InvokeRepeating("DoLaneWalkerSpawn_Invoke", delay, Difficulty().m_LaneWalker_LoopTime);
}

void Morwen::DoLaneWalkerSpawn_Invoke()
{
    // The count rises before the test: with m_LaneWalker_Count at 3, calls one to three spawn
    // walkers and the fourth ends the phase.
    if (++m_LaneWalkerLoopCount > Difficulty().m_LaneWalker_Count) {
        Play("Sky_Outro");
        m_AudioScream.PlayClip();
        SetAttackState(eAttackState::Idle);
        SetTrackState(eAttackState::ChaseIntro, true);
        Invoke("LaneWalkerEndAnimation_Invoke", 2);
        return;
    }
    if (m_SpawnLaneWalkers)
        UpdateLaneWalkerSpawns();
    Play("Sky_Cast");
    Queue("Sky_Cycle");
    m_AudioCast.PlayClipTimed(m_AudioTime_Cast);
    m_AudioLaugh.PlayClipTimed(m_AudioTime_LaughCast);
    // The spell's particle delay has to be shorter than these 2.2 seconds, or its effect would be
    // shown after the call that hides it.
    Invoke("LaneWalkerEndSpell_Invoke", 2.2f);
    if (const MorwenSpell* spell = CurrentSpell())
        Invoke("LaneWalkerEndSpellPsrticle_Invoke", spell->m_SpellParticleDelay);
}

// Queues one cycle of walkers, line by line. Each line draws its own mask from the bag, and only
// the last line is destructable, so the player meets the rocks that can be tapped after the
// others.
void Morwen::UpdateLaneWalkerSpawns()
{
    const int lines = Difficulty().m_LaneWalker_Lines;
    if (lines <= 0 || !m_LaneSpawnBag || m_LaneSpawnBag->Count() == 0)
        return;
    for (int line = 0; line < lines; ++line) {
        const float offset = m_StartLaneOffset + float(line) * Difficulty().m_LaneWalker_Offset;
        const int mask = m_LaneSpawnBag->Next();
        const bool destructable = line == lines - 1;
        for (int lane = 0; lane < kLanes; ++lane) {
            const bool laneBit = (mask & (1 << lane)) != 0;
            eWalker mode = eWalker::Random;
            // Mask 5 fills lanes 0 and 2 in Random mode and skips lane 1. Mask 10 has the
            // all-lanes bit and lane bit 1, so all three lanes are filled: lane 1 walks, lanes 0
            // and 2 roll. On the last line all three would get Roll.
            if (mask & kAllLanesBit)
                mode = laneBit && !destructable ? eWalker::Walk : eWalker::Roll;
            else if (!laneBit)
                continue;
            // The line's offset counts twice: the tuning of the cycles rests on it.
            InvokeQW(this, "SpawnWalkerInLane_Invoke", 2 * offset + 0.1f * float(lane), lane, destructable, int(mode));
        }
    }
}

void Morwen::SpawnWalkerInLane_Invoke(int lLane, bool lDestructable, int lWalkerMode)
{
    // The tuning value is a factor of the hero's target velocity: a velocity of 10 and a factor of
    // 0.5 give a speed of 5.
    const float speed = Hero().TargetVelocity() * Difficulty().m_LaneWalker_Speed;
    const Ref<BossWalkerController> walker =
        Spawn(lLane, speed, lDestructable ? m_WalkerDestructable : m_WalkerIndestructable);
    if (!walker)
        return;
    // The mode matters only here. A destructable walker ignores it and takes the lane's slot
    // instead, which makes it a target for taps.
    if (!lDestructable) {
        if (const Ref<GatorSplineWalker> gator = walker.As<GatorSplineWalker>())
            gator->SetMode(GatorSplineWalker::eWalker(lWalkerMode));
        return;
    }
    // A lane holds one target at a time. The old walker must be finished before the slot is
    // filled, because finishing it clears the slot and hides the lane's target and marker, which
    // are shown again below for the new one.
    if (const Ref<ReturnFireObject>& old = m_DestructableWalkers.at(lLane))
        if (const Ref<BossWalkerController> oldWalker = old->SplineWalkerController())
            OnSplineWalkerFinished(*oldWalker);
    m_DestructableWalkers.at(lLane) = walker->GetObject().GetComponent<ReturnFireObject>();
    SetTargetVisible(lLane, true);
    const int taps = int(eTutorialTasks::BoulderTap1) | int(eTutorialTasks::BoulderTap2);
    // The marker keeps appearing until both tap tasks are done; one bit of the two is not enough.
    if ((int(m_TutorialsComplete) & taps) != taps)
        SetTutorialMarkerVisible(lLane, true);
}

Ref<BossWalkerController> Morwen::Spawn(int lLane, float lSpeed, const std::string& lPath)
{
    if (!GrummController::Instance())
        return nullptr;
    const Vec3 front = Hero().GetGrummCollisionFront();
    // Lanes 0, 1 and 2 lie at minus one, zero and plus one lane width. A negative spawn distance
    // puts the walker at a greater z than the hero: a front at 50 and a distance of -30 give 80.
    const Vec3 position(Hero().LaneWidth() * float(lLane - 1), 0, front.z - m_SpawnDistance);
    return SpawnWalker(position, lSpeed, lPath);
}

// Takes a walker from the pool and sets it going. Returns null when the pool gives no asset or the
// asset has no walker component, so callers must test the result.
Ref<BossWalkerController> Morwen::SpawnWalker(Vec3 lPosition, float lSpeed, const std::string& lPath)
{
    const AssetTokenPtr token = m_themedAssetPools->TakeAsset(lPath, m_ThemePackage->ThemeContext());
    if (!token)
        return nullptr;
    const Ref<BossWalkerController> walker = token->GetCachedComponent<BossWalkerController>();
    if (!walker) {
        // The token is not in the map yet, so ReturnWalker could not find it; it has to go back to
        // the pool here.
        token->Return();
        Log::Error(Format("[Morwen] {0} has no BossWalkerController", lPath), this);
        return nullptr;
    }
    // Stored before Initialise, so that the finished callback can find the token however early it
    // comes.
    m_ActiveWalkerTokens[walker.Get()] = token;
    walker->GetObject().SetActive(true);
    walker->speed = lSpeed;
    if (m_LaneWalkerRoot)
        walker->GetTransform().SetParent(m_LaneWalkerRoot->GetTransform());
    walker->GetTransform().SetPosition(lPosition);
    walker->Initialise(m_WalkerMaxDistance, [self = Ref<Morwen>(this)](BossWalkerController& finished) {
        if (self)
            self->OnSplineWalkerFinished(finished);
    });
    // This speed replaces the one set above. Its sign follows the spawn distance and not lSpeed: a
    // speed of 5 with a distance of -30 becomes -5.
    walker->speed = m_SpawnDistance < 0 ? -std::abs(lSpeed) : std::abs(lSpeed);
    return walker;
}

// Frees the lane the walker holds, if it holds one, and gives its asset back. Indestructable
// walkers match no slot and go straight to ReturnWalker.
void Morwen::OnSplineWalkerFinished(BossWalkerController& lWalker)
{
    for (int lane = 0; lane < kLanes; ++lane) {
        Ref<ReturnFireObject>& slot = m_DestructableWalkers.at(lane);
        if (!slot || slot->SplineWalkerController().Get() != &lWalker)
            continue;
        SetTargetVisible(lane, false);
        SetTutorialMarkerVisible(lane, false);
        if (slot->started)
            --m_NumReturned;
        slot = nullptr;
        break;
    }
    ReturnWalker(lWalker);
}

// The map entry marks a walker as still out. A second call for the same walker finds no entry and
// does nothing, so a token is not returned twice.
void Morwen::ReturnWalker(BossWalkerController& lWalker)
{
    const auto found = m_ActiveWalkerTokens.find(&lWalker);
    if (found == m_ActiveWalkerTokens.end())
        return;
    // Copied before the erase, which destroys the map's own entry.
    const AssetTokenPtr token = found->second;
    m_ActiveWalkerTokens.erase(found);
    token->Return();
}

void Morwen::ReturnAllLaneWalkers()
{
    // The keys are gathered first because ReturnWalker erases from the map, which would invalidate
    // the iterator of a loop running over it.
    std::vector<BossWalkerController*> walkers;
    for (const auto& [walker, token] : m_ActiveWalkerTokens)
        walkers.push_back(walker);
    for (BossWalkerController* walker : walkers)
        ReturnWalker(*walker);
}

// Finishes the walkers that hold a slot, and hides the UI of the empty lanes too. Indestructable
// walkers and tapped rocks hold no slot, so ReturnAllLaneWalkers has to collect those.
void Morwen::HideAllTargetUI()
{
    for (int lane = 0; lane < kLanes; ++lane) {
        if (const Ref<ReturnFireObject> walker = m_DestructableWalkers.at(lane))
            if (const Ref<BossWalkerController> controller = walker->SplineWalkerController())
                OnSplineWalkerFinished(*controller);
        SetTargetVisible(lane, false);
        SetTutorialMarkerVisible(lane, false);
    }
}

// The UI list may be shorter than the number of lanes; a lane without an entry is passed over. The
// lane must not be negative.
void Morwen::SetTargetVisible(int lane, bool visible) const
{
    if (lane < int(m_TargetUI.size()))
        SetVisible(m_TargetUI[lane], visible);
}

void Morwen::SetTutorialMarkerVisible(int lane, bool visible) const
{
    if (lane < int(m_TutorialUI.size()))
        SetVisible(m_TutorialUI[lane], visible);
}

bool Morwen::IsTutorialMarkerVisible(int lane) const
{
    return lane < int(m_TutorialUI.size()) && m_TutorialUI[lane] && m_TutorialUI[lane]->IsActiveInHierarchy();
}

// Sets one task bit per tap: the first tap sets BoulderTap1, the second BoulderTap2 and closes the
// panel, and later taps return early.
void Morwen::RecordTapTask()
{
    const int done = int(m_TutorialsComplete);
    if (!(done & int(eTutorialTasks::BoulderTap1)))
        m_TutorialsComplete = eTutorialTasks(done | int(eTutorialTasks::BoulderTap1));
    else if (!(done & int(eTutorialTasks::BoulderTap2)))
        m_TutorialsComplete = eTutorialTasks(done | int(eTutorialTasks::BoulderTap2));
    else
        return;
    // Two taps teach it.
    if (int(m_TutorialsComplete) & int(eTutorialTasks::BoulderTap2))
        UI::Instance()->DisplayPanel("Tutorial_TapTarget", false);
}

// Runs the lane phase for one frame: moves her, finds what was tapped, then keeps each lane's UI
// on its walker and launches the tapped one. The tap is resolved once, before the loop, and
// compared with each slot.
void Morwen::UpdateLaneWalkers()
{
    // She hovers where the sky camera root is, which goes along with the hero.
    if (m_SkyCameraRoot) {
        m_Morwen->SetLocalPosition(m_SkyCameraRoot->Position());
        m_Morwen->SetLocalRotation(m_SkyCameraRoot->Rotation());
    }

    Ref<ReturnFireObject> tapped;
    if (WasTapped()) {
        if (const Ref<Camera> camera = Camera::Main()) {
            const Ray ray = camera->ScreenPointToRay(GetTapPosition());
            if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, kTapRayLength, kTapLayerMask)) {
                tapped = hit->collider->GetComponentInParents<ReturnFireObject>();
                // A tap on anything of the Tap layer counts for the tutorial.
                RecordTapTask();
            }
        }
    }

    for (int lane = 0; lane < kLanes; ++lane) {
        const Ref<ReturnFireObject> walker = m_DestructableWalkers.at(lane);
        if (!walker)
            continue;
        // Done before the tap test, so the target and marker follow walkers that were not tapped
        // as well.
        PlaceOverWalker(lane, *walker);
        // Without a hit tapped is null, and since walker is not null here, each lane is passed
        // over.
        if (tapped != walker)
            continue;
        // No new cycle may start while a rock is on its way back. ReturnFireHit starts the cycles
        // again once the last rock has landed and she is still alive.
        CancelInvoke("DoLaneWalkerSpawn_Invoke");
        SetTargetVisible(lane, false);
        if (IsTutorialMarkerVisible(lane)) {
            SetTutorialMarkerVisible(lane, false);
            // Sets time back to full speed along with hiding the marker, so the rock's flight is
            // not slowed or held.
            Time::SetScale(1);
        }
        if (!walker->started) {
            const Ref<Morwen> self(this);
            walker->StartReturnFire(
                m_ReturnServeCurve, kReturnFireDuration, m_HitPosition,
                [self](ReturnFireObject& source) {
                    if (self)
                        self->ReturnFireHit(&source);
                },
                [self](ReturnFireObject& source) {
                    if (self)
                        self->ReturnFireHitFinished(&source);
                });
            m_AudioBoulderTap.PlayClip();
            ++m_NumReturned;
        }
        // The slot is emptied at launch, so the rock cannot be tapped again and its lane is free
        // for a new walker. The rock's asset stays out until ReturnFireHitFinished.
        m_DestructableWalkers.at(lane) = nullptr;
    }

    if (m_DebugAutoPlay && (m_DebugTimeToAttack -= Time::Delta()) < 0) {
        m_DebugTimeToAttack = 1;
        // Balances the decrement at the start of ReturnFireHit, since no rock was launched for
        // this hit.
        ++m_NumReturned;
        ReturnFireHit(nullptr);
    }
}

bool Morwen::WasTapped()
{
    return SwipeInterpreter::Instance()->InputController().WasActivated(InputState::Tap);
}

Vec2 Morwen::GetTapPosition()
{
    return Vec2(SwipeInterpreter::Instance()->InputController().m_TapPosition);
}

// Sets the lane's target on the middle of the walker's mesh, or one unit above its position when
// it has no mesh, and the tutorial marker on the position itself. Both points are bent first,
// because the overlay would otherwise sit beside the walker the camera shows.
void Morwen::PlaceOverWalker(int lane, const ReturnFireObject& walker) const
{
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    if (lane < int(m_TargetUI.size()) && m_TargetUI[lane]) {
        Vec3 centre = walker.GetTransform().Position() + kUp;
        if (walker.m_Mesh)
            centre = walker.m_Mesh->WorldBounds().center;
        OverlayPosition(m_TargetUI[lane]->GetTransform(), Bent(centre), *camera);
    }
    if (lane < int(m_TutorialUI.size()) && m_TutorialUI[lane])
        OverlayPosition(m_TutorialUI[lane]->GetTransform(), Bent(walker.GetTransform().Position()), *camera);
}

// Lands one hit. The source goes unused, which lets the debug play pass null.
void Morwen::ReturnFireHit(ReturnFireObject*)
{
    // Counted down before the life test, so that a rock landing after her defeat still leaves the
    // count.
    --m_NumReturned;
    if (m_MorwenLife <= 0)
        return;
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->Stop();
    --m_MorwenLife;
    // With 2 of 3 lives left the bar shows about 0.67. The lower bound of 1 keeps a tuned life of
    // 0 from dividing by zero.
    if (m_MorwenLifeUI)
        m_MorwenLifeUI->SetValue(float(m_MorwenLife) / float(std::max(Difficulty().m_MorwenLife, 1)));
    HUDEndlessPage::Instance()->BossUISegments(m_MorwenLife);

    if (m_MorwenLife == 0) {
        Play("Sky_Defeat");
        Queue("Sky_Hide");
        SetVisible(m_VortexTransform, true);
        m_AudioRockHit.PlayClip();
        m_AudioDefeat.PlayClip();
        const float defeat = m_MorwenAnimationManager ? m_MorwenAnimationManager->GetAnimationLength("Sky_Defeat") : 0;
        // The battle ends when the defeat animation has run its length, or with no delay if there
        // is no animation manager.
        Invoke("FinishBossBattle_Invoke", defeat);
    } else {
        Play("Sky_Hit");
        Queue("Sky_Cycle");
        m_AudioRockHit.PlayClip();
        m_AudioMorwenHit.PlayClip();
        // With two rocks in flight the first hit leaves 1 and starts nothing; the second leaves 0
        // and starts the cycles one second after the hit animation. Starting on both would run two
        // repeating calls at once.
        if (m_NumReturned == 0) {
            const float hit = m_MorwenAnimationManager ? m_MorwenAnimationManager->GetAnimationLength("Sky_Hit") : 0;
            StartSpawnCycles(hit + 1);
        }
    }
    if (m_CoinStreamController && m_HitPosition)
        m_CoinStreamController->StartCoinStream(m_themedAssetPools, m_ThemePackage->ThemeContext(), kZero,
                                                m_HitPosition, m_CoinStreamSpawnRadius, m_CoinStreamSpawnVelocity,
                                                m_CoinAssetPath, m_CoinStreamRewardCount, m_CoinStreamInterval);
}

// The lane slot was emptied at the tap, so only the asset is left to give back.
void Morwen::ReturnFireHitFinished(ReturnFireObject* lSource)
{
    if (lSource)
        if (const Ref<BossWalkerController> walker = lSource->SplineWalkerController())
            ReturnWalker(*walker);
}

void Morwen::LaneWalkerEndSpellPsrticle_Invoke()
{
    // The sky cast uses the left hand every time, unlike the chase, which changes hands.
    m_HandPos = m_LeftHand;
    if (const MorwenSpell* spell = CurrentSpell(); spell && spell->m_HandSpell && m_HandPos) {
        Transform& effect = spell->m_HandSpell->GetTransform();
        effect.SetParent(m_HandPos, Keep::LocalPose);
        effect.SetLocalPosition(kZero);
        effect.SetLocalRotation(kNoRotation);
        spell->m_HandSpell->SetActive(true);
    }
    m_AudioSkySpell.PlayClip();
}

void Morwen::LaneWalkerEndSpell_Invoke()
{
    if (const MorwenSpell* spell = CurrentSpell())
        SetVisible(spell->m_HandSpell, false);
}

// The chase.

MorwenSpell* Morwen::CurrentSpell()
{
    // The pointer leads into m_Spells and holds only while that vector is not resized. An index
    // outside the list gives null, which callers test for.
    return m_SpellIndex >= 0 && m_SpellIndex < int(m_Spells.size()) ? &m_Spells[m_SpellIndex] : nullptr;
}

void Morwen::UpdateChase()
{
    const Ref<FollowManager> follow = FollowManager::Instance();
    const float dt = Time::Delta();
    if (m_DoChase) {
        // Runs once per chase, on its first frame. m_MorwenActive must be false again before the
        // next chase, or she would keep her old distance.
        if (!m_MorwenActive) {
            m_MorwenActive = true;
            m_ChaseDistanceTime = 2;
            m_Distance = 0;
            m_SpellIndex = 0;
            m_Morwen->SetRotation(LookRotation(Hero().GetGrummCollisionFront() - m_Morwen->Position()));
            if (m_Collider)
                m_Collider->SetEnabled(true);
            Play("Broom_Cycle");
            if (!m_SpellActive) {
                Invoke("Attack_Invoke", 1);
                m_SpellActive = true;
            }
        }
        if (m_Distance < 1) {
            m_Distance = std::min(m_Distance + dt / m_ChaseDistanceTime, 1.0f);
            m_MorwenDistance = m_MorwenDistanceCurve.Evaluate(m_Distance);
        } else {
            m_MorwenTimer += dt;
            const float t = m_MorwenTimer;
            m_MorwenDistance = m_MorwenDistanceCurve.Evaluate(m_Distance) + m_MorwenBob.Evaluate(-0.1f * t);
            if (m_MorwenSub)
                m_MorwenSub->SetLocalPosition(
                    Vec3(m_MorwenBob.Evaluate(0.2f * t), 0.1f * m_MorwenBob.Evaluate(t) + 0.5f, 0));
        }
        if (follow)
            follow->UpdateDistance(m_MorwenDistance, *m_Morwen);
        return;
    }
    if (m_Distance <= 0)
        return;
    // Called on each frame of the retreat, but after the first one the cleared flag makes it
    // return at once.
    CancelChaseSpell();
    m_Distance -= dt;
    if (follow)
        follow->UpdateDistance(m_MorwenDistanceCurve.Evaluate(m_Distance), *m_Morwen);
    if (m_Distance > 0)
        return;
    if (m_AttackState == eAttackState::ChaseGame) {
        MorwenGameChaseReset();
    } else if (m_AttackState == eAttackState::Chase) {
        MorwenEnd();
        SetNextAttackState_Invoke();
    }
}

void Morwen::Attack_Invoke()
{
    MorwenSpell* spell = CurrentSpell();
    // When this test fails nothing is queued, so the chain of attacks ends here until something
    // else queues Attack_Invoke.
    if (!spell || !m_MorwenSub || !m_MorwenSub->GetObject().IsActiveInHierarchy() || !m_SpellActive)
        return;
    Hero().ShockState(false);
    if (!m_Positions.empty())
        m_SpellPositionIndex = Random::Range(0, int(m_Positions.size()));
    Play(m_RightHandCast ? "Broom_Right_Cast" : "Broom_Left_Cast");
    m_HandPos = m_RightHandCast ? m_RightHand : m_LeftHand;
    if (spell->m_HandSpell && m_HandPos) {
        Transform& effect = spell->m_HandSpell->GetTransform();
        effect.SetParent(m_HandPos, Keep::LocalPose);
        effect.SetLocalPosition(kZero);
        effect.SetLocalRotation(kNoRotation);
    }
    m_RightHandCast = !m_RightHandCast;
    Queue("Broom_Cycle");
    Invoke("CastSpell_Invoke", m_SpellDelay);
    Invoke("CastSpellParticle_Invoke", spell->m_SpellParticleDelay);
    if (!spell->m_Hit)
        Invoke("Attack_Invoke", m_SpellIndex == 0 ? Random::Range(1.0f, 1.5f) : Random::Range(1.8f, 3.0f));
}

void Morwen::CastSpellParticle_Invoke()
{
    if (const MorwenSpell* spell = CurrentSpell())
        SetVisible(spell->m_HandSpell, true);
}

void Morwen::CastSpell_Invoke()
{
    MorwenSpell* spell = CurrentSpell();
    if (!spell || !m_MorwenSub || !m_MorwenSub->GetObject().IsActiveInHierarchy() || !m_SpellActive)
        return;
    SetVisible(spell->m_HandSpell, false);
    m_AudioCast.PlayClip();
    if (spell->m_LightningBolt && m_SpellPositionIndex < int(m_Positions.size())) {
        Transform& bolt = spell->m_LightningBolt->GetTransform();
        bolt.SetLocalPosition(m_Positions[m_SpellPositionIndex]->LocalPosition() + kForward * spell->m_Offset);
        if (m_HandPos)
            bolt.SetRotation(LookRotation(m_HandPos->Position() - bolt.Position()));
        // Switching it off first makes the bolt start afresh even if it is still active from the
        // last cast.
        spell->m_LightningBolt->SetActive(false);
        spell->m_LightningBolt->SetActive(true);
    }
    PlayExplosion();
    // He looks back at the first bolt of each chase beside the endless track.
    if (m_AttackState == eAttackState::ChaseGame && !std::exchange(m_FirstSpell, true))
        Hero().MorwenChase_FirstSpell();
    if (spell->m_Shake)
        ShakeCamera();
    if (spell->m_Hit) {
        Hero().ShockState(true);
        Laugh_Invoke();
    }
}

void Morwen::PlayExplosion()
{
    MorwenSpell* spell = CurrentSpell();
    if (!spell || !spell->m_LightningBolt)
        return;
    for (const Ref<SceneObject>& explosion : spell->m_Explosions) {
        if (!explosion || explosion->IsActiveInHierarchy())
            continue;
        explosion->GetTransform().SetPosition(spell->m_LightningBolt->GetTransform().Position());
        explosion->SetActive(true);
        m_AudioFloorExplosion.PlayClip();
        return;
    }
}

void Morwen::Laugh_Invoke()
{
    m_AudioLaugh.PlayClip();
    Play("Broom_Laugh");
    Queue("Broom_Cycle");
    Invoke("Attack_Invoke", Random::Range(2.0f, 3.0f));
}

void Morwen::CancelChaseSpell()
{
    if (!m_SpellActive)
        return;
    m_SpellActive = false;
    for (const std::string_view name :
         {"Laugh_Invoke", "Attack_Invoke", "CastSpell_Invoke", "CastSpellParticle_Invoke"})
        CancelInvoke(name);
    m_AudioCast.Stop();
    m_AudioLaugh.Stop();
    m_AudioFloorExplosion.Stop();
}

// The hero's crash and revive.

void Morwen::PlayerDamaged()
{
    // Every queued call goes, whatever the state, so SaveMeBossResumeGame has to queue the next
    // step itself.
    CancelAllCalls();
    if (m_AttackState == eAttackState::Chase) {
        MetricsManager::LogEventWithParameters(
            "Boss", {{"Death", "1"}, {"Death Difficulty Chase", std::to_string(m_BossDifficultyIndex)}});
    } else if (m_AttackState == eAttackState::LaneWalkers) {
        // The slots are cleared first; otherwise they would still point at walkers the pool has
        // taken back.
        HideAllTargetUI();
        ReturnAllLaneWalkers();
        // A rock in flight went back with its walker, and will never strike.
        m_NumReturned = 0;
        MetricsManager::LogEventWithParameters(
            "Boss", {{"Death", "1"}, {"Death Difficulty Walker", std::to_string(m_BossDifficultyIndex)}});
    }
}

// Takes the fight up again after a revive. Each state restores its own camera, animation and
// controls and replaces the delayed call the crash removed.
void Morwen::SaveMeBossResumeGame()
{
    Hero().SetTargetVelocity(m_GrummVelocity);
    switch (m_AttackState) {
    case eAttackState::LaneWalkers:
        HUDEndlessPage::Instance()->BossUI(true);
        CameraController::Instance()->BeginUse("FollowBossLaneWalkers", true);
        Play("Sky_Cycle");
        // The crash cancelled the call that would have ended the battle.
        if (m_MorwenLife <= 0)
            Invoke("FinishBossBattle_Invoke", 0);
        else
            StartSpawnCycles(2);
        Hero().SetControlState(eControlState::Invert);
        break;
    case eAttackState::Chase:
        HUDEndlessPage::Instance()->BossUI(true);
        CameraController::Instance()->BeginUse("FollowBossChase", true);
        Play("Broom_Cycle");
        // UpdateChase queues the first attack only when a chase begins, so a resumed one needs its
        // own.
        Invoke("Attack_Invoke", 1);
        m_SpellActive = true;
        Hero().SetControlState(eControlState::Normal);
        break;
    case eAttackState::Rewards:
        CameraController::Instance()->BeginUse("FollowBossChase", true);
        Hero().ResetToSpawnPoint();
        Hero().SetControlState(eControlState::Normal);
        break;
    case eAttackState::Switch:
        CutsceneManager::Instance()->StopCutscene();
        Hero().PlayAnimation("Cycle");
        // Its cutscene was to end the switch.
        EndSwitch_Callback();
        break;
    case eAttackState::Idle:
        // The crash cancelled the step to the next phase.
        SetNextAttackState_Invoke();
        break;
    case eAttackState::LaneWalkersIntro: NextState_Invoke(); break;
    default: break;
    }
}

// Beside the endless track.

void Morwen::TrackSideMorwenStart(Vec3 lPosition)
{
    if (!GameController::Instance() || GameController::Instance()->state() != GameController::State::Endless)
        return;
    m_AttackState = eAttackState::TrackSide;
    m_Morwen->SetPosition(lPosition);
    if (m_TrackSideVortexTransform)
        m_TrackSideVortexTransform->GetTransform().SetPosition(lPosition);
    if (m_MorwenSub) {
        // She stays hidden until UpdateTrackSide sees the hero come near.
        m_MorwenSub->GetObject().SetActive(false);
        m_MorwenSub->SetLocalScale(Vec3(1.5f));
    }
    m_TrackSideState = eTrackSideState::Wait;
}

void Morwen::UpdateTrackSide()
{
    const Vec3 front = Hero().GetGrummCollisionFront();
    // A zero vector has no direction to look along, so she keeps her rotation when both points
    // meet.
    if (const Vec3 towards = front - m_Morwen->Position(); !Approximately(towards, kZero))
        m_Morwen->SetLocalRotation(LookRotation(towards));
    // With her at z 100 and an appear distance of 30, she shows once the hero's front passes 70.
    // Leaving the Wait state makes this happen once per start.
    if (m_TrackSideState != eTrackSideState::Wait || front.z <= m_Morwen->Position().z - m_Distance_Appear)
        return;
    if (m_MorwenSub)
        m_MorwenSub->GetObject().SetActive(true);
    Play("Broom_VortexEntrance");
    SetVisible(m_TrackSideVortexTransform, true);
    m_AudioVortex.PlayClip();
    m_AudioLaugh.PlayClipTimed(1);
    m_TrackSideState = eTrackSideState::Appear;
}

void Morwen::TrackSideMorwenEnd()
{
    if (m_AttackState != eAttackState::TrackSide)
        return;
    m_AttackState = eAttackState::Idle;
    // Undoes the scale of 1.5 set at the start, which the chase would otherwise inherit.
    if (m_MorwenSub)
        m_MorwenSub->SetLocalScale(Vec3(1));
    ResetMorwen(false);
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->Stop();
    SetVisible(m_TrackSideVortexTransform, false);
}

void Morwen::MorwenGameChase(bool lActive)
{
    if (!lActive) {
        // Only the flag is lowered. UpdateChase then flies her back and calls MorwenGameChaseReset
        // when the distance reaches 0.
        m_DoChase = false;
        return;
    }
    // Has to come before the new state is set, because it acts only in TrackSide and leaves the
    // state at Idle.
    TrackSideMorwenEnd();
    InitMorwen();
    m_AttackState = eAttackState::ChaseGame;
    m_FirstSpell = false;
    m_MorwenActive = false;
    m_DoChase = true;
}

void Morwen::MorwenGameChaseReset()
{
    m_DoChase = false;
    ResetMorwen(false);
    MorwenEnd();
    CancelChaseSpell();
    m_AttackState = eAttackState::Complete;
}

// A chase ends at a collider on its piece; after the rewards the outro begins there.
void Morwen::ChaseEnd()
{
    if (m_AttackState == eAttackState::Rewards)
        SetAttackState(eAttackState::Outro);
    else if (m_AttackState == eAttackState::Chase)
        m_DoChase = false;
}

}  // namespace grumm
