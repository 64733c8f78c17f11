#pragma once

#include "TessNet/model/Messages.h"

// Named documents that the server keeps for each player and replaces by compare-and-set.
namespace TessNetClient::CloudDocument::Core {

struct CloudDocument : TessNetClientSerialisable {
    void DeserialiseRecord(const engine::Json& json) override;

    Text Name;
    int64_t Timestamp = 0;  // the server's, in epoch milliseconds
    Shared<WireMap> Content;
    WIRE(TessNetClientSerialisable, Name, Timestamp, Content);
};

struct GetTimestamp : TessNetRequest {
    Text Name;
    int DataStructureVersion = 0;
    WIRE(TessNetRequest, Name, DataStructureVersion);
};

struct GetDocument : TessNetRequest {
    Text Name;
    int DataStructureVersion = 0;
    WIRE(TessNetRequest, Name, DataStructureVersion);
};

struct SetDocument : TessNetRequest {
    Text Name;
    int64_t Timestamp = 0;                      // of the version on which the upload is based
    Shared<TessNetClientSerialisable> Content;  // a CloudDocument
    int DataStructureVersion = 0;
    WIRE(TessNetRequest, Name, Timestamp, Content, DataStructureVersion);
};

struct SetPartialDocument : TessNetRequest {
    Text Name;
    int64_t Timestamp = 0;
    List<Text> InnerKey;
    List<WireValue> Content;
    int DataStructureVersion = 0;
    WIRE(TessNetRequest, Name, Timestamp, InnerKey, Content, DataStructureVersion);
};

struct TimestampResponse : TessNetResponse {
    int64_t Timestamp = 0;
    WIRE(TessNetResponse, Timestamp);
};

struct GetDocumentResponse : TessNetResponse {
    Shared<CloudDocument> Document;  // null when it could not be read
    WIRE(TessNetResponse, Document);
};

struct NoSuchDocumentError : TessNetError {
    WIRE(TessNetError);
};

// The client's data-structure version is too old.
struct IncompatibleClientError : TessNetError {
    WIRE(TessNetError);
};

// The upload was not based on the server's version.
struct DocumentConflictError : TessNetError {
    Shared<CloudDocument> Document;  // the server's present version
    WIRE(TessNetError, Document);
};

struct TimestampMismatchConflictError : DocumentConflictError {
    WIRE(DocumentConflictError);
};

struct CASMismatchConflictError : DocumentConflictError {
    WIRE(DocumentConflictError);
};

}  // namespace TessNetClient::CloudDocument::Core
