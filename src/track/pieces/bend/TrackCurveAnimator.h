#pragma once

#include "Prelude.h"

namespace grumm {

// Changes the bend of the world as the hero travels: for each plane, a queue of transitions that run by distance.
class TrackCurveAnimator : public Component {
    TYPE(TrackCurveAnimator, Component);

public:
    // Sideways, and up or down.
    ENUM(BendPlane, xz, yz);

    struct BendState {
        float bend = 0;
        float zOffset = 0;  // metres from the camera at which the bend starts

        static BendState Lerp(BendState pStart, BendState pEnd, float t);
        std::string ToString() const;
        bool operator==(const BendState&) const = default;
    };

    struct TransitionData {
        float distance = 0;  // of travel; 0 is at once
        BendState target;
    };

    // The bend of one plane.
    class BendAnimator {
    public:
        static constexpr float kMaxDrawDistance = 120;

        BendState CalculateCurrentState() const;
        void EnqueueBend(float pBend);
        void EnqueueDelay(float pMeters);
        void SetBend(float pBend);
        void AddDistance(float pMeters, float pDrawDistance);

    private:
        std::vector<TransitionData> queue{1};  // never empty; the first is under way
        float distanceRemaining = 0;
        float drawDistance = kMaxDrawDistance;
        BendState start;
    };

    // A bend to the other side flattens first, and then comes in from out of sight.
    void EnqueueBend(BendPlane pPlane, float pBend) { Animator(pPlane).EnqueueBend(pBend); }
    // Holds the last bend queued for that many metres.
    void EnqueueDelay(BendPlane pPlane, float pDistance) { Animator(pPlane).EnqueueDelay(pDistance); }
    // At once, dropping the queue.
    void SetBend(BendPlane pPlane, float pBend) { Animator(pPlane).SetBend(pBend); }
    BendState GetBendState(BendPlane pPlane) const;
    // Travel beyond the end of a transition does not count towards the next.
    void AddDistance(float pMeterDelta, float pMaxDrawDistance);
    // Writes a state to the active curved-world controller.
    static void Apply(BendState pState, BendPlane pPlane);

    bool autoApply = false;  // both planes, every frame

private:
    void OnFrame() override;
    BendAnimator& Animator(BendPlane plane) { return bendAnimators.at(static_cast<size_t>(plane)); }

    std::array<BendAnimator, 2> bendAnimators;
};

}  // namespace grumm
