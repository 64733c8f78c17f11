#pragma once

#include "base/SingletonComponent.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "game/pickups/Pickup.h"
#include "game/pickups/PickupHandler.h"

#include <bitset>

namespace engine {
class Material;
}

namespace grumm {

class CoinPickup;

// Knows every kind of pick-up and decides what collecting one does. In each frame of a run it counts down the timed
// kinds, collects what the hero touches and pulls in what his magnet or double jump reaches. The hero hears of it by
// the messages "PickupCallback_", "PickupFlash_" and "PickupCollect_" with the kind's name; all others subscribe.
class PickupManager : public SingletonComponent<PickupManager> {
    TYPE(PickupManager, SingletonComponent<PickupManager>);

public:
    using PickupHandler = grumm::PickupHandler;
    // True when the kind was collected or started, false when its handler was removed.
    using PickupStateChanged = Callback<ePickups, bool>;

    static constexpr std::string_view kTagDoubleJump = "Pickup_DoubleJump";
    static constexpr std::string_view kTagCoinSmall = "Pickup_CoinSmall";
    static constexpr std::string_view kTagCoinMedium = "Pickup_CoinMedium";
    static constexpr std::string_view kTagCoinLarge = "Pickup_CoinLarge";
    static constexpr std::string_view kTagToken = "Pickup_Token";
    static constexpr std::string_view kTagHuntToken = "Pickup_HuntToken";
    static constexpr std::string_view kTagMagnet = "Pickup_Magnet";
    static constexpr std::string_view kTagZuzezazidov = "Pickup_Zuzezazidov";
    static constexpr std::string_view kTagScoreMultiplier = "Pickup_ScoreMultiplier";
    static constexpr std::string_view kTagCoinMultiplier = "Pickup_CoinMultiplier";
    static constexpr std::string_view kTagInvincibility = "Pickup_Invincibility";
    static constexpr std::string_view kTagCoinJump = "Pickup_CoinJump";
    static constexpr std::string_view kTagMysteryBox = "Pickup_MysteryBox";
    static constexpr std::string_view kTagLetterPickup = "Pickup_LetterPickup";
    static constexpr std::string_view kTagBoostStart = "Pickup_BoostStart";

    struct CoinJumpPickup {
        RECORD(CoinJumpPickup);

        std::string m_PickupPath;  // themed
        int m_PickupWeight = 0;    // its share of the arc's length
    };

    // What lies along the arc of a coin jump at one upgrade level, from the take-off on.
    struct CoinJumpUpgrade {
        RECORD(CoinJumpUpgrade);

        std::vector<CoinJumpPickup> m_Pickups;
    };

    // The table. These give the first row that suits, or nothing.
    Pickup* GetPickup(ePickups kind);
    Pickup* GetPickupFromTag(std::string_view tag);
    Pickup* FindPickup(ePickups kind) { return GetPickup(kind); }
    Pickup* FindPickupFromTag(std::string_view tag) { return GetPickupFromTag(tag); }
    Ref<ParticleSystem> GetPickupEffect(std::string_view tag);
    Ref<ParticleSystem> GetPickupLoopingEffect(std::string_view tag);
    static bool IsCoinPickup(std::string_view tag) { return tag.starts_with("Pickup_Coin"); }
    float PlaceholderPickupSelectionRange() const { return m_PlaceholderPickupSelectionRange; }

    // Upgrades. The levels are read from the settings when first asked for, and again by PreparePickups.
    void PreparePickups();
    int GetPickupUpgrade(ePickups kind);
    // With the seconds of the upgrades and of the outfit. -1 for a kind without a row.
    float GetUpgradedDuration(const Pickup& row);
    float GetUpgradedDuration(ePickups kind);
    // A level beyond the table counts as its nearest. The path is empty when nothing lies there.
    int GetCoinJumpTotalWeight(int level) const;
    std::string_view GetCoinJumpPickup(int level, float normalisedJumpPos) const;

    // Collects a collectable, or without one activates the row's kind. Gives the handler that it started or renewed.
    PickupHandlerPtr OnPickup(const Ref<PickupBase>& collectable, std::string_view tag, bool effects);
    PickupHandlerPtr AddPickup(ePickups kind, const Ref<PickupBase>& collectable, std::string_view tag, float time,
                               bool addTime, float cooldown);
    void ClearPickup(PickupHandlerPtr handler);
    void ClearPickups();
    // It runs out at its next tick that is not paused.
    void EndPickup(ePickups kind);
    void PausePickups(bool pause);
    void PausePickup(ePickups kind, bool pause);
    bool PickupPaused(ePickups kind) const;
    // Null when the kind is not running.
    PickupHandlerPtr GetActivePickupHandler(ePickups kind) const;

    // A paused kind is enabled, but not active. One in its cooldown is both.
    bool IsPickupEnabled(ePickups kind) const { return m_PickupBits.test(size_t(kind)); }
    bool PickupActive(ePickups kind) const { return IsPickupEnabled(kind) && !PickupPaused(kind); }
    bool ScoreMultipler() const { return PickupActive(ePickups::ScoreMultiplier); }
    bool CoinMultipler() const { return PickupActive(ePickups::CoinMultiplier); }
    bool Invincibility() const { return PickupActive(ePickups::Invincibility); }
    bool Zuzezazidov() const { return PickupActive(ePickups::Zuzezazidov); }
    bool DoubleJump() const { return PickupActive(ePickups::DoubleJump); }
    bool CoinJump() const { return PickupActive(ePickups::CoinJump); }
    bool Magnet() const { return PickupActive(ePickups::Magnet); }
    void SetCoinGlow(bool glow);

    // Listeners: `AddPickupEventDelegate(kind, {this, &Hud::OnPickup})`. Those of any kind are called first.
    void AddPickupEventDelegate(ePickups kind, PickupStateChanged listener);
    void RemovePickupEventDelegate(ePickups kind, const PickupStateChanged& listener);
    void AddPickupEventDelegate(PickupStateChanged listener) { m_OnAnyPickupChanged.Subscribe(std::move(listener)); }
    void RemovePickupEventDelegate(const PickupStateChanged& listener) { m_OnAnyPickupChanged.Unsubscribe(listener); }
    void OnPickupChanged(ePickups kind, bool active);
    // Sends a message to the hero's object and all below it. Nobody need answer.
    static void NotifyHero(std::string_view message, const Value& argument);

    // Collection. A request that comes during the pass waits for its end.
    void CollectionRegisterPickup(const Ref<PickupBase>& collectable);
    void CollectionReleasePickup(const Ref<PickupBase>& collectable);
    void DoMagnet(PickupBase& collectable, bool doubleJumpActive);
    void RegisterCoin(const Ref<CoinPickup>& coin);
    void DeregisterCoin(const Ref<CoinPickup>& coin);
    // Every coin alive, in its pool or on the track.
    std::span<const Ref<CoinPickup>> GetActiveCoinEnumerator() const { return m_ActiveCoins; }
    // True for a collectable that cannot be used. Only the first twenty are logged.
    static bool CheckForError(int caller, const Ref<PickupBase>& collectable);

    Event<const Ref<CoinPickup>&> OnCoinRegistered;
    Event<const Ref<CoinPickup>&> OnCoinDeregistered;

    std::vector<Pickup> m_Pickups;
    float m_PickupYOffset = 0.75f;  // over the track
    std::vector<CoinJumpUpgrade> m_CoinJumpUpgrades;
    std::vector<int> CoinBagUpgrades;  // coins, by upgrade level
    Curve m_FlashCurve;                // from the time left to the flash, which is on where it rounds to 1
    AudioPoolClip m_PickupEndAudio;

private:
    using Collectables = std::vector<Ref<PickupBase>>;

    static constexpr size_t kKindCount = size_t(ePickups::_END);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void CreateEffects();
    void UpdatePickups();
    void TickHandlers();
    size_t IndexOf(const Pickup& row) const { return size_t(&row - m_Pickups.data()); }
    // A stored level may have come from the cloud, and lie outside the table.
    static size_t IndexOfLevel(int level, size_t tableSize);
    int CoinsInBag();
    std::span<const CoinJumpPickup> CoinJumpPickups(int level) const;

    PickupHandlerPtr CollectFirst(Pickup& row, const Ref<PickupBase>& collectable, bool effects);
    PickupHandlerPtr CollectAgain(const Pickup& row, const Ref<PickupBase>& collectable);
    PickupHandlerPtr StartHandler(const Pickup& row, const Ref<PickupBase>& collectable, const Ref<AudioSource>& sound);
    void GiveGains(const Pickup& row);
    Ref<AudioSource> PlaySound(Pickup& row, const Ref<PickupBase>& collectable);
    // Nothing for a collectable that lies on no jump arc, which also ends the arc.
    std::optional<float> NextPitchAlongArc(const Ref<PickupBase>& collectable);
    void PlayEffect(const Pickup& row);

    void UpdateCollection();
    void PlaceBoxes();
    void CollectFrom(Collectables& list, bool doubleJumpActive);
    bool IsTouched(const PickupBase& collectable) const;
    void PresentCoin(CoinPickup& coin) const;
    void ApplyPendingRequests();
    void OnCoinMultiplierChanged(ePickups kind, bool active);

    Vec3 m_PickupEffectOffset = kZero;
    float m_PlaceholderPickupSelectionRange = 120;
    float m_MaxCoinArcAudioPitch = 0.2f;  // the rise over a whole arc
    Ref<Material> m_CoinMaterial;

    // The three boxes: half their sizes, and their centres. The collection box takes its x from the hero's lane.
    Vec3 m_PickupCollectionSize{0.65f, 1.5f, 1.5f};
    Vec3 m_MagnetSize{8, 5, 4};
    Vec3 m_DoubleJumpSize{0.8f, 5, 1.5f};
    Ref<Transform> m_PickupCollection;
    Ref<Transform> m_MagnetTransform;
    Ref<Transform> m_DoubleJumpTransform;
    float m_MagnetStrengthMin = 50;  // at the hero's lowest speed
    float m_MagnetStrengthMax = 150;
    float m_DoubleJumpStrength = 200;
    float m_MinCoinGlowScale = 0.5f;
    float m_MaxCoinGlowScale = 1.1f;
    float m_MinCoinGlowDist = 5;  // from the camera
    float m_MaxCoinGlowDistance = 60;

    std::bitset<kKindCount> m_PickupBits;  // the kinds in m_PickupList, each of which has one handler
    std::vector<PickupHandlerPtr> m_PickupList;
    std::optional<std::array<int, kKindCount>> m_Upgrades;
    std::vector<Ref<ParticleSystem>> m_PickupsEffects;  // both by row
    std::vector<Ref<ParticleSystem>> m_PickupsLoopingEffects;
    std::array<Event<ePickups, bool>, kKindCount> m_OnPickupChanged;
    Event<ePickups, bool> m_OnAnyPickupChanged;
    Ref<Component> m_CoinArc;  // the view that held the last pitched coin
    float m_CoinArcPitchOffset = 0.01f;
    float m_Pitch = 1;

    bool m_IsUpdatingPickups = false;
    Collectables m_ActiveCollectionStatic;  // the oldest first, which is the order of the pass
    Collectables m_ActiveCollection;
    Collectables m_PendingRegister;
    Collectables m_PendingRelease;
    Bounds m_CollisionBounds;
    Bounds m_MagnetBounds;
    Bounds m_DoubleJumpBounds;
    float m_MagnetStrength = 0;
    Vec3 m_CameraPosition = kZero;
    std::vector<Ref<CoinPickup>> m_ActiveCoins;
    bool m_IsCoinMultiplierActive = false;
};

}  // namespace grumm
