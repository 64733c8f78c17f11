#pragma once

#include "Prelude.h"

namespace Quillwort::Crafting {

using namespace engine;

// Anything that can lie in the crafting inventory: an ingredient, a reward or both. Two are the same when they are the
// same asset.
class Craftable : public Asset {
    TYPE(Craftable, Asset);

public:
    std::string Identifier;  // unique, and part of the save: never rename one
};

// A stack of one craftable.
struct CraftableInstance {
    RECORD(CraftableInstance);

    Ref<Craftable> Type;
    int Quantity = 0;
    bool Hidden = false;  // recipe displays show it as undiscovered
};

}  // namespace Quillwort::Crafting
