#pragma once

#include "Prelude.h"

namespace grumm {

// Keeps the action near the origin, where floats are finest: once the focus has strayed far enough, everything under
// the root is shifted back. It knows nothing of world positions that others keep, such as those of baked splines.
class SceneTransposer : public Component {
    TYPE(SceneTransposer, Component);

public:
    // Shifts the root's children, and the particles below them that live in world space.
    void ExecuteMove(Vec3 delta);

    Ref<Transform> focusObject;
    Ref<Transform> gameSceneRoot;
    float relocationDistance = 50;

private:
    void OnFrame() override;
};

}  // namespace grumm
