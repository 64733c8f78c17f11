#pragma once

#include "bundles/resman/Context.h"

#include <optional>

namespace grumm {

class IThemedAssetProvider;
class ObjectPoolGroup;

// What a builder hands down to its nodes and views. The game derives from it to add services of its own.
class TrackServiceProvider {
public:
    virtual ~TrackServiceProvider() = default;

    // The builder sets both when it makes its pools.
    Ref<IThemedAssetProvider> themedAssetProvider;  // models and collisions, by themed path
    Ref<ObjectPoolGroup> objectPools;               // views, by class
};

using TrackServiceProviderPtr = std::shared_ptr<TrackServiceProvider>;

// The little that layers need to know of the game. Without one, nothing shows in the sky, and a layer's speeds go
// unchecked.
class ITrackGame {
public:
    // Metres of the run's unscaled distance.
    struct SkyWindow {
        float heroDistance;
        float boostStart;
        float boostEnd;
    };

    struct SpeedRange {
        float min;
        float max;
    };

    virtual ~ITrackGame() = default;

    // Empty until a tracked object of the game has been supplied, and again when that is gone.
    static Ref<ITrackGame> Current();
    static void Supply(Ref<ITrackGame> game);

    // Nothing while no sky coins are to be shown.
    virtual std::optional<SkyWindow> GetSkyWindow() const = 0;
    // Nothing while there is no hero.
    virtual std::optional<SpeedRange> GetHeroSpeedRange() const = 0;
    // The themes in which a layer with this identifier is previewed.
    virtual Context FindTrackLayerVisualisation(std::string_view identifier) const = 0;
};

}  // namespace grumm
