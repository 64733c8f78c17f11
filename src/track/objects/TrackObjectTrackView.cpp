/*
 * Takes the prop's parts when it comes into the asset window and returns them when it leaves. If
 * neither part could be had, HasModels stays false and the next update within the window tries
 * again.
 */
#include "track/objects/TrackObjectTrackView.h"

namespace grumm {

DESCRIBE(TrackObjectTrackView) {}

void TrackObjectTrackView::UpdateAssets(const Window& window)
{
    const bool isWanted = OverlapsWindow(window);
    if (isWanted && !HasModels())
        TakeModel();
    else if (!isWanted && HasModels())
        ReturnModel();
}

void TrackObjectTrackView::TakeModel()
{
    const TrackObjectData& data = DataAs<TrackObjectData>();
    m_Parts.Take(*this, data.modelTemplatePath, data.collisionTemplatePath);
    m_Parts.SetGrindGroup(data.contiguousGroup);
    m_Parts.Stretch(LayerScale(), LayerScale());
    m_Parts.Show(true);
    m_Parts.Apply();
}

}  // namespace grumm
