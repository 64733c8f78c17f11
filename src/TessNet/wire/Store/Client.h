#pragma once

#include "TessNet/model/Messages.h"

// A store whose items and prices the client keeps.
namespace TessNetClient::Store::Client {

struct ClientStoreContainer : TessNetObject {
    Shared<WireMap> Items;
    List<Shared<TessNetClientSerialisable>> Prices;
    WIRE(TessNetObject, Items, Prices);
};

}  // namespace TessNetClient::Store::Client
