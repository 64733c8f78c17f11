#pragma once

#include "base/SingletonComponent.h"
#include "engine/device/Setting.h"
#include "game/GameController.h"
#include "game/pickups/ePickups.h"

namespace grumm {

// Lets a feature keep a kind of pick-up off the track.
class IPickupSelectionDelegate {
public:
    virtual ~IPickupSelectionDelegate() = default;
    virtual bool BlockPickupPlacement(ePickups kind) = 0;
};

// Decides what a placeholder slot holds. It spaces the special pick-ups out, caps them for a run and for a day, and
// keeps its counts in the profile. All distances are difficulty metres.
class PlaceholderPickupMgr : public SingletonComponent<PlaceholderPickupMgr> {
    TYPE(PlaceholderPickupMgr, SingletonComponent<PlaceholderPickupMgr>);

public:
    // What a selection gives when no candidate qualifies.
    static constexpr int kUseFallbackPickup = -1;
    static constexpr int kDontUseFallbackPickup = -2;

    struct PickupData {
        RECORD(PickupData);

        std::string identifier;  // names its setting
        bool enabled = false;
        ePickups type = ePickups::None;
        std::string modelPath;  // by which slots name it
        int minDistance = 0;
        int appearancesPerRunMin = -1;  // no limit
        int appearancesPerRunMax = -1;  // exclusive
        int maxPickupsPerRun = -1;      // collected; 0 or less is no cap
        int maxPickupsPerDay = -1;
        bool isIntervalPausedWhenPickupActive = false;
        bool unaffectedByGlobalInterval = false;
        int maxInterval = 0;
        // Above 0, the interval is multiplied by the curve at the day's collections over this count.
        int intervalDailyPickupCount = 0;
        Curve intervalCurve = Curve::Constant(0, 1, 1);
    };

    struct Data {
        RECORD(Data);

        float globalMinimumPickupInterval = 0;
        std::vector<PickupData> pickupData;
    };

    // Local days since the year 1.
    static int GetDayNow();

    void AddPickupDelegate(const Ref<IPickupSelectionDelegate>& veto) { m_PickupDelegates.push_back(veto); }
    void RemovePickupDelegate(const Ref<IPickupSelectionDelegate>& veto) { std::erase(m_PickupDelegates, veto); }
    // These act on the first record of the kind. A range lasts until the run is reset.
    void OverrideMaxPickups(ePickups pType, int pNum);
    void AddDisabledDistanceRangeForPickup(ePickups pType, float pStartDistance, float pLength);

    // These give an index of `candidates`, or one of the two constants. The first also books the placement.
    int SelectAndPlaceInTrack(float distance, std::span<const std::string> candidates, bool ignoreGlobalInterval);
    int SelectPickup(float distance, std::span<const std::string> candidates, bool ignoreGlobalInterval);

    // As the hero travels.
    void AddDistance(float metres);
    // When he collects a pick-up, and when its effect ends.
    void OnPickupStateChanged(ePickups kind, bool began);

    void Load();
    void Save();
    void ResetRun();
    // Forgets the day's counts when it is one.
    bool CheckForNewDay();

private:
    struct DistanceRange {
        float End() const { return start + length; }
        bool IsInRange(float distance) const { return start <= distance && distance < End(); }

        float start;
        float length;
    };

    struct Pickup {
        bool IsPaused() const { return pausedDistance > 0; }
        bool IsUsedUp() const;
        bool IsDisabledAtDistance(float pickupDistance, float playerDistance);
        float EvaluateFrequency() const;
        void OnStateChange(bool enabled, float playerDistance);
        void ResetRun();
        NamedSetting<std::string> SettingKey() const;
        void Load();
        void Save() const;

        PickupData data;
        float intervalDistance = 0;  // since it was last placed; negative while that slot is still ahead
        int pickupsThisRun = 0;
        int pickupsToday = 0;
        float pausedDistance = 0;
        int appearancesRemaining = -1;
        std::vector<DistanceRange> disabledDistances;
    };

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDidExitState(GameController::State oldState, GameController::State newState);
    void OnRunWillReset();

    void AddPickupData(PickupData record);
    Pickup* FindPickup(ePickups kind);
    Pickup* FindPickup(std::string_view modelPath);
    bool Qualifies(Pickup& pickup, float distance, bool ignoreGlobalInterval) const;
    bool IsVetoed(ePickups kind) const;

    Data data;

    std::vector<Pickup> m_Pickups;
    std::vector<Ref<IPickupSelectionDelegate>> m_PickupDelegates;
    int m_PickupDay = 0;
    float m_GlobalPickupInterval = 0;
};

}  // namespace grumm
