#pragma once

#include "track/objects/TrackObjectParts.h"
#include "track/objects/pickups/JumpPathData.h"
#include "track/objects/pickups/PlaceholderPickup.h"

namespace grumm {

// The arc is worked out once, in the first update. The pick-ups are this view's children, by which the pick-up manager
// knows to raise the pitch from one to the next.
class JumpPathTrackView : public TrackViewBase {
    TYPE(JumpPathTrackView, TrackViewBase);

public:
    static constexpr size_t kMaxModels = 32;  // a longer arc is cut short
    static constexpr float kDeactivateTime = 1;

    int PickupCount() const { return static_cast<int>(m_Arc.size()); }

private:
    void OnPlaced() override;
    void UpdateAssets(const Window& window) override;
    void ReturnAssets() override;
    void OnPickupStateChanged(ePickups kind, bool began) override;

    void CreateArc(float distance);
    std::string_view ModelPathAt(int index) const;
    void TakeModel(int index);

    std::array<TrackObjectParts, kMaxModels> m_Slots;
    std::vector<SplinePose> m_Arc;
    bool m_IsArcCreated = false;
    PlaceholderChoice m_EndPickup;
};

}  // namespace grumm
