#pragma once

#include "TessNet/model/Messages.h"

// The friends whose scores lie just ahead of a run.
namespace TessNetClient::GrummRumble2::FriendChase {

struct FriendChaseScore : TessNetObject {
    int Score = 0;
    Text DisplayName;
    Text ImageUrl;
    WIRE(TessNetObject, Score, DisplayName, ImageUrl);
};

struct GetFriendChaseStream : TessNetRequest {
    GetFriendChaseStream() = default;
    GetFriendChaseStream(int score, int friendBuffer) : Score(score), FriendBuffer(friendBuffer) {}

    int Score = 0;
    int FriendBuffer = 0;  // how many friends above that score
    WIRE(TessNetRequest, Score, FriendBuffer);
};

struct GetFriendChaseStreamResponse : TessNetResponse {
    List<Shared<FriendChaseScore>> FriendChaseScores;  // the last is chased first
    WIRE(TessNetResponse, FriendChaseScores);
};

}  // namespace TessNetClient::GrummRumble2::FriendChase
