/*
 * Tells the components of a pooled model when it enters and leaves use, and checks that its
 * template can be re-used.
 */
#include "track/objects/TrackObjectModel.h"

#include "track/effects/ParticleBehaviours.h"
#include "track/objects/TrackObjectCollision.h"

namespace grumm {

DESCRIBE(TrackObjectModel) {}

void TrackObjectModel::AppliedToTrack(const Ref<TrackObjectCollision>& collision)
{
    trackObjectCollision = collision;
    OnAppliedToTrack.Raise(*this);
    // Set after the event, so listeners still see IsApplied() as false while they are being told.
    // On removal it likewise stays true until they have finished.
    m_IsApplied = true;
}

void TrackObjectModel::RemovedFromTrack()
{
    OnRemovedFromTrack.Raise(*this);
    trackObjectCollision = nullptr;
    m_IsApplied = false;
}

void TrackObjectModel::RunValidation()
{
    ValidationUtility::CheckMissingMeshes(this);
    // Inactive children are counted too, since an effect may be switched on only later.
    const auto destroyers =
        std::ranges::count_if(GetComponentsInChildren<OneShotEffect>(Inactive::Include),
                              [](const Ref<OneShotEffect>& effect) { return !effect->m_OnlyDeactivate; });
    if (destroyers > 0)
        throw ValidationException(
            fmt::format("Pooled objects are re-used, so a OneShotEffect must be set to deactivate only. Found: {}",
                        destroyers),
            GetObject());
}

DESCRIBE(ObstacleBase)
{
    METHOD(OnCollidedWithKart);
}

}  // namespace grumm
