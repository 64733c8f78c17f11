/*
 * Shows the pick-ups of one jump arc, each in the slot with its own index. The first update fixes
 * the arc from the speed expected at that point, and later updates only take and return models as
 * places enter and leave the window. In a boost jump the last place waits for m_EndPickup, which
 * is settled before the models are taken.
 */
#include "track/objects/pickups/JumpPathTrackView.h"

#include "track/objects/Run.h"

namespace grumm {
namespace {

// Must match the method's name as it is spelled, since Invoke and CancelInvoke find it by this
// text.
constexpr std::string_view kUpdateVisibility = "UpdatePickupBehvaiours";

}  // namespace

DESCRIBE(JumpPathTrackView) {}

void JumpPathTrackView::OnPlaced()
{
    m_IsArcCreated = false;
    m_EndPickup.Reset();
    // The choice then counts as made, so the manager is not asked.
    if (DataAs<JumpPathData>().placeholderPickups.empty())
        m_EndPickup.SettleForFallback();
}

void JumpPathTrackView::UpdateAssets(const Window& window)
{
    // The flag is set even if the arc turns out empty, so it is not worked out again until the
    // next placement.
    if (!std::exchange(m_IsArcCreated, true))
        CreateArc(window.distance);
    if (m_Arc.empty())
        return;
    m_EndPickup.MakeWhenNear(window.distance - m_Arc.back().position.z, window.ahead,
                             DataAs<JumpPathData>().placeholderPickups, true);
    for (int index = 0; index < PickupCount(); ++index) {
        const bool isWanted = window.Contains(m_Arc[index].position.z * LayerScale());
        if (isWanted && !m_Slots[index].IsHeld())
            TakeModel(index);
        else if (!isWanted && m_Slots[index].IsHeld())
            m_Slots[index].Return();
    }
}

void JumpPathTrackView::CreateArc(float distance)
{
    const JumpPathData& data = DataAs<JumpPathData>();
    data.CalcLocalJumpPositions(m_Arc, Run::SpeedAt(distance));
    // Each pick-up needs a slot. After a cut, the last one kept becomes the end of the arc.
    m_Arc.resize(std::min(m_Arc.size(), kMaxModels));
    if (data.IsBoostJump() && !m_Arc.empty())
        m_Arc.back().rotation = kNoRotation;
}

std::string_view JumpPathTrackView::ModelPathAt(int index) const
{
    const JumpPathData& data = DataAs<JumpPathData>();
    if (!data.IsBoostJump())
        return data.modelTemplatePath;
    if (index == PickupCount() - 1)
        return m_EndPickup.Path(data.placeholderPickups, data.fallbackPlaceholderPickup);
    // Of 11 pick-ups, 0 to 8 are coins with shares from 0 to 1, 9 is the gap and 10 the
    // placeholder.
    const int onArc = PickupCount() - JumpPathData::kPlaceholderEndReserve;
    return index < onArc ? Run::CoinJumpPickup(float(index) / float(std::max(onArc - 1, 1))) : std::string_view();
}

void JumpPathTrackView::TakeModel(int index)
{
    const JumpPathData& data = DataAs<JumpPathData>();
    const SplinePose& local = m_Arc[index];
    const float distance = SplineDistance(local.position.z);
    const std::string_view model = ModelPathAt(index);
    // The slot stays free, so a placeholder not yet chosen is tried again in the next update.
    if (model.empty() || distance < 0 || distance > GetPlacement().layerDistanceMax)
        return;
    const std::string_view collision = data.IsBoostJump() ? std::string_view() : data.collisionTemplatePath;
    if (!m_Slots[index].TakeAndShow(*this, model, collision,
                                    SplineFrame(local.position.z) * data.SplineOffsetOf(local)))
        Log::Error(fmt::format("ModelPath load failed:{}", model), this);
}

// It is hidden only after a while, so that the arc does not vanish under a hero who is still on it.
void JumpPathTrackView::OnPickupStateChanged(ePickups, bool)
{
    if (ShouldShow())
        UpdatePickupBehvaiours();
    else if (GetObject().IsActiveSelf())
        Invoke(kUpdateVisibility, kDeactivateTime);
}

void JumpPathTrackView::ReturnAssets()
{
    // A delayed call must not reach the view after its models are gone.
    CancelInvoke(kUpdateVisibility);
    for (; !m_Arc.empty(); m_Arc.pop_back())
        m_Slots[m_Arc.size() - 1].Return();
}

}  // namespace grumm
