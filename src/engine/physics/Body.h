#pragma once

#include "engine/Engine.h"

namespace engine {

// Makes the colliders on and below its object one thing: their messages reach this object too. It moves only when told.
class Body : public Component {
    TYPE(Body, Component);

public:
    Vec3 Position() const { return GetTransform().Position(); }
    // World values. Casts see the move at once, and triggers in the next physics step.
    void MovePosition(Vec3 position) { GetTransform().SetPosition(position); }
    void MoveRotation(Quat rotation) { GetTransform().SetRotation(rotation); }
};

}  // namespace engine
