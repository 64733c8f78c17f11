#pragma once

#include "base/SingletonComponent.h"

namespace grumm {

class ITrackObjectData;

// Rations how many views of each kind are shown and hidden in one frame, so that a burst is spread over several. What
// it refuses is asked for again in the next frame. Without an optimiser in the scene nothing is rationed.
class TrackOptimiser : public SingletonComponent<TrackOptimiser> {
    TYPE(TrackOptimiser, SingletonComponent<TrackOptimiser>);

public:
    // GrindObject has no class of data, and is never counted.
    ENUM(eObjectType, TrackObject, Breakable, JumpPath, LaneWalker, PickupPath, RespawnTrigger, SidePopper, Train,
         TriggerObject, PlaceholderPickup, GrindObject);
    static constexpr size_t kCountedTypes = size_t(eObjectType::GrindObject);
    static constexpr int kNoLimit = -1;

    struct TypeCounts {
        void Reset() { typeCounts.fill(0); }
        void Max(const TypeCounts& other);
        int& operator[](eObjectType type) { return typeCounts.at(size_t(type)); }
        int operator[](eObjectType type) const { return typeCounts.at(size_t(type)); }

        std::array<int, kCountedTypes> typeCounts{};
    };

    struct FrameInfo {
        void Reset() { *this = {}; }
        void Max(const FrameInfo& other);

        int totalEnabled = 0;
        int totalDisabled = 0;
        TypeCounts enabled;
        TypeCounts disabled;
    };

    // Data of exactly this class counts as `type`. Data of any other is never refused.
    static void AddObjectDataType(const Type& dataType, eObjectType type);

    bool CanEnableThisFrame(const ITrackObjectData& data) const;
    bool CanDisableThisFrame(const ITrackObjectData& data) const;
    void OnTrackObjectEnabled(const ITrackObjectData& data);
    void OnTrackObjectDisabled(const ITrackObjectData& data);

    const FrameInfo& PeekFrameInfo() const { return m_FrameHistory.at(m_FrameHistoryPos); }
    // Closes this frame's counts and gives the next one's.
    const FrameInfo& DequeueFrameInfo();
    // The largest counts of any completed frame.
    const FrameInfo& FrameHistoryMax() const { return m_FrameHistoryMax; }
    void Reset();

    // In the order of eObjectType.
    std::array<int, kCountedTypes> enableLimits{};
    std::array<int, kCountedTypes> disableLimits{};
    int frameHistorySize = 20;
    bool useLimits = true;

private:
    void OnCreated() override;
    void OnLateFrame() override { DequeueFrameInfo(); }

    bool IsWithinLimit(const ITrackObjectData& data, const TypeCounts& counts, std::span<const int> limits) const;

    FrameInfo m_FrameHistoryMax;
    std::vector<FrameInfo> m_FrameHistory;
    size_t m_FrameHistoryPos = 0;
};

}  // namespace grumm
