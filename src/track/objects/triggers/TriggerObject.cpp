/*
 * Turns authored trigger data into live box colliders on the track. The factory functions each
 * make a new scene object and fill in layer, tag, name and size on its data component. When a view
 * is placed, it copies those four values onto its own object and collider. Respawn zones take the
 * same route with their own layer and tag.
 */
#include "track/objects/triggers/TriggerObject.h"

#include "engine/physics/Collider.h"
#include "game/GameLayers.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {
namespace {

Ref<TriggerObjectData> CreateTrigger(std::string tag, std::string name = {},
                                     Vec3 size = TriggerObjectData::kDefaultTriggerSize)
{
    const Ref<TriggerObjectData> trigger = SceneObject::Create("Trigger")->AddComponent<TriggerObjectData>();
    trigger->layer = LayerNumber(GameLayers::Triggers);
    trigger->tag = std::move(tag);
    trigger->triggerName = std::move(name);
    trigger->size = size;
    return trigger;
}

}  // namespace

DESCRIBE(TriggerObjectData)
{
    FIELD(size);
    FIELD(layer);
    FIELD(triggerName);
    FIELD(tag);
}

Ref<TriggerObjectData> TriggerObjectData::CreateDefault()
{
    return CreateTrigger({});
}

Ref<TriggerObjectData> TriggerObjectData::CreateTutorialZone()
{
    return CreateTrigger("Trigger_Tutorial");
}

Ref<TriggerObjectData> TriggerObjectData::CreateRenderTransition()
{
    return CreateTrigger("Trigger_RenderTransition");
}

Ref<TriggerObjectData> TriggerObjectData::CreateSkateboardWarning()
{
    return CreateTrigger("Trigger_GrindRail");
}

Ref<TriggerObjectData> TriggerObjectData::CreateKnocker(bool moveLeft)
{
    // A knocker is 3 wide and 0.5 deep, but keeps the default height of 50.
    return CreateTrigger("Trigger_Knocker", moveLeft ? "Knocker Left" : "Knocker Right",
                         {3, kDefaultTriggerSize.y, 0.5f});
}

Ref<TriggerObjectData> TriggerObjectData::CreateTunnelEnterExit(bool isEntrance, bool isTall)
{
    const Ref<TriggerObjectData> trigger =
        CreateTrigger(isTall ? "Trigger_TallTunnel" : "Trigger_Tunnel",
                      isEntrance ? "TriggerTunnelEnter" : "TriggerTunnelExit", {10, 4, 4});
    // Entrance and exit alike are shifted by the same offset, so the two stay matched.
    trigger->splineOffsetPos = {0, 2};
    return trigger;
}

void TriggerObjectData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    // The name can hold a side, as in "Knocker Left", so it is put through the mirroring as well
    // as the placement.
    TrackSystemHelper::TryMirrorAssetPath(triggerName);
}

DESCRIBE(RespawnTriggerData) {}

Ref<RespawnTriggerData> RespawnTriggerData::CreateRespawnZone()
{
    // CreateTrigger would add the base data type, so the fields are set here. Size keeps its
    // default and the name stays empty.
    const Ref<RespawnTriggerData> zone = SceneObject::Create("Respawn")->AddComponent<RespawnTriggerData>();
    zone->layer = LayerNumber(GameLayers::RespawnZones);
    zone->tag = "Respawn";
    return zone;
}

DESCRIBE(TriggerObjectTrackView) {}

void TriggerObjectTrackView::OnPlaced()
{
    const TriggerObjectData& data = DataAs<TriggerObjectData>();
    GetObject().SetLayer(data.layer);
    GetObject().SetTag(data.tag);
    GetObject().SetName(data.triggerName);
    // A collider that is already on the object is reused, so placing the view again adds no second
    // box.
    const Ref<BoxCollider> box = GetObject().GetOrAddComponent<BoxCollider>();
    box->SetSize(data.size);
    box->SetCenter(kZero);
    box->SetEnabled(true);
}

DESCRIBE(RespawnTriggerTrackView) {}

}  // namespace grumm
