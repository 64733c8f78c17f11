#pragma once

#include "Prelude.h"

namespace grumm {

// For trying the game-service screens: on activation its children show only while the player is signed in, and the
// leaderboard and achievement buttons take the service's look.
class SocialAPITest : public Component {
    TYPE(SocialAPITest, Component);

private:
    void OnActivated() override;
};

}  // namespace grumm
