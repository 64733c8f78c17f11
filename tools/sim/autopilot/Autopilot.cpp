/*
 * Plays the game by itself with mouse strokes. Act counts its calls and first finishes a stroke
 * under way; otherwise it presses on through the pages, taps a target or steers, depending on the
 * style and on whether a run is going. Each of these begins at most one stroke, which takes three
 * calls: press, move, release. In a run Steer turns the planner's choice into a swipe, fed by what
 * the lookout surveys ahead.
 */
#include "sim/autopilot/Autopilot.h"

#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupBase.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/crafted/CraftedPickupHudTutorial.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/input/EventCamera.h"
#include "sim/Gestures.h"
#include "sim/Targets.h"

#include <map>

namespace grumm::sim {
namespace {

// The buttons that lead to the next run, the most welcome first.
constexpr std::string_view kWaysOn[] = {"Decline", "Close",  "Ok",    "Continue", "Skip",
                                        "Open",    "Resume", "Start", "Collect",  "Later"};

// A stroke fills three calls, so one begun at a decision on frame 3 is released on frame 5, and
// the next decision on frame 6 finds the mouse free.
constexpr int kFramesPerDecision = 3;
// A multiple of kFramesPerDecision, so that a new favourite lane serves a decision on the same
// frame.
constexpr int kFramesPerGlanceAround = 30;
constexpr float kSwipeLength = 0.1f;  // of the screen's height
constexpr float kPickupRange = 30;
constexpr float kPickupReach = 4;  // above or below him
// In Morwen's lane-walker phase the danger comes from behind, the camera looks back, and the glowing rocks are tapped.
constexpr float kLookBehind = 30;
constexpr std::string_view kTargets[] = {"ManagedSprite Target1", "ManagedSprite Target2", "ManagedSprite Target3"};

Vec2 DirectionOf(Move move)
{
    switch (move) {
    case Move::Left: return {-1, 0};
    case Move::Right: return {1, 0};
    case Move::Jump: return {0, 1};
    case Move::Duck: return {0, -1};
    case Move::None: break;
    }
    return {0, 0};
}

// The x of the lane with the most to collect just ahead; his own when there is nothing.
float RichestLane(const GrummController& hero)
{
    const Vec3 at = hero.m_GrummTransform->Position();
    // Lanes are numbered by their distance from x = 0 in lane widths: with a width of 2, x = -2 is
    // lane -1. His own lane starts with a trifle, so the map is never empty and he stays when
    // nothing lies ahead. It also tips a tie in his favour, yet a pickup 29 ahead, worth 0.03,
    // outweighs it.
    std::map<int, float> worth{{RoundToInt(hero.CurrentLane() / hero.LaneWidth()), 0.01f}};
    for (const Ref<PickupBase>& pickup : World::FindComponents<PickupBase>()) {
        const Vec3 position = pickup->GetTransform().Position();
        const float ahead = position.z - at.z;
        // A pickup is worth more the nearer it is: 0.9 at 3 ahead, 0.5 at 15, nothing at 30.
        if (ahead > 0 && ahead < kPickupRange && std::abs(position.y - at.y) < kPickupReach)
            worth[RoundToInt(position.x / hero.LaneWidth())] += 1 - ahead / kPickupRange;
    }
    const auto richest = std::ranges::max_element(worth, {}, [](const auto& lane) { return lane.second; });
    return float(richest->first) * hero.LaneWidth();
}

Runner RunnerOf(const GrummController& hero)
{
    return {.position = hero.m_GrummTransform->Position(),
            .speed = hero.CurrentVelocity(),
            .rise = hero.VerticalSpeed(),
            .laneX = hero.IsChangingLane() ? hero.PrimaryLanePosition().x : hero.CurrentLane(),
            .duckTime = hero.DuckTimeLeft(),
            .isGrounded = hero.OnGround()};
}

}  // namespace

void Autopilot::Act()
{
    ++m_Frame;
    // Comes before the checks of style and hero, so that a pressed button is let go even if the
    // hero vanishes in the middle of a stroke.
    if (m_Stroke)
        return ContinueStroke();
    const Ref<GrummController> hero = GrummController::Instance();
    if (m_Style == Style::Off || !hero)
        return;

    // A time scale of zero counts as not running, so a game that is paused in a run gets its
    // buttons pressed too.
    const bool isRunning = hero->GameRunning() && Time::Scale() > 0;
    // The pages are searched on every 30th call only. In a run, Careful taps a target if it can
    // and steers otherwise, while the other styles steer just until the tutorial is complete.
    if (!isRunning && m_Frame % kFramesPerGlanceAround == 0)
        PressOn();
    else if (isRunning && m_Style == Style::Careful && TapTarget())
        return;
    else if (isRunning && (m_Style == Style::Careful || !GameController::Instance()->tutorialComplete()))
        Steer(*hero);
}

// Must not be called during a stroke, whose end it would replace; Act sees to that by returning
// early. With `from` equal to `to` the stroke is a tap.
void Autopilot::BeginStroke(Vec2 from, Vec2 to)
{
    m_Input.MoveMouse(from);
    m_Input.Press(MouseButton::Left);
    m_Stroke = Stroke{to};
}

void Autopilot::ContinueStroke()
{
    // The first call after the press moves the mouse and the second releases it, so no two of
    // these steps share a call.
    if (!std::exchange(m_Stroke->hasMoved, true))
        return m_Input.MoveMouse(m_Stroke->end);
    m_Input.Release(MouseButton::Left);
    m_Stroke.reset();
}

void Autopilot::PressOn()
{
    // The workshop goes first, as its page could have buttons that the list below would press and
    // so leave the tutorial.
    if (PlayCraftingTutorial())
        return;
    // The first run after the workshop's tutorial stands still until its crafted power-up is fired.
    if (const Ref<CraftedPickupHudTutorial> hudTutorial = CraftedPickupHudTutorial::Instance();
        hudTutorial && hudTutorial->TutorialFadeOut() && PressButtonUnder(*hudTutorial->TutorialFadeOut()))
        return;
    // The order of the names decides. A button that lies under another page is not reached and is
    // passed over.
    for (const std::string_view name : kWaysOn)
        if (const std::optional<Vec2> point = PressablePoint(name))
            return BeginStroke(*point, *point);
}

// True means that this glance is dealt with, be it by a stroke or by waiting; false lets PressOn
// try its other buttons.
bool Autopilot::PlayCraftingTutorial()
{
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    const Ref<CraftingPage> page = CraftingPage::Instance();
    if (!tutorial || tutorial->TutorialComplete() || !page || !page->CraftingDisplay() || !page->InventoryDisplay())
        return false;

    // The mineral is highlighted over the fade until a drag begins; wherever it is let go, it lands on its slot.
    if (const Ref<Quillwort::Crafting::Craftable> mineral = tutorial->GetCurrentRequiredType()) {
        const Ref<GrummCraftableTile> tile = page->InventoryDisplay()->GetTile(mineral);
        const int slot = tutorial->Stages()[tutorial->CurrentStage()].PlacementIndex;
        const auto& slots = page->CraftingDisplay()->Ingredients();
        // The slot is checked against both ends before it is used as an index.
        if (!tile || slot < 0 || slot >= std::ssize(slots) || !slots[slot])
            return false;
        const std::string& name = tile->GetObject().Name();
        // The highlighted copy is tried first, because the fade can cover the tile itself.
        std::optional<Vec2> from = PressablePoint(name + "(Clone)");
        if (!from)
            from = PressablePoint(name);
        // Here it is enough to be on the screen: the slot may lie under the fade, where
        // PressablePoint would find nothing.
        const std::optional<Vec2> to = ScreenPointOf(slots[slot]->GetObject());
        if (!from || !to)
            return false;
        BeginStroke(*from, *to);
        return true;
    }

    // The stage's highlighted button: the craft button, the tabs and the way home, which starts a run. The way home is
    // copied over every fade, and pressed only when the stage points at it.
    const auto& stages = tutorial->Stages();
    // The stage can stand past the last one, so it is compared with the size before it is used as
    // an index.
    if (const int stage = tutorial->CurrentStage(); stage < std::ssize(stages) && stages[stage].BlackoutHighlightTarget)
        if (const std::optional<Vec2> point =
                PressablePoint(stages[stage].BlackoutHighlightTarget->Name() + "(Clone)")) {
            BeginStroke(*point, *point);
            return true;
        }
    if (const std::optional<Vec2> point = PressablePoint("CollectButton")) {
        BeginStroke(*point, *point);
        return true;
    }
    // Between stages it waits on the bench, for the way home would leave the tutorial.
    return UIScreen::TopScreen() == page;
}

bool Autopilot::PressButtonUnder(const Component& owner)
{
    for (const BoxCollider2D* box : BoxCollider2D::Active()) {
        const SceneObject& object = box->GetObject();
        // Takes only touch boxes below the owner that carry a Button, so the pictures and panels
        // beside them are passed over.
        if (!object.GetTransform().IsChildOf(owner.GetTransform()) || !object.GetComponent<Button>())
            continue;
        if (const std::optional<Vec2> point = PressablePoint(object.Name())) {
            BeginStroke(*point, *point);
            return true;
        }
    }
    return false;
}

// True tells Act that the call is spent, so that it does not steer and begin a second stroke.
bool Autopilot::TapTarget()
{
    for (const std::string_view name : kTargets)
        if (const std::optional<Vec2> point = PressablePoint(name)) {
            BeginStroke(*point, *point);
            return true;
        }
    return false;
}

void Autopilot::Steer(const GrummController& hero)
{
    // Kept until the next glance, so that he does not waver between lanes from one decision to the
    // next.
    if (m_Frame % kFramesPerGlanceAround == 0)
        m_FavouriteX = RichestLane(hero);
    // While he may not switch lanes no move is chosen at all, neither a jump nor a duck.
    if (m_Frame % kFramesPerDecision != 0 || !hero.MaySwitchLane())
        return;

    if (const Move move = ChooseMove(hero); move != Move::None) {
        Vec2 direction = DirectionOf(move);
        // Inverted controls swap left and right, so the swipe is mirrored to get the move that was
        // chosen. Jump and duck stay as they are.
        if (hero.ControlState() == GrummController::eControlState::Invert)
            direction.x = -direction.x;
        const Vec2 middle = ScreenSize() / 2.0f;
        // Measured by the height in both directions: on a screen of 1920 by 1080 a move to the
        // right goes from (960, 540) to (1068, 540).
        BeginStroke(middle, middle + direction * kSwipeLength * ScreenSize().y);
    }
}

Move Autopilot::ChooseMove(const GrummController& hero)
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    const Runner runner = RunnerOf(hero);
    // In a boost or a coin jump the planner is not asked, and he just makes for the favourite
    // lane. Half a lane is close enough: with a width of 2, a favourite at 2 and him at 0, he
    // moves right, and at 2 he stays.
    if (hero.BoostState() != GrummController::eBoostState::None || pickups->CoinJump()) {
        if (hero.IsChangingLane() || std::abs(m_FavouriteX - runner.laneX) < hero.LaneWidth() / 2)
            return Move::None;
        return m_FavouriteX < runner.laneX ? Move::Left : Move::Right;
    }

    const Handling handling{.targetSpeed = hero.TargetVelocity(),
                            .laneWidth = hero.LaneWidth(),
                            .laneChangeTime = hero.SwitchLaneSpeed(),
                            .jumpsHigh = pickups->DoubleJump()};
    // Twice the way he covers at target speed in the time that the planner looks ahead: at speed
    // 10 and 2 seconds, 40.
    const float range = 2 * hero.TargetVelocity() * RoutePlanner::kSteps * RoutePlanner::kStepTime;
    const Vec3 underfoot = hero.InterpolatedLanePosition();
    const float behind = hero.ControlState() == GrummController::eControlState::Invert ? kLookBehind : 0;
    // The survey begins further back by `behind` and grows by as much, so its far end stays put: a
    // range of 40 then reaches from 30 behind him to 40 ahead.
    return m_Planner.Choose(runner, handling, m_Lookout.Survey(underfoot - kForward * behind, range + behind),
                            m_FavouriteX);
}

}  // namespace grumm::sim
