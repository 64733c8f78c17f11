#pragma once

#include "Prelude.h"

namespace grumm {

// The kinds of pick-up. The names form setting keys and notices, and the numbers are stored.
ENUM(ePickups, None, Grumm, Zuzezazidov = 3, Magnet, ScoreMultiplier, CoinMultiplier, Invincibility, BoostStart, Coin,
     CoinJump, CoinBag, DoubleJump, MysteryBox = 15, LetterPickup, Token, Gem, BoostScore, CointRing, GiftDice,
     HuntToken, CraftingMineral, _END);

}  // namespace grumm
