/*
 * Exposes the crash labels as fields and validates them: a metric name is required, and a marker
 * must be set exactly when the cutscene type is not None.
 */
#include "game/collision/ColliderMeta.h"

namespace grumm {

DESCRIBE(CollisionCutsceneInfo)
{
    FIELD(type);
    FIELD(marker);
}

DESCRIBE(ColliderMeta)
{
    FIELD(metricDeathName);
    FIELD(cutsceneInfo);
}

void ColliderMeta::RunValidation()
{
    const bool usesMarker = cutsceneInfo.type != eCollisionCutsceneType::None;
    const Ref<Transform>& marker = cutsceneInfo.marker;

    if (metricDeathName.empty())
        throw ValidationException("Expected metricDeathName to be set", this);
    if (usesMarker && !marker)
        throw ValidationException("Expected cutscene marker to be setup as it is flagged to be used", this);
    // Relies on the check above, since a null marker would be dereferenced here.
    if (usesMarker && !marker->IsChildOf(GetTransform()))
        throw ValidationException("Expected cutscene marker to be a child of this object", this);
    if (!usesMarker && marker)
        throw ValidationException("Expected cutscene marker to be null as it is NOT flagged to be used", this);
}

}  // namespace grumm
