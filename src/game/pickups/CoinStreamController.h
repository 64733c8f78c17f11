#pragma once

#include "bundles/pools/UnpooledAssetProvider.h"

#include <list>

namespace grumm {

// Spills pooled coins from a point, one after another, which fly to the hero at once.
class CoinStreamController : public Component {
    TYPE(CoinStreamController, Component);

public:
    static constexpr int kUseDefault = -1;

    // With a parent, `position` is in its space and the stream follows it. An empty path takes the default too.
    void StartCoinStream(Ref<IThemedAssetProvider> provider, const Context& themeContext, Vec3 position,
                         Ref<Transform> parent, float spawnRadius, float initialSpeed, std::string_view assetPath = {},
                         int count = kUseDefault, float interval = kUseDefault, float delay = kUseDefault);
    // Ends every stream, and takes back the coins that are still in the air.
    void ReturnAllCoinStreams();
    // A stream lasts until the last of its coins has been collected.
    int ActiveStreamCount() const { return static_cast<int>(m_ActiveStreams.size()); }
    // For the inspector: starts a stream ahead of the hero.
    void Test();

    std::string defaultAssetPath;
    int defaultAssetCount = 0;
    float defaultDelay = 0;
    float defaultInterval = 0;

private:
    struct CoinStream {
        void SpawnCoin();
        void ReturnCollectedCoins();

        Ref<IThemedAssetProvider> provider;
        Context themeContext;
        std::string assetPath;
        Vec3 position;
        Ref<Transform> parent;
        float spawnRadius;
        float initialSpeed;
        std::vector<AssetTokenPtr> coinTokens;
    };
    using Streams = std::list<CoinStream>;

    Routine Spawn(Streams::iterator stream, int count, float interval, float delay);

    Streams m_ActiveStreams;
    UnpooledAssetProvider m_TestProvider;
};

}  // namespace grumm
