/*
 * Looks up the view class registered for an object's exact class of data, and adds a component of
 * that class to the target. The layer factory also hands over the data, while a track view gets
 * its data later, in OnAppliedToTrack.
 */
#include "track/builder/views/ViewFactories.h"

namespace grumm {

const Type* ViewTypeTable::ViewTypeForData(const ITrackObjectData& data) const
{
    // Find gives a pointer to the stored entry, hence the double pointer: null means that the
    // class is not listed.
    const Type* const* viewType = m_ViewTypes.Find(&data.GetType());
    return viewType ? *viewType : nullptr;
}

Ref<Component> ViewTypeTable::AddView(SceneObject& target, const ITrackObjectData& data) const
{
    const Type* viewType = ViewTypeForData(data);
    return viewType ? target.AddComponent(*viewType) : nullptr;
}

// The tables describe classes, so like those they outlast every world.
TrackObjectTrackViewFactory& TrackObjectTrackViewFactory::Instance()
{
    // Made on the first call, so that registration can use it while the program's other statics
    // are still being initialised.
    static TrackObjectTrackViewFactory factory;
    return factory;
}

TrackObjectLayerViewFactory& TrackObjectLayerViewFactory::Instance()
{
    static TrackObjectLayerViewFactory factory;
    return factory;
}

Ref<ITrackObjectTrackView> TrackObjectTrackViewFactory::AddViewForData(SceneObject& target,
                                                                       const ITrackObjectData& data) const
{
    return AddView(target, data).As<ITrackObjectTrackView>();
}

Ref<ITrackObjectLayerView> TrackObjectLayerViewFactory::AddViewForData(SceneObject& target,
                                                                       ITrackObjectData& data) const
{
    const Ref<ITrackObjectLayerView> view = AddView(target, data).As<ITrackObjectLayerView>();
    if (view)
        view->SetData(data);
    return view;
}

}  // namespace grumm
