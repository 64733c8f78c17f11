/*
 * Leads the hero from the boss's track back to the endless one: an entry piece at a given
 * position, a tunnel if the data asks for one, and an exit piece in the theme to return to.
 * PushState stores the position and theme, and the stack then calls OnPush, which replaces the old
 * track and queues the pieces. The base class lays the rest as the hero advances.
 * UpdateStateForeground meanwhile compares his piece with startNode and, once he is past it,
 * raises the event and pops the state.
 */
#include "endless/states/BossExitState.h"

#include "endless/EndlessTrackController.h"
#include "endless/themes/EndlessThemePackage.h"
#include "game/hero/GrummController.h"
#include "track/pieces/bend/TrackCurveAnimator.h"

namespace grumm {

namespace {

constexpr float kEndTravel = 0.9f;

}  // namespace

DESCRIBE(BossExitStateData)
{
    FIELD(entryTrack);
    FIELD(tunnelTrack);
    FIELD(exitTrack);
    FIELD(repeatTrackLength);
}

DESCRIBE(BossExitState)
{
    METHOD(OnGrummEnteredTunnel);
}

void BossExitState::Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack,
                               Ref<BossExitStateData> data)
{
    Super::Initialise(std::move(target), std::move(stateStack));
    m_Data = std::move(data);
}

void BossExitState::PushState(Vec3 pStartPos, const EndlessThemeDescriptor& pTheme)
{
    // Both are set before the push, since the stack calls OnPush at once and it reads them.
    startPos = pStartPos;
    startTheme = pTheme;
    m_StateStack->PushState(this);
}

void BossExitState::OnPush()
{
    m_Target->CullAllActiveTracks();
    m_Target->ClearQueue();

    EndlessThemePackage& package = m_Target->ThemePackage();
    const auto transition = std::make_shared<EndlessTrackNodeData>(EndlessThemeDescriptor::CreateTransition(),
                                                                   package.Transition().EffectsName());
    const auto theme = std::make_shared<EndlessTrackNodeData>(startTheme, startTheme.GetEffectsName(package));

    m_Target->EnqueueOneTrack(transition, m_Data->entryTrack);
    // EnqueueTracks returns false in this state, so the call lays at most one piece. The entry
    // piece can thus be moved to startPos before another is laid after it.
    TryDequeueTracks();
    if (!m_Target->Builder()->ActiveTracks().empty()) {
        const Ref<TrackNode>& entry = m_Target->Builder()->ActiveTracks().front();
        entry->GetTransform().SetPosition(startPos);
        entry->FinaliseNodeMovement();
    }
    if (m_Data->repeatTrackLength > 0)
        m_Target->EnqueueTrack(transition, m_Data->tunnelTrack, m_Data->repeatTrackLength,
                               EndlessTrackController::kNoLimit);
    m_Target->EnqueueOneTrack(theme, m_Data->exitTrack);
    TryDequeueTracks();

    const EndlessSubTheme& subTheme = startTheme.GetSubTheme(package);
    // The yz bend is made non-negative whatever sign the theme gives it; the xz bend keeps its
    // sign.
    WorldBend().EnqueueBend(TrackCurveAnimator::BendPlane::yz, std::abs(subTheme.MaxCurvedWorldBendYZ()));
    WorldBend().EnqueueBend(TrackCurveAnimator::BendPlane::xz, subTheme.CurvedWorldBendXZ());
    startNode = m_Target->Builder()->Current();
}

void BossExitState::UpdateStateForeground()
{
    Super::UpdateStateForeground();
    if (!startNode)
        return;
    const TrackBuilder::ClosestNode under =
        m_Target->Builder()->FindClosestNodeFast(GrummController::Instance()->GetGrummCollisionFront().z);
    if (!IsPastEntry(under.node, under.travel))
        return;
    // Cleared before the event, so that a later update stops at the check above and cannot raise
    // it twice.
    startNode = nullptr;
    OnBossTrackOffscreen.Raise();
    m_StateStack->PopState();
}

bool BossExitState::IsPastEntry(const Ref<TrackNode>& under, float travel) const
{
    if (!under)
        return false;
    // Culled once he is a piece or two beyond it.
    if (std::ranges::count(m_Target->Builder()->ActiveTracks(), startNode) == 0)
        return true;
    // On the entry piece itself, a travel of 0.85 keeps the state and 0.95 ends it.
    if (under == startNode)
        return travel > kEndTravel;
    // A long frame, or the outro's placing, may carry him beyond the entry piece without ever finding him on it.
    for (Ref<TrackNode> node = under->ParentNode(); node; node = node->ParentNode())
        if (node == startNode)
            return true;
    return false;
}

}  // namespace grumm
