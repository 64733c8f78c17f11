#include "track/builder/views/ViewFactories.h"
#include "track/objects/authoring/ObstacleLayerViews.h"
#include "track/objects/authoring/PickupLayerViews.h"
#include "track/objects/obstacles/BreakableObject.h"
#include "track/objects/obstacles/SidePopper.h"
#include "track/objects/obstacles/TrainTrackView.h"
#include "track/objects/pickups/JumpPathTrackView.h"
#include "track/objects/pickups/PickupPath.h"
#include "track/objects/triggers/TriggerObject.h"

namespace grumm {
namespace {

using enum TrackOptimiser::eObjectType;

// Each kind of track object: its data, its view while authoring, and its view on the track.
[[maybe_unused]] const bool kKinds[] = {
    RegisterTrackObjectKind<TrackObjectData, TrackObjectLayerView, TrackObjectTrackView>(TrackObject),
    RegisterTrackObjectKind<BreakableObjectData, BreakableObjectLayerView, BreakableObjectTrackView>(Breakable),
    RegisterTrackObjectKind<SidePopperData, SidePopperLayerView, SidePopperTrackView>(SidePopper),
    RegisterTrackObjectKind<LaneWalkerData, LaneWalkerLayerView, LaneWalkerTrackView>(LaneWalker),
    RegisterTrackObjectKind<TrainData, TrainLayerView, TrainTrackView>(Train),
    RegisterTrackObjectKind<TriggerObjectData, TriggerObjectLayerView, TriggerObjectTrackView>(TriggerObject),
    RegisterTrackObjectKind<RespawnTriggerData, RespawnTriggerLayerView, RespawnTriggerTrackView>(RespawnTrigger),
    RegisterTrackObjectKind<PlaceholderPickupData, PlaceholderPickupLayerView, PlaceholderPickupTrackView>(
        PlaceholderPickup),
    RegisterTrackObjectKind<JumpPathData, JumpPathLayerView, JumpPathTrackView>(JumpPath),
    RegisterTrackObjectKind<PickupPathData, PickupPathLayerView, PickupPathTrackView>(PickupPath),
};

}  // namespace
}  // namespace grumm
