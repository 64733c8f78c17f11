#pragma once

#include "Prelude.h"

// Small components that give a piece of scenery some life or variety.
namespace grumm {

// Shows its objects one at a time, in turn.
class TimedAlternator : public Component {
    TYPE(TimedAlternator, Component);

    void OnFrame() override;

    std::vector<Ref<SceneObject>> AlternatingObjects;
    float TimePerObject = 0;  // it stands still unless this is above 0

    size_t m_CurrentObjectIndex = 0;
    float m_Elapsed = 0;
};

// Takes a new size and angle each time it is shown.
class Crack : public Component {
    TYPE(Crack, Component);

    void OnActivated() override;
};

// Starts the default clip again whenever nothing is playing.
class LoopAnimation : public Component {
    TYPE(LoopAnimation, Component);

    void OnFrame() override;
};

// Takes a random heading and height, once.
class MountainTallCentreStartRotation : public Component {
    TYPE(MountainTallCentreStartRotation, Component);

    void OnCreated() override;
};

}  // namespace grumm
