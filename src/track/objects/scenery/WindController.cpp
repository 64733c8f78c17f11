/*
 * Feeds a wind displacement to the curved world each frame. Game states choose the direction,
 * OnFrame advances the blend towards it, and a strength curve read at the scaled wind time sets
 * the size.
 */
#include "track/objects/scenery/WindController.h"

#include "track/pieces/bend/GrummCurvedWorldController.h"

namespace grumm {

DESCRIBE(WindController)
{
    FIELD(windTimeScale);
    FIELD(windStrength);
    FIELD(windDirectionGame);
    FIELD(windDirectionMainMenu);
}

void WindController::SetActiveWindDirection(Vec3 pWindDirection, bool pAnimate)
{
    // Must read the current blend before the lines below overwrite it. A change halfway from (1,
    // 0, 0) to (0, 1, 0) thus starts at (0.5, 0.5, 0), without a jump.
    m_StartDirection = pAnimate ? ActiveWindDirection() : pWindDirection;
    m_TargetDirection = pWindDirection;
    m_Blend = pAnimate ? 0 : 1;
}

void WindController::OnFirstFrame()
{
    if (const Ref<GameController> game = GameController::Instance())
        game->OnDidBeginState.Subscribe(this, &WindController::OnDidBeginState);
}

void WindController::OnDidBeginState(GameController::State, GameController::State newState)
{
    using enum GameController::State;
    // Other states leave the direction, and any turn in progress, alone.
    if (newState == MainMenu || newState == Intro)
        SetActiveWindDirection(windDirectionMainMenu, false);
    else if (newState == Endless)
        SetActiveWindDirection(windDirectionGame, true);
}

void WindController::OnFrame()
{
    m_Blend = Clamp01(m_Blend + Time::Delta());
    m_WindTime += Time::Delta() * windTimeScale;
    if (const Ref<GrummCurvedWorldController> world = GrummCurvedWorldController::get())
        world->WindDisplacement = windStrength.Evaluate(m_WindTime) * ActiveWindDirection();
}

}  // namespace grumm
