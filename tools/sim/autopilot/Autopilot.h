#pragma once

#include "sim/autopilot/RoutePlanner.h"

namespace engine {
class InputFeed;
}

namespace grumm {
class GrummController;
}

namespace grumm::sim {

// A player who needs no script. He watches the game and acts on it only with a finger: he presses on through menus and
// pop-ups to the next run, declines revives, and steers. In Morwen's battle he also taps her targets. Left in the
// workshop's tutorial, he drags the mineral that it asks for onto the bench and presses what it shows him.
class Autopilot {
public:
    enum class Style {
        Off,
        Careful,   // dodges and collects
        Reckless,  // gets through the tutorial, and then runs into whatever comes
    };

    explicit Autopilot(InputFeed& input) : m_Input(input) {}

    void SetStyle(Style style) { m_Style = style; }
    // Before each frame.
    void Act();

private:
    // One takes three frames: down, across, up.
    struct Stroke {
        Vec2 end;
        bool hasMoved = false;
    };

    void BeginStroke(Vec2 from, Vec2 to);
    void ContinueStroke();
    void PressOn();
    // Plays the workshop's tutorial, which holds the player until its craft is made; false when it is not running.
    bool PlayCraftingTutorial();
    // Presses the first button below that object that can be reached.
    bool PressButtonUnder(const Component& owner);
    // Taps the first of Morwen's targets that can be reached; false when none shows.
    bool TapTarget();
    void Steer(const GrummController& hero);
    Move ChooseMove(const GrummController& hero);

    InputFeed& m_Input;
    Style m_Style = Style::Off;
    std::optional<Stroke> m_Stroke;
    int m_Frame = 0;
    Lookout m_Lookout;
    RoutePlanner m_Planner;
    float m_FavouriteX = 0;
};

}  // namespace grumm::sim
