#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

// The hints that are shown while the player waits.
class HintManager : public SingletonComponent<HintManager> {
    TYPE(HintManager, SingletonComponent<HintManager>);

public:
    // One at random, in the player's language.
    std::string GetHint() const;

private:
    std::vector<std::string> hintIdentifiers;  // text ids; at least one
};

}  // namespace grumm
