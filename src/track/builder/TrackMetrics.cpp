/*
 * Turns a position on the track into text entries for an analytics record. AddTrackData finds the
 * node closest in z, writes a few short keys, then gathers fuller details in a second map, which
 * it stores under one key as a JSON string.
 */
#include "track/builder/TrackMetrics.h"

#include "base/json/JSONBuilder.h"
#include "track/builder/TrackBuilder.h"

namespace grumm::TrackMetrics {

namespace {

std::string DescribeLayer(const TrackNodeLayerMgr& layer, bool includeConfig)
{
    // A layer without a template reads the same as an empty slot, since the configuration's name
    // can only come from the template.
    if (!layer.HasLayer() || !layer.LayerMeta()->LayerTemplate())
        return "None";
    std::string text = ResMan::PrettyAssetName(layer.LayerPath());
    if (includeConfig)
        text += ":" + layer.LayerMeta()->LayerTemplate()->GetConfiguration(layer.LayerConfigIdx()).name;
    return text;
}

std::string ToJson(const Keys& keys)
{
    Json object = Json::Object();
    for (const auto& [key, value] : keys)
        object.Set(key, value);
    return object.Dump();
}

}  // namespace

void AddTrackData(Keys& keys, Vec3 position, float drivingVelocity, const TrackBuilder& builder)
{
    const Ref<TrackNode> node = builder.FindClosestNodeFast(position.z).node;
    if (!node)
        return;
    const Vec3 local = node->GetTransform().InverseTransformPoint(position);
    // The position within the piece, cut to a whole number: 12.9 gives 12.
    keys["trackZ"] = ToText(TruncateToInt(local.z));
    keys["theme"] = node->ThemeContext().ToString();
    AddLayerInfo(keys, *node, TrackNode::LayerMgrId::LaneItem, true);

    Keys details{{"trackXYZ", ToText(local)}, {"drivingVelocity", ToText(drivingVelocity, "f1")}};
    AddLayerInfo(details, *node, TrackNode::LayerMgrId::LaneItem, true);
    AddLayerInfo(details, *node, TrackNode::LayerMgrId::BaseMesh, true);
    keys["trackData"] = ToJson(details);
}

void AddLayerInfo(Keys& keys, const TrackNode& node, TrackNode::LayerMgrId layer, bool includeConfig)
{
    keys[EnumName(layer)] = DescribeLayer(node.GetLayerMgr(layer), includeConfig);
}

void TrackPositionJSON::Write(JSONBuilder& json) const
{
    // The key names are spelled out here, so renaming a field leaves the written JSON as it was.
    json.AppendValue("layer", layer);
    json.AppendValue("config", config);
    json.AppendValue("track", track);
    json.AppendValue("lane", lane);
    json.AppendValue("laneTf", laneTf);
    json.AppendValue("laneOffset", laneOffset);
}

}  // namespace grumm::TrackMetrics
