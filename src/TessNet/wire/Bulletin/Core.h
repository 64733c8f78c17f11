#pragma once

#include "TessNet/model/Messages.h"

// Notices that the server keeps for all players or for one. Their times are epoch milliseconds.
namespace TessNetClient::Bulletin::Core {

struct Bulletin : TessNetObject {
    int64_t UniqueIdentifier = 0;
    Text Identifier;  // two bulletins with one identifier are the same
    int Priority = 0;
    WIRE(TessNetObject, UniqueIdentifier, Identifier, Priority);
};

struct GlobalBulletin : Bulletin {
    int64_t StartTimestamp = 0;
    int64_t EndTimestamp = 0;
    WIRE(Bulletin, StartTimestamp, EndTimestamp);
};

struct UserBulletin : Bulletin {
    Text TargetUserIdentifier;
    Text SourceUserIdentifier;
    bool RequestedReceipt = false;
    int64_t SentTimestamp = 0;
    WIRE(Bulletin, TargetUserIdentifier, SourceUserIdentifier, RequestedReceipt, SentTimestamp);
};

struct ReceiptBulletin : UserBulletin {
    int64_t ReceivedTimestamp = 0;
    Shared<Bulletin> OriginalBulletin;
    WIRE(UserBulletin, ReceivedTimestamp, OriginalBulletin);
};

struct GetActiveBulletins : TessNetRequest {
    int64_t DebugTimeOffset = 0;
    int64_t LocalTimeOffset = 0;  // local time minus UTC, in milliseconds
    WIRE(TessNetRequest, DebugTimeOffset, LocalTimeOffset);
};

struct GetDebugBulletins : TessNetRequest {
    Text DebugDocumentName;
    WIRE(TessNetRequest, DebugDocumentName);
};

struct GetActiveBulletinsResponse : TessNetResponse {
    List<Shared<Bulletin>> Bulletins;
    WIRE(TessNetResponse, Bulletins);
};

struct MarkBulletinsAsRead : TessNetRequest {
    List<int64_t> UniqueIdentifiers;
    List<Text> Identifiers;
    WIRE(TessNetRequest, UniqueIdentifiers, Identifiers);
};

}  // namespace TessNetClient::Bulletin::Core
