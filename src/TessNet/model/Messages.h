#pragma once

#include "TessNet/model/Wire.h"

#include <functional>

namespace TessNetClient {

struct TessNetResponse : TessNetObject {};

// The reply of a call that returns nothing.
struct VoidResponse : TessNetResponse {
    WIRE(TessNetResponse);
};

// The base of the replies that fill a request's error slot.
struct TessNetError : TessNetResponse {
    TessNetError() = default;
    explicit TessNetError(Text explanation) : message(std::move(explanation)) {}

    Text message;
    WIRE(TessNetResponse, message);
};

// Made by the sender, never by the server: the transfer failed or timed out.
struct TessnetNetworkAccessError : TessNetError {
    using TessNetError::TessNetError;
};

// The request needs a session and had none that the server knows. The sender signs in and sends it again.
struct SessionAuthenticationError : TessNetError {
    bool sessionWasProvided = false;
    WIRE(TessNetError, sessionWasProvided);
};

struct TessNetSession : TessNetResponse {
    Text SessionId;
    Text SessionHandler;
    WIRE(TessNetResponse, SessionId, SessionHandler);
};

// A call to the back end. Make it with make_shared, set its callback and hand it to a sender, which keeps it alive and
// fills one of the two slots. The callback is given its request: capturing that instead would leak both.
struct TessNetRequest : TessNetObject, std::enable_shared_from_this<TessNetRequest> {
    using CompleteCallback = std::function<void(TessNetRequest&)>;

    // The request may still be sent, but its callback will not run.
    void CancelRequest() { Cancelled = true; }
    bool HasOutcome() const { return tessnetResponse || tessnetError; }

    // Null when that slot is empty or holds no T.
    template <class T>
    Shared<T> ResponseAs() const
    {
        return As<T>(tessnetResponse);
    }
    template <class T>
    Shared<T> ErrorAs() const
    {
        return As<T>(tessnetError);
    }

    Shared<TessNetResponse> tessnetResponse;
    Shared<TessNetError> tessnetError;
    CompleteCallback tessnetRequestCompleteCallback;
    bool Cancelled = false;

    // The sender's own notes, which must outlast a re-send after a sign-in.
    struct Delivery {
        bool wantsNetworkErrors = false;
        bool wasResent = false;
    } delivery;
};

}  // namespace TessNetClient

namespace grumm {
using TessNetClient::Shared;
using TessNetClient::TessNetError;
using TessNetClient::TessnetNetworkAccessError;
using TessNetClient::TessNetRequest;
using TessNetClient::TessNetResponse;
}  // namespace grumm
