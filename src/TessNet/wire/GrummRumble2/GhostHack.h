/*
 * Files a key under a track and its owner's Facebook id, and fetches the keys of a track.
 */
#pragma once

#include "TessNet/model/Messages.h"

// Recorded runs, by track.
namespace TessNetClient::GrummRumble2::GhostHack {

struct SubmitGhostHack : TessNetRequest {
    Text TrackIdentifier;
    Text FacebookId;
    Text GhostKey;
    WIRE(TessNetRequest, TrackIdentifier, FacebookId, GhostKey);
};

struct RetrieveGhostHack : TessNetRequest {
    Text TrackIdentifier;
    WIRE(TessNetRequest, TrackIdentifier);
};

struct RetrieveGhostHackResponse : TessNetResponse {
    // Runs in step with FacebookIds: GhostKeys[2] belongs to FacebookIds[2], so sort or filter
    // both together.
    List<Text> GhostKeys;
    List<Text> FacebookIds;  // the owner of each key
    WIRE(TessNetResponse, GhostKeys, FacebookIds);
};

}  // namespace TessNetClient::GrummRumble2::GhostHack
