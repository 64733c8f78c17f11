/*
 * A request without arguments is answered with a list of sales, whose dates travel as plain text
 * and are not parsed here.
 */
#pragma once

#include "TessNet/model/Messages.h"

// The calendar of sales.
namespace TessNetClient::CallToAction::CallToAction {

struct SalesData : TessNetObject {
    Text itemID;
    Text startDate;
    Text endDate;
    bool repeatWeekly = false;
    Text additionalData = "";
    WIRE(TessNetObject, itemID, startDate, endDate, repeatWeekly, additionalData);
};

// It adds no field, so it cannot narrow the list by item or date.
struct SalesDataRequest : TessNetRequest {
    WIRE(TessNetRequest);
};

struct SalesDataResponse : TessNetResponse {
    List<Shared<SalesData>> sales;
    WIRE(TessNetResponse, sales);
};

}  // namespace TessNetClient::CallToAction::CallToAction
