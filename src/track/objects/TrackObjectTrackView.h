#pragma once

#include "track/objects/TrackObjectParts.h"

namespace grumm {

// The view of a plain prop. It holds a model and a collision only while the prop is within the asset range.
class TrackObjectTrackView : public TrackViewBase {
    TYPE(TrackObjectTrackView, TrackViewBase);

public:
    virtual bool HasModels() const { return m_Parts.IsHeld(); }

protected:
    void UpdateAssets(const Window& window) override;
    void ReturnAssets() final { ReturnModel(); }
    virtual void TakeModel();
    virtual void ReturnModel() { m_Parts.Return(); }

    TrackObjectParts m_Parts;
};

}  // namespace grumm
