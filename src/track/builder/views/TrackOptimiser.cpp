/*
 * Maps the exact class of an object's data to a counted kind, and tests that kind's count in the
 * current frame against its limit. Asking counts nothing: a caller that goes ahead has to report
 * it through OnTrackObjectEnabled or OnTrackObjectDisabled. Closing a frame moves on in a ring of
 * counts, so the next one starts from zero.
 */
#include "track/builder/views/TrackOptimiser.h"

#include "engine/core/OrderedMap.h"
#include "track/builder/views/ITrackObjectData.h"

namespace grumm {

namespace {

// Built on first use, because kinds are registered by initialisers in other files, which may run
// before this file's own.
OrderedMap<const Type*, TrackOptimiser::eObjectType>& ObjectTypeMap()
{
    static OrderedMap<const Type*, TrackOptimiser::eObjectType> map;
    return map;
}

void Count(const ITrackObjectData& data, TrackOptimiser::TypeCounts& counts, int& total)
{
    if (const auto* type = ObjectTypeMap().Find(&data.GetType())) {
        ++counts[*type];
        ++total;
    }
}

}  // namespace

DESCRIBE(TrackOptimiser)
{
    FIELD(enableLimits);
    FIELD(disableLimits);
    FIELD(frameHistorySize);
}

void TrackOptimiser::TypeCounts::Max(const TypeCounts& other)
{
    // Kind by kind, so the result may combine counts from different frames.
    std::ranges::transform(typeCounts, other.typeCounts, typeCounts.begin(), std::ranges::max);
}

void TrackOptimiser::FrameInfo::Max(const FrameInfo& other)
{
    totalEnabled = std::max(totalEnabled, other.totalEnabled);
    totalDisabled = std::max(totalDisabled, other.totalDisabled);
    enabled.Max(other.enabled);
    disabled.Max(other.disabled);
}

void TrackOptimiser::AddObjectDataType(const Type& dataType, eObjectType type)
{
    // GrindObject equals kCountedTypes and would index one past the end of the counts and limits.
    if (size_t(type) < kCountedTypes)
        ObjectTypeMap()[&dataType] = type;
}

void TrackOptimiser::OnCreated()
{
    Super::OnCreated();
    // One entry at least, as the position must be valid and the ring's modulo must not be by zero.
    m_FrameHistory.resize(std::max(frameHistorySize, 1));
}

bool TrackOptimiser::CanEnableThisFrame(const ITrackObjectData& data) const
{
    return IsWithinLimit(data, PeekFrameInfo().enabled, enableLimits);
}

bool TrackOptimiser::CanDisableThisFrame(const ITrackObjectData& data) const
{
    return IsWithinLimit(data, PeekFrameInfo().disabled, disableLimits);
}

bool TrackOptimiser::IsWithinLimit(const ITrackObjectData& data, const TypeCounts& counts,
                                   std::span<const int> limits) const
{
    const eObjectType* type = ObjectTypeMap().Find(&data.GetType());
    if (!useLimits || !type)
        return true;
    const int limit = limits[size_t(*type)];
    // A limit of 2 passes at counts 0 and 1 and refuses at 2. A limit of 0, the default, refuses
    // every one.
    return limit == kNoLimit || counts[*type] < limit;
}

void TrackOptimiser::OnTrackObjectEnabled(const ITrackObjectData& data)
{
    FrameInfo& frame = m_FrameHistory.at(m_FrameHistoryPos);
    Count(data, frame.enabled, frame.totalEnabled);
}

void TrackOptimiser::OnTrackObjectDisabled(const ITrackObjectData& data)
{
    FrameInfo& frame = m_FrameHistory.at(m_FrameHistoryPos);
    Count(data, frame.disabled, frame.totalDisabled);
}

const TrackOptimiser::FrameInfo& TrackOptimiser::DequeueFrameInfo()
{
    m_FrameHistoryMax.Max(PeekFrameInfo());
    m_FrameHistoryPos = (m_FrameHistoryPos + 1) % m_FrameHistory.size();
    // The slot still holds the counts of an earlier lap: with 20 slots, position 19 is followed by
    // 0.
    m_FrameHistory[m_FrameHistoryPos].Reset();
    return PeekFrameInfo();
}

void TrackOptimiser::Reset()
{
    m_FrameHistoryMax.Reset();
    std::ranges::for_each(m_FrameHistory, &FrameInfo::Reset);
}

}  // namespace grumm
