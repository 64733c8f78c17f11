#pragma once

#include "TessNet/client/BasicTessNetter.h"
#include "TessNet/wire/Store/Cache.h"
#include "TessNet/wire/Store/Core.h"

namespace grumm {

// Keeps the store's catalogue in the device store, so that it is there at once and offline. The copy that ships with
// the game replaces an older one, and so does the server's when this client can read it.
class StoreDataCacheManager {
public:
    using Catalogue = TessNetClient::Store::Core::GetStoreFrontsResponse;
    using Version = TessNetClient::Store::Cache::GetStoreDataVersionResponse;
    using Delivery = std::function<void(const Shared<Catalogue>&)>;

    // Delivers a catalogue, never null, exactly once: the stored one whenever the server gives none. Without a sender
    // that happens before the call returns.
    static void GetCachedStoreData(const Ref<BasicTessNetter>& sender, Delivery deliver);

    static void InitialisedShippedVersionOfCache();
    // Has no fronts when the stored text cannot be read.
    static Shared<Catalogue> FetchCurrentlyCachedGetStoreFrontsResponse();
    static void UpdateCurrentlyCachedGetStoreFrontsResponse(const Catalogue& catalogue, int revision);
    static bool CheckOnlineVersionIsNewerAndAcceptable(const Version& online);
};

}  // namespace grumm
