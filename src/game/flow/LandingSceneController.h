#pragma once

#include "Prelude.h"

namespace grumm {

class PreAllocateComponent;

// The small scene in which the game starts. It has the PreAllocateComponent on its object grow the heap, and then loads
// the main scene.
class LandingSceneController : public Component {
    TYPE(LandingSceneController, Component);

public:
    // The device store's note of what a tester chose in the debug window.

    void LoadNextLevel() const;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDebugWindowClosed() const;

    bool showDebugPreallocateMenu = false;
    int raceTrackSceneIndex = 1;

    Ref<PreAllocateComponent> m_PreAllocate;
};

}  // namespace grumm
