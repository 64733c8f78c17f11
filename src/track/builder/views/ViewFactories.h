#pragma once

#include "engine/core/OrderedMap.h"
#include "track/builder/views/ITrackView.h"
#include "track/builder/views/TrackOptimiser.h"

namespace grumm {

// The class of view for each class of data. Only the exact class counts: a subclass that is not listed has no view.
class ViewTypeTable {
public:
    void AddViewType(const Type& dataType, const Type& viewType) { m_ViewTypes[&dataType] = &viewType; }
    // Null when there is none.
    const Type* ViewTypeForData(const ITrackObjectData& data) const;

protected:
    Ref<Component> AddView(SceneObject& target, const ITrackObjectData& data) const;

private:
    OrderedMap<const Type*, const Type*> m_ViewTypes;
};

class TrackObjectTrackViewFactory : public ViewTypeTable {
public:
    static TrackObjectTrackViewFactory& Instance();
    // Empty when the data has no view.
    Ref<ITrackObjectTrackView> AddViewForData(SceneObject& target, const ITrackObjectData& data) const;
};

class TrackObjectLayerViewFactory : public ViewTypeTable {
public:
    static TrackObjectLayerViewFactory& Instance();
    // Hands the data to the new view. Empty when the data has no view.
    Ref<ITrackObjectLayerView> AddViewForData(SceneObject& target, ITrackObjectData& data) const;
};

// Makes a kind of track object known to both factories and to the optimiser, once, as the program starts:
//     const bool kTrain = RegisterTrackObjectKind<TrainData, TrainLayerView, TrainTrackView>(eObjectType::Train);
template <std::derived_from<ITrackObjectData> Data, std::derived_from<ITrackObjectLayerView> LayerView,
          std::derived_from<ITrackObjectTrackView> TrackView>
bool RegisterTrackObjectKind(TrackOptimiser::eObjectType type)
{
    TrackObjectLayerViewFactory::Instance().AddViewType(Data::StaticType(), LayerView::StaticType());
    TrackObjectTrackViewFactory::Instance().AddViewType(Data::StaticType(), TrackView::StaticType());
    TrackOptimiser::AddObjectDataType(Data::StaticType(), type);
    return true;
}

}  // namespace grumm
