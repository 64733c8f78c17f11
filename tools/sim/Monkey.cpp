/*
 * Plays the game with random input: taps, drags, key strikes and spells without focus. Play
 * repeats DoSomething, which draws one habit by weight, and lets a random number of frames pass
 * after each. Every draw comes from the one random source that the driver hands over, so adding,
 * dropping or reordering a draw changes all that is played after it.
 */
#include "sim/Monkey.h"

#include "sim/Driver.h"
#include "sim/Gestures.h"
#include "sim/Targets.h"

namespace grumm::sim {
namespace {

constexpr int kMaxIdleFrames = 12;
constexpr int kMaxDragFrames = 12;
constexpr float kMaxSecondsAway = 2;
// Escape stands here twice and so comes up in 2 strikes out of 7, the others in 1.
constexpr Key kKeys[] = {Key::Escape, Key::Escape, Key::Enter, Key::Left, Key::Right, Key::Up, Key::Down};

}  // namespace

Monkey::Monkey(Driver& driver) : m_Driver(driver), m_Random(driver.PlayersRandom()) {}

void Monkey::Play(int inputs)
{
    m_Driver.SetFocus(true);
    m_Driver.SetRefusesToQuit(true);
    for (int input = 0; input < inputs; ++input) {
        DoSomething();
        for (int idle = m_Random.Next(kMaxIdleFrames); idle > 0; --idle)
            m_Driver.RunFrame();
    }
    m_Driver.SetRefusesToQuit(false);
}

void Monkey::DoSomething()
{
    struct Habit {
        int percent;
        void (Monkey::*act)();
    };
    // The percents must add up to 100, the range of the roll. With less, some rolls would do
    // nothing.
    static constexpr Habit kHabits[] = {{40, &Monkey::TapAnyButton},
                                        {20, &Monkey::TapAnywhere},
                                        {25, &Monkey::DragAnywhere},
                                        {13, &Monkey::StrikeAnyKey},
                                        {2, &Monkey::LookAway}};

    int roll = m_Random.Next(100);
    // Each share is taken off the roll until it falls below zero: 65 becomes 25, then 5, then -20,
    // and so it drags.
    for (const Habit& habit : kHabits)
        if ((roll -= habit.percent) < 0)
            return (this->*habit.act)();
}

void Monkey::TapAnywhere()
{
    Tap(m_Driver, AnyPoint());
}

void Monkey::TapAnyButton()
{
    const std::vector<Vec2> points = PressablePoints();
    Tap(m_Driver, points.empty() ? AnyPoint() : points[m_Random.Next(int(points.size()))]);
}

void Monkey::DragAnywhere()
{
    const Vec2 from = AnyPoint();
    const Vec2 to = AnyPoint();
    Drag(m_Driver, from, to, 1 + m_Random.Next(kMaxDragFrames));
}

void Monkey::StrikeAnyKey()
{
    Strike(m_Driver, kKeys[m_Random.Next(int(std::size(kKeys)))]);
}

void Monkey::LookAway()
{
    m_Driver.SetFocus(false);
    m_Driver.RunFor(m_Random.Range(0.0f, kMaxSecondsAway));
    m_Driver.SetFocus(true);
}

Vec2 Monkey::AnyPoint()
{
    // Drawn in a statement of its own, since C++ leaves open which argument of a call is evaluated
    // first, and the two draws could change places.
    const float across = m_Random.Value();
    return Vec2(across, m_Random.Value()) * ScreenSize();
}

}  // namespace grumm::sim
