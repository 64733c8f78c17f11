#pragma once

#include "base/Validation.h"

namespace grumm {

ENUM(eCollisionCutsceneType, None, Wall, Car, Train, Hurdle);

// The kind of death that an obstacle stands for. Any kind but None needs a marker inside the obstacle.
struct CollisionCutsceneInfo {
    RECORD(CollisionCutsceneInfo);

    eCollisionCutsceneType type = eCollisionCutsceneType::None;
    Ref<Transform> marker;
};

// Labels the colliders on and below its object, for the sound and the report of a crash into one of them.
class ColliderMeta : public Component, public IValidatable {
    TYPE(ColliderMeta, Component);

public:
    void RunValidation() override;

    std::string metricDeathName;
    CollisionCutsceneInfo cutsceneInfo;
};

}  // namespace grumm
