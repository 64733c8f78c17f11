#pragma once

#include "TessNet/model/Messages.h"

// The catalogue: store fronts, and their items with costs and rewards.
namespace TessNetClient::Store::Core {

// The base of every kind of price.
struct StoreCostPackage : TessNetObject {
    WIRE(TessNetObject);
};

// The base of everything that a purchase can grant.
struct StoreRewardPackage : TessNetObject {
    WIRE(TessNetObject);
};

// A price that the platform's store sets. The texts are its product identifiers.
struct InAppPurchaseCost : StoreCostPackage {
    const Text& decryptediOS() const { return iOS; }
    const Text& decryptedGooglePlay() const { return GooglePlay; }
    const Text& decryptedAmazon() const { return Amazon; }

    Text iOS;
    Text GooglePlay;
    Text Amazon;
    bool IsNonConsumable = false;
    WIRE(StoreCostPackage, iOS, GooglePlay, Amazon, IsNonConsumable);
};

struct ClientStoreItem : TessNetClientSerialisable {
    int ItemId = 0;  // unique over all fronts
    Text Name;
    WIRE(TessNetClientSerialisable, ItemId, Name);
};

struct StoreItem : ClientStoreItem {
    // These two serve the data-editing tool, which passes its source of unique ids.
    static Shared<StoreItem> OnInstanceAddedToTessNetEditor(const std::function<int()>& getUniqueId);
    static std::string GetHeaderTextForCollapsedItem(const StoreItem& item);

    bool ItemEnabled = false;
    bool Consumable = false;               // can be bought again and again
    List<Shared<StoreCostPackage>> Costs;  // the first decides the price
    List<Shared<StoreCostPackage>> CostsAlt;
    List<Shared<StoreRewardPackage>> Rewards;  // granted in this order
    Text MetaTag;                              // tags, separated by commas
    bool IsDiscounted = false;
    float DiscountValue = 0;  // the fraction taken off
    WIRE(ClientStoreItem, ItemEnabled, Consumable, Costs, CostsAlt, Rewards, MetaTag, IsDiscounted, DiscountValue);
};

struct StoreFront : TessNetObject {
    // These two serve the data-editing tool, which passes its source of unique ids.
    static Shared<StoreFront> OnInstanceAddedToTessNetEditor(const std::function<int()>& getUniqueId);
    static std::string GetHeaderTextForCollapsedItem(const StoreFront& front);

    int StoreFrontId = 0;
    Text Name;
    List<Shared<StoreItem>> Items;
    Text MetaTag;
    WIRE(TessNetObject, StoreFrontId, Name, Items, MetaTag);
};

struct GetStoreFronts : TessNetRequest {
    bool ExcludeDoNotMigrate = false;
    WIRE(TessNetRequest, ExcludeDoNotMigrate);
};

struct GetStoreFrontsResponse : TessNetResponse {
    List<Shared<StoreFront>> StoreFronts;
    WIRE(TessNetResponse, StoreFronts);
};

struct PurchaseStoreItem : TessNetRequest {
    Text StoreFrontName;
    Text ItemName;
    WIRE(TessNetRequest, StoreFrontName, ItemName);
};

struct PurchaseFailed : TessNetError {
    WIRE(TessNetError);
};

}  // namespace TessNetClient::Store::Core
