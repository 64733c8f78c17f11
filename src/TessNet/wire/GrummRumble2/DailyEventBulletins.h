/*
 * Each kind of event derives from one base, which adds a day, a tag and parameters to the start
 * and end times of a global bulletin. They are thus Bulletins too, and can stand in the list of a
 * GetActiveBulletinsResponse.
 */
#pragma once

#include "TessNet/wire/Bulletin/Core.h"

// Bonuses, discounts and trials that last a day.
namespace TessNetClient::GrummRumble2::DailyEventBulletins {

using Bulletin::Core::GlobalBulletin;

struct DailyEventBulletin : GlobalBulletin {
    int EventDay = 0;
    Text EventTag;
    // A plain list in spite of its name, so nothing can be looked up in it by key.
    List<Text> EventParameterDictionary;
    WIRE(GlobalBulletin, EventDay, EventTag, EventParameterDictionary);
};

struct ItemSet : TessNetObject {
    Text debugName;
    List<int> itemIds;
    WIRE(TessNetObject, debugName, itemIds);
};

struct DailyEventCharacterBonus : DailyEventBulletin {
    int character = 0;
    WIRE(DailyEventBulletin, character);
};

// Adds no field: the type alone tells which bonus it is.
struct DailyEventFootballBonus : DailyEventBulletin {
    WIRE(DailyEventBulletin);
};

// Items can be listed singly, in named sets or both, so a reader has to look through the two
// lists.
struct DailyEventItemDiscount : DailyEventBulletin {
    List<int> itemIds;
    List<Shared<ItemSet>> itemSets;
    double gemDiscount = 0;
    double coinDiscount = 0;
    WIRE(DailyEventBulletin, itemIds, itemSets, gemDiscount, coinDiscount);
};

struct DailyEventItemTrial : DailyEventBulletin {
    List<int> itemIdHints;
    WIRE(DailyEventBulletin, itemIdHints);
};

struct DailyEventMysteryBoxBonus : DailyEventBulletin {
    WIRE(DailyEventBulletin);
};

struct DailyEventOutfitDiscount : DailyEventBulletin {
    int character = 0;
    Text outfitHint;
    double gemDiscount = 0;
    double coinDiscount = 0;
    WIRE(DailyEventBulletin, character, outfitHint, gemDiscount, coinDiscount);
};

struct DailyEventTemporaryItem : DailyEventBulletin {
    List<int> itemIds;
    WIRE(DailyEventBulletin, itemIds);
};

}  // namespace TessNetClient::GrummRumble2::DailyEventBulletins
