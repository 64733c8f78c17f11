/*
 * Describes timed offers and the requests about them. GetFlashSales sends facts about the player,
 * and the reply holds groups, each with its sales, and each sale with its restrictions, costs and
 * rewards. The client then names a sale by the pair of group id and sale id, both when it reports
 * the sale as seen and when it buys.
 */
#pragma once

#include "TessNet/wire/Store/Core.h"

// Short sales that the server picks for one player.
namespace TessNetClient::Store::FlashSales {

// A condition that the player must meet.
struct FlashSalesRestriction : TessNetObject {
    // The base sets no condition and so is met. A real condition must override this, or it lets
    // everyone through.
    virtual bool IsRestrictionRequirementMet() const { return true; }

    WIRE(TessNetObject);
};

struct NotificationInformation : TessNetObject {
    Text Title;
    Text Message;
    Text MediaURL;
    WIRE(TessNetObject, Title, Message, MediaURL);
};

struct BannerInformation : TessNetObject {
    Text Message;
    Text MediaURL;
    WIRE(TessNetObject, Message, MediaURL);
};

struct FlashSale : TessNetObject {
    int FlashSaleId = 0;
    bool SaleEnabled = false;
    Text Name;
    // Refers to the catalogue's item by its id alone; the sale carries its own costs and rewards
    // below.
    int OriginalItemId = 0;
    Text OriginalItemDisplayName;
    int Priority = 0;
    List<Shared<FlashSalesRestriction>> Restrictions;
    List<Shared<Core::StoreCostPackage>> Costs;
    List<Shared<Core::StoreRewardPackage>> Rewards;
    int64_t StartTime = 0;  // epoch milliseconds
    int64_t EndTime = 0;
    int GraceTime = 0;
    int RecurrenceTime = 0;
    int RecurrenceTotal = 0;
    int PurchaseTotal = 0;
    bool MissedNotification = false;
    int DisplayNotificationDialogMaxTimes = 0;
    int ClientDelay = 0;
    // This and BannerInfo are null when the sale brings no such texts, so check each before
    // showing it.
    Shared<NotificationInformation> DialogInfo;
    Shared<BannerInformation> BannerInfo;
    // A member travels only if it is named here, so a new field needs an entry in this list as
    // well as its declaration.
    WIRE(TessNetObject, FlashSaleId, SaleEnabled, Name, OriginalItemId, OriginalItemDisplayName, Priority, Restrictions,
         Costs, Rewards, StartTime, EndTime, GraceTime, RecurrenceTime, RecurrenceTotal, PurchaseTotal,
         MissedNotification, DisplayNotificationDialogMaxTimes, ClientDelay, DialogInfo, BannerInfo);
};

// Group and sale each have a Priority of their own.
struct FlashSaleGroup : TessNetObject {
    int FlashSaleGroupId = 0;
    int Priority = 0;
    Text Name;
    List<Shared<FlashSale>> Sales;
    WIRE(TessNetObject, FlashSaleGroupId, Priority, Name, Sales);
};

struct GetFlashSales : TessNetRequest {
    // Starts as an empty map rather than null, so a caller can add entries at once.
    Shared<WireMap> ClientUserInfo = std::make_shared<WireMap>();
    WIRE(TessNetRequest, ClientUserInfo);
};

struct GetFlashSalesResponse : TessNetResponse {
    List<Shared<FlashSaleGroup>> FlashSaleGroups;
    WIRE(TessNetResponse, FlashSaleGroups);
};

struct PurchaseFlashSale : TessNetRequest {
    PurchaseFlashSale() = default;
    // Both arguments are plain ints, group first, so swapping them compiles and names a different
    // sale.
    PurchaseFlashSale(int flashSaleGroupId, int flashSaleId)
        : FlashSaleGroupId(flashSaleGroupId), FlashSaleId(flashSaleId)
    {
    }

    int FlashSaleGroupId = 0;
    int FlashSaleId = 0;
    WIRE(TessNetRequest, FlashSaleGroupId, FlashSaleId);
};

// Tells the server that the player has seen the sale.
struct WitnessFlashSale : TessNetRequest {
    WitnessFlashSale() = default;
    WitnessFlashSale(int flashSaleGroupId, int flashSaleId)
        : FlashSaleGroupId(flashSaleGroupId), FlashSaleId(flashSaleId)
    {
    }

    int FlashSaleGroupId = 0;
    int FlashSaleId = 0;
    WIRE(TessNetRequest, FlashSaleGroupId, FlashSaleId);
};

}  // namespace TessNetClient::Store::FlashSales
