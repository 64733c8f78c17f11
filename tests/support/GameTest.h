#pragma once

#include "engine/assets/Scenes.h"
#include "engine/core/Strings.h"
#include "engine/device/Prefs.h"
#include "engine/net/Network.h"
#include "game/GameController.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/GrummAdverts.h"
#include "support/WorldTest.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

// The fixture of tests that need the whole game. It passes over the error lines that only say that there is no network.
class GameTest : public WorldTest {
protected:
    using State = GameController::State;

    static GameController& Game() { return *GameController::Instance(); }
    static User& Profile() { return *User::Instance(); }

    // Loads the main scene but runs no frame, so the profile can still be set up. The player has accepted the first
    // start's notice.
    void Launch()
    {
        if (!Prefs::Has(keys::kPrivacyDone))
            Prefs::Set(keys::kPrivacyDone, 1);
        Scenes::LoadNow(1);
    }

    void Boot()
    {
        if (!GameController::Instance())
            Launch();
        Await(State::MainMenu);
    }

    void Reboot()
    {
        Restart();
        Boot();
    }

    // From a fresh install to the first frame of a run past the tutorial, by the start key.
    void StartRun()
    {
        if (!GameController::Instance()) {
            Launch();
            Profile().SetSettingCloud("TutorialComplete", true);
            Boot();
        }
        RunSeconds(1);
        Strike(Key::Enter);
        Await(State::Endless);
    }

    void Await(State state, float seconds = 60)
    {
        if (RunUntil([=] { return Game().state() == state; }, seconds))
            return;
        const Ref<UIScreen> top = UIScreen::TopScreen();
        throw std::runtime_error(Format("The game is in {0}, not in {1}, under {2}. {3}", EnumName(Game().state()),
                                        EnumName(state), top ? top->DebugName() : "no screen",
                                        Join(TakeErrors(), "\n")));
    }

    void Strike(Key key)
    {
        host.input.Press(key);
        host.input.Release(key);
        RunFrames(2);
    }

    std::vector<std::string> TakeErrors()
    {
        std::vector<std::string> errors = WorldTest::TakeErrors();
        std::erase_if(errors, [](const std::string& line) {
            return Contains(line, Transfer::kOffline) || Contains(line, "Could not get required client version") ||
                   Contains(line, "Could not get daily challenge") ||
                   Contains(line, GrummAdverts::kNoStoredVolume);  // a video asked for with none loaded
        });
        return errors;
    }

    void TearDown() override
    {
        world.reset();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
};

}  // namespace grumm
