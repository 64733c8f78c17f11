// Morwen's lane walkers: spawned in lines, handed back to their pool, and marked while they can be tapped.

#include "base/DelayedCalls.h"
#include "bundles/pools/AssetToken.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/boss/BossWalkers.h"
#include "game/boss/Morwen.h"
#include "game/boss/ReturnFireObject.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/input/EventCamera.h"
#include "presentation/camera/CameraController.h"
#include "track/pieces/bend/GrummCurvedWorldController.h"

namespace grumm {

namespace {

// Turns a drawn lane mask into timed walker spawns and holds each walker's pool token until it
// goes back. UpdateLaneWalkerSpawns delays one SpawnWalkerInLane_Invoke per walker, which places
// it through Spawn and SpawnWalker. Two records must agree: m_ActiveWalkerTokens holds what is out
// of the pool, while m_DestructableWalkers holds the tappable walker of each lane.
// OnSplineWalkerFinished clears both, ReturnWalker only the token. The target and tutorial markers
// follow the lane slots.
constexpr int kAllLanesBit = 8;

// Where the world draws a point, bent as the camera sees it.
Vec3 Bent(Vec3 point)
{
    const Ref<CameraController> camera = CameraController::Instance();
    if (camera && camera->CurvedWorldController())
        return camera->CurvedWorldController()->BendPoint(point);
    return point;
}

}  // namespace

void Morwen::UpdateLaneWalkerSpawns()
{
    const int lines = Difficulty().m_LaneWalker_Lines;
    if (lines <= 0 || !m_LaneSpawnBag || m_LaneSpawnBag->Count() == 0)
        return;
    for (int line = 0; line < lines; ++line) {
        const float offset = m_StartLaneOffset + float(line) * Difficulty().m_LaneWalker_Offset;
        // One mask is drawn per line. With mask 10 (8 + 2) every lane gets a walker: lane 1 walks
        // and lane 0 rolls, but in the last, destructable line lane 1 rolls too. With mask 2 only
        // lane 1 gets one, in Random mode.
        const int mask = m_LaneSpawnBag->Next();
        const bool destructable = line == lines - 1;
        for (int lane = 0; lane < kLanes; ++lane) {
            const bool laneBit = (mask & (1 << lane)) != 0;
            eWalker mode = eWalker::Random;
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
    const float speed = Hero().TargetVelocity() * Difficulty().m_LaneWalker_Speed;
    const Ref<BossWalkerController> walker =
        Spawn(lLane, speed, lDestructable ? m_WalkerDestructable : m_WalkerIndestructable);
    if (!walker)
        return;
    // Only a GatorSplineWalker takes the mode; it has no effect on destructable walkers or on
    // other kinds.
    if (!lDestructable) {
        if (const Ref<GatorSplineWalker> gator = walker.As<GatorSplineWalker>())
            gator->SetMode(GatorSplineWalker::eWalker(lWalkerMode));
        return;
    }
    // A lane has one slot, so a walker still in it is finished first. Overwriting the slot alone
    // would leave the old walker out of the pool until it finished by itself or
    // ReturnAllLaneWalkers ran.
    if (const Ref<ReturnFireObject>& old = m_DestructableWalkers.at(lLane))
        if (const Ref<BossWalkerController> oldWalker = old->SplineWalkerController())
            OnSplineWalkerFinished(*oldWalker);
    m_DestructableWalkers.at(lLane) = walker->GetObject().GetComponent<ReturnFireObject>();
    SetTargetVisible(lLane, true);
    const int taps = int(eTutorialTasks::BoulderTap1) | int(eTutorialTasks::BoulderTap2);
    if ((int(m_TutorialsComplete) & taps) != taps)
        SetTutorialMarkerVisible(lLane, true);
}

Ref<BossWalkerController> Morwen::Spawn(int lLane, float lSpeed, const std::string& lPath)
{
    if (!GrummController::Instance())
        return nullptr;
    const Vec3 front = Hero().GetGrummCollisionFront();
    // Lane 1 is the middle, so lane 0 lies one lane width to the negative side. A hero's front at
    // z 100 and an m_SpawnDistance of -40 give z 140.
    const Vec3 position(Hero().LaneWidth() * float(lLane - 1), 0, front.z - m_SpawnDistance);
    return SpawnWalker(position, lSpeed, lPath);
}

Ref<BossWalkerController> Morwen::SpawnWalker(Vec3 lPosition, float lSpeed, const std::string& lPath)
{
    const AssetTokenPtr token = m_themedAssetPools->TakeAsset(lPath, m_ThemePackage->ThemeContext());
    if (!token)
        return nullptr;
    const Ref<BossWalkerController> walker = token->GetCachedComponent<BossWalkerController>();
    if (!walker) {
        // The token is not yet in the map, so it has to go back here or nothing would return it.
        token->Return();
        Log::Error(Format("[Morwen] {0} has no BossWalkerController", lPath), this);
        return nullptr;
    }
    // Recorded before Initialise receives the callback, as the callback's way to the pool looks
    // the token up by this pointer.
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
    // The sign follows the spawn side, whatever sign came in: with an m_SpawnDistance of -40 a
    // speed of 12 becomes -12, with 40 it stays 12.
    walker->speed = m_SpawnDistance < 0 ? -std::abs(lSpeed) : std::abs(lSpeed);
    return walker;
}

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

void Morwen::ReturnWalker(BossWalkerController& lWalker)
{
    const auto found = m_ActiveWalkerTokens.find(&lWalker);
    if (found == m_ActiveWalkerTokens.end())
        return;
    // The token is copied out first, since erase makes found invalid. A second return of the same
    // walker finds no entry and does nothing, so clean-up paths may overlap.
    const AssetTokenPtr token = found->second;
    m_ActiveWalkerTokens.erase(found);
    token->Return();
}

void Morwen::ReturnAllLaneWalkers()
{
    // ReturnWalker erases from the map, which would break a loop running over it, so the pointers
    // are copied first. The lane slots stay filled; HideAllTargetUI empties them.
    std::vector<BossWalkerController*> walkers;
    for (const auto& [walker, token] : m_ActiveWalkerTokens)
        walkers.push_back(walker);
    for (BossWalkerController* walker : walkers)
        ReturnWalker(*walker);
}

void Morwen::HideAllTargetUI()
{
    for (int lane = 0; lane < kLanes; ++lane) {
        if (const Ref<ReturnFireObject> walker = m_DestructableWalkers.at(lane))
            if (const Ref<BossWalkerController> controller = walker->SplineWalkerController())
                OnSplineWalkerFinished(*controller);
        // Needed for lanes with an empty slot too, where no walker's finish has hidden the
        // markers.
        SetTargetVisible(lane, false);
        SetTutorialMarkerVisible(lane, false);
    }
}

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
    // The walker's own object stays where it set off while its model runs along the lane, so the hand follows the
    // rock's root.
    const Transform& root = walker.m_Root ? *walker.m_Root : walker.GetTransform();
    if (lane < int(m_TutorialUI.size()) && m_TutorialUI[lane])
        OverlayPosition(m_TutorialUI[lane]->GetTransform(), Bent(root.Position()), *camera);
}

}  // namespace grumm
