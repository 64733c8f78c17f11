#pragma once

#include "Prelude.h"
#include "track/builder/TrackServiceProvider.h"

namespace grumm {

class CoinStreamController;
class EndlessTrackController;
class GameController;
class GrummController;
class PickupManager;
class TrackParticleMgr;

// What the game's tracks hand down to their objects, besides the pools.
class GrummTrackServiceProvider : public TrackServiceProvider {
public:
    GrummTrackServiceProvider(Ref<CoinStreamController> coinStreams, Ref<EndlessTrackController> endlessTrack)
        : coinStreamController(std::move(coinStreams)), endlessTrackController(std::move(endlessTrack))
    {
    }

    Ref<CoinStreamController> coinStreamController;
    Ref<EndlessTrackController> endlessTrackController;  // empty on the boss's track
};

// The game's managers, for track objects; and the builder's window on the game. They are looked up once, at the first
// Get, where each that is missing costs an error line.
class StaticTrackServiceProvider : public Tracked, public ITrackGame {
public:
    static StaticTrackServiceProvider& Get();

    std::optional<SkyWindow> GetSkyWindow() const override;
    std::optional<SpeedRange> GetHeroSpeedRange() const override;
    Context FindTrackLayerVisualisation(std::string_view identifier) const override;

    Ref<GrummController> playerController;
    Ref<GameController> gameController;
    Ref<PickupManager> pickupManager;
    Ref<TrackParticleMgr> trackParticleMgr;

private:
    void GetServices();
};

}  // namespace grumm
