#pragma once

#include "TessNet/model/WireValue.h"

#include <functional>

namespace TessNetClient {
struct TessNetError;
namespace CloudDocument::Core {
struct CloudDocument;
}
}  // namespace TessNetClient

// What the cloud document's manager and its owner hand each other.
namespace grumm {

using TessNetClient::Shared;
using TessNetClient::TessNetError;
using TessNetClient::CloudDocument::Core::CloudDocument;

// An int, int64_t, bool, float, double or std::string. It keeps its exact type.
using SettingValue = TessNetClient::WireValue;
using CloudContent = Shared<TessNetClient::WireMap>;

// Learns whether a synchronisation ended without an error.
using SyncCallback = std::function<void(bool success)>;
// These three let a waiting synchronisation go on. Each works once, and does nothing when its manager is gone.
using ResumeSynchronisation = std::function<void()>;
using AcceptDocument = std::function<void(const Shared<CloudDocument>& chosen)>;
using StoreUpgradedContent = std::function<void(CloudContent upgraded)>;

}  // namespace grumm
