/*
 * Gives track code one shared provider through which it reaches the game's singletons. The first
 * call of Get creates it and collects the references; later calls return the same one without
 * looking again. The game's objects should therefore exist before that first call. The queries
 * answer with nothing, or an empty context, when an object they need is missing.
 */
#include "endless/TrackServices.h"

#include "endless/themes/GameThemePackage.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/boosts/BoostPickupController.h"
#include "track/effects/TrackParticleMgr.h"

namespace grumm {

namespace {

Static<std::optional<StaticTrackServiceProvider>> s_Instance;

// A missing instance is logged but does not stop the collecting: the reference stays null, which
// is why the queries check theirs.
template <class T>
Ref<T> Expect(std::string_view name)
{
    if (!T::Instance())
        Log::Error(Format("Expected {0} to be created by now", name));
    return T::Instance();
}

}  // namespace

StaticTrackServiceProvider& StaticTrackServiceProvider::Get()
{
    if (!*s_Instance)
        s_Instance->emplace().GetServices();
    return **s_Instance;
}

void StaticTrackServiceProvider::GetServices()
{
    gameController = Expect<GameController>("gameController");
    playerController = Expect<GrummController>("grummController");
    pickupManager = Expect<PickupManager>("pickupManager");
    trackParticleMgr = Expect<TrackParticleMgr>("trackParticleManager");
}

std::optional<ITrackGame::SkyWindow> StaticTrackServiceProvider::GetSkyWindow() const
{
    // Looked up afresh on each call, unlike the references collected once, so a boost controller
    // created later is still found.
    const Ref<BoostPickupController> boost = BoostPickupController::Instance();
    if (!playerController || !boost || !boost->shouldShowSkyCoins())
        return std::nullopt;
    return SkyWindow{playerController->DistanceUnscaled(), boost->startDistanceUnscaled(),
                     boost->endDistanceUnscaled()};
}

std::optional<ITrackGame::SpeedRange> StaticTrackServiceProvider::GetHeroSpeedRange() const
{
    if (!playerController)
        return std::nullopt;
    return SpeedRange{playerController->MinVelocity(), playerController->MaxVelocity()};
}

Context StaticTrackServiceProvider::FindTrackLayerVisualisation(std::string_view identifier) const
{
    return gameController ? gameController->GetActiveThemePackage().FindTrackLayerVisualisation(identifier) : Context();
}

}  // namespace grumm
