/*
 * Runs each coin stream as a routine: it waits, spawns coins at intervals, then polls until they
 * are collected and removes its own list entry. Coins are borrowed from the provider as tokens,
 * and each token is returned once its coin is inactive or gone. ReturnAllCoinStreams cuts this
 * short for all streams.
 */
#include "game/pickups/CoinStreamController.h"

#include "engine/math/Random.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupBase.h"

namespace grumm {

DESCRIBE(CoinStreamController)
{
    FIELD(defaultAssetPath);
    FIELD(defaultAssetCount);
    FIELD(defaultDelay);
    FIELD(defaultInterval);
    METHOD(Test);
}

void CoinStreamController::StartCoinStream(Ref<IThemedAssetProvider> provider, const Context& themeContext,
                                           Vec3 position, Ref<Transform> parent, float spawnRadius, float initialSpeed,
                                           std::string_view assetPath, int count, float interval, float delay)
{
    // Each routine keeps an iterator to its stream, which a list leaves valid while other streams
    // come and go. The path is copied into a string, as the view may not outlive the call.
    m_ActiveStreams.push_back({.provider = std::move(provider),
                               .themeContext = themeContext,
                               .assetPath = assetPath.empty() ? defaultAssetPath : std::string(assetPath),
                               .position = position,
                               .parent = std::move(parent),
                               .spawnRadius = spawnRadius,
                               .initialSpeed = initialSpeed,
                               .coinTokens = {}});
    // Only exactly -1 selects a default; a count, interval or delay of 0 is taken as given.
    StartRoutine(Spawn(std::prev(m_ActiveStreams.end()), count == kUseDefault ? defaultAssetCount : count,
                       interval == kUseDefault ? defaultInterval : interval,
                       delay == kUseDefault ? defaultDelay : delay));
}

Routine CoinStreamController::Spawn(Streams::iterator stream, int count, float interval, float delay)
{
    // A negative count reserves nothing, and the loop below does not run.
    stream->coinTokens.reserve(size_t(std::max(count, 0)));
    co_yield Wait::Seconds(delay);
    for (int spawned = 0; spawned < count; ++spawned) {
        stream->SpawnCoin();
        co_yield Wait::Seconds(interval);
    }
    for (stream->ReturnCollectedCoins(); !stream->coinTokens.empty(); stream->ReturnCollectedCoins())
        co_yield Wait::Frame();
    m_ActiveStreams.erase(stream);
}

void CoinStreamController::CoinStream::SpawnCoin()
{
    AssetTokenPtr token = provider ? provider->TakeAsset(assetPath, themeContext) : nullptr;
    // A coin that can't be had is skipped, but it still uses up its turn and interval.
    if (!token)
        return;
    const Vec3 point = position + Random::InsideUnitSphere() * spawnRadius;
    // The random offset is added before the transform, so the parent's rotation and scale shape
    // the spread too.
    token->AssetTransform()->SetPosition(parent ? parent->TransformPoint(point) : point);
    token->AssetSceneObject()->SetActive(true);
    // Must come after the activation, because PickupBase::OnActivated clears the attraction and
    // the speed.
    token->GetCachedComponent<PickupBase>()->Magnetize(initialSpeed);
    coinTokens.push_back(std::move(token));
}

void CoinStreamController::CoinStream::ReturnCollectedCoins()
{
    std::erase_if(coinTokens, [](const AssetTokenPtr& token) {
        const Ref<SceneObject>& coin = token->AssetSceneObject();
        // The coin's own switch counts, so hiding a parent does not make it look collected.
        if (coin && coin->IsActiveSelf())
            return false;
        token->Return();
        return true;
    });
}

void CoinStreamController::ReturnAllCoinStreams()
{
    // The routines must stop first, since each holds an iterator into the list that is emptied
    // next.
    StopAllRoutines();
    for (; !m_ActiveStreams.empty(); m_ActiveStreams.pop_back()) {
        for (const AssetTokenPtr& token : m_ActiveStreams.back().coinTokens)
            token->Return();
    }
}

void CoinStreamController::Test()
{
    const Vec3 position = GrummController::Instance()->GetGrummCollisionFront() + Vec3(3, 0, 20);
    StartCoinStream(m_TestProvider, Context("Core"), position, nullptr, 1, 0);
}

}  // namespace grumm
