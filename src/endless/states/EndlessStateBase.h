#pragma once

#include "Prelude.h"

namespace engine {
class Gui;
}

namespace grumm {

class EndlessStateStack;
class EndlessTrackController;
class TrackCurveAnimator;

// One way of choosing pieces. While it is on top of the stack it follows the hero along the track, has the builder lay
// what it queued, and streams the objects.
class EndlessStateBase : public Component {
    TYPE(EndlessStateBase, Component);

public:
    void Initialise(Ref<EndlessTrackController> target, Ref<EndlessStateStack> stateStack);

    virtual void OnPush() {}
    virtual void OnPop() {}
    virtual void OnGainFocus() {}
    virtual void OnLoseFocus() {}
    virtual void UpdateStateForeground();
    virtual void UpdateStateBackground() {}
    // Its lines in the developer's small window.
    virtual void DrawMiniOverview(Gui&) const {}

    // How many more pieces should lie ahead of the hero.
    int GetTrackShortageAhead() const;

protected:
    // Asked before each piece is laid. False lets only one more be laid in this frame.
    virtual bool EnqueueTracks() = 0;
    void TryDequeueTracks();
    static TrackCurveAnimator& WorldBend();

    Ref<EndlessTrackController> m_Target;
    Ref<EndlessStateStack> m_StateStack;
};

}  // namespace grumm
