#pragma once

#include "TessNet/wire/Store/Core.h"

// The game's kinds of price and reward. Each amount can also be read as decrypted...(); set it in its field.
namespace TessNetClient::GrummRumble2::StoreItems {

using Store::Core::StoreCostPackage;
using Store::Core::StoreRewardPackage;

struct CoinPackage : StoreCostPackage {
    int decryptedCoins() const { return Coins; }

    int Coins = 0;
    WIRE(StoreCostPackage, Coins);
};

struct GemPackage : StoreCostPackage {
    int decryptedGems() const { return Gems; }

    int Gems = 0;
    WIRE(StoreCostPackage, Gems);
};

// The number of outfit tokens that unlocks the item.
struct TokenPackage : StoreCostPackage {
    int decryptedTokens() const { return Tokens; }

    int Tokens = 0;
    WIRE(StoreCostPackage, Tokens);
};

struct ScorePackage : StoreCostPackage {
    int decryptedScore() const { return Score; }

    int Score = 0;
    WIRE(StoreCostPackage, Score);
};

// No price: the item is owned once the player has logged in with Facebook.
struct FacebookPackage : StoreCostPackage {
    WIRE(StoreCostPackage);
};

struct CoinRewardPackage : StoreRewardPackage {
    int decryptedCoins() const { return Coins; }

    int Coins = 0;
    WIRE(StoreRewardPackage, Coins);
};

struct GemRewardPackage : StoreRewardPackage {
    int decryptedGems() const { return Gems; }

    int Gems = 0;
    WIRE(StoreRewardPackage, Gems);
};

// The rewards of another item, named with its front.
struct ItemReferenceReward : StoreRewardPackage {
    const Text& decryptedItemRef() const { return ItemRef; }
    const Text& decryptedStoreRef() const { return StoreRef; }

    Text ItemRef;
    Text StoreRef;
    WIRE(StoreRewardPackage, ItemRef, StoreRef);
};

// Marks the item: "Hidden", "Gift", "MysteryBox2", a character's name.
struct ObjectTagRewardPackage : StoreRewardPackage {
    const Text& decryptedTag() const { return Tag; }

    Text Tag;
    WIRE(StoreRewardPackage, Tag);
};

struct GenericRewardPackage : StoreRewardPackage {
    int decryptedCount() const { return Count; }

    int Count = 0;
    WIRE(StoreRewardPackage, Count);
};

struct BoostStartRewardPackage : GenericRewardPackage {
    WIRE(GenericRewardPackage);
};

struct ScoreMultiplierBooster : GenericRewardPackage {
    WIRE(GenericRewardPackage);
};

struct SkateboardRewardPackage : GenericRewardPackage {
    WIRE(GenericRewardPackage);
};

// A level of an upgrade. The item's name decides what is upgraded; the subclasses only label it.
struct GenericUpgrade : StoreRewardPackage {
    int decryptedLevel() const { return Level; }

    int Level = 0;
    WIRE(StoreRewardPackage, Level);
};

struct RocketUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct DoubleJumpUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct CoinBagUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct MagnetUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct ScoreMultiplierUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct CoinMultiplerUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct GrummUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct SkateboardUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct CoinJumpUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct BoostStartUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

struct InvincibilityUpgrade : GenericUpgrade {
    WIRE(GenericUpgrade);
};

}  // namespace TessNetClient::GrummRumble2::StoreItems
