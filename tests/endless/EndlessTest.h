/*
 * Gives the endless tests short ways to reach the running game, to boot it and to start a run. The
 * accessors go through the game on each call and dereference what they find, so a test boots
 * first, with BootPastTutorial or a method that calls it.
 */
#pragma once

#include "endless/states/EndlessState.h"
#include "endless/states/ThemeLoadState.h"
#include "endless/themes/GameThemePackage.h"
#include "game/hero/GrummController.h"
#include "support/GameTest.h"

namespace grumm {

// The whole game, seen from the endless track.
class EndlessTest : public GameTest {
protected:
    using Descriptor = EndlessThemeDescriptor;

    static EndlessTrackController& Track() { return *Game().endlessTrackController; }
    static EndlessState& Bottom() { return *Track().GetEndlessState(); }
    static EndlessStateData& Course() { return *Track().Data().endlessStateData; }
    static EndlessThemePackage& Package() { return Game().GetActiveThemePackage().endlessThemePackage; }
    static GrummController& Hero() { return *GrummController::Instance(); }
    static Descriptor Saved() { return EndlessState::GetSavedThemeOrDefault(Package()); }

    void BootPastTutorial()
    {
        Launch();
        // Written after Launch and before Boot, so that the game already finds the tutorial done
        // as it starts.
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
    }

    void BootWithPools()
    {
        BootPastTutorial();
        RunSeconds(20);
    }

    // No obstacle is streamed in, so nobody needs to steer.
    void StartClearRun()
    {
        // A game that is already up is kept, so a test may boot in its own way first.
        if (!GameController::Instance())
            BootPastTutorial();
        // Set before the run starts. The mask clears the LaneItem bit and leaves the other layers
        // on.
        Track().layersEnabled = TrackNode::LayerMgrFlags::All & ~TrackNode::LayerMgrFlags::LaneItem;
        StartRun();
    }

    // In the longest frames that the game allows.
    void RunOn(const std::function<bool()>& done, float seconds = 300)
    {
        // The condition is checked before a frame is run, so nothing moves if it already holds.
        // Running out of time throws, which also ends the test when this is called from a helper.
        for (float spent = 0; !done(); spent += Time::kMaxDelta) {
            if (spent > seconds)
                throw std::runtime_error(
                    Format("Stuck at {0} m. {1}", Hero().DistanceUnscaled(), Join(TakeErrors(), "\n")));
            RunFrames(1, Time::kMaxDelta);
        }
    }

    static bool IsInTunnel() { return Track().IsStateActive(Track().GetThemeLoadState()); }
    static bool IsLoading()
    {
        // Being in the tunnel is the wider condition; this holds just while the state is in its
        // Load step.
        return IsInTunnel() && Track().GetThemeLoadState()->GetState() == ThemeLoadState::State::Load;
    }
};

}  // namespace grumm
