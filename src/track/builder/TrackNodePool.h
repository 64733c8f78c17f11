#pragma once

#include "bundles/YieldTimer.h"
#include "engine/core/OrderedMap.h"
#include "track/builder/TrackBuilderData.h"
#include "track/builder/TrackServiceProvider.h"

namespace grumm {

class TrackBase;
class TrackNode;

// The nodes of one piece template. They are all built before a run: the pool never grows.
class TrackNodePool : public Component {
    TYPE(TrackNodePool, Component);

public:
    void Initialise(TrackServiceProviderPtr serviceProvider, TrackTemplateInfo info);
    // Loads the template and builds the nodes that are missing. Without the template the pool stays empty.
    Routine WarmPools(Context themeContext, YieldTimerPtr timer, ProgressReport onProgress = nullptr);

    const TrackTemplateInfo& GetTrackTemplateInfo() const { return m_TrackTemplateInfo; }
    const Ref<TrackBase>& TrackTemplate() const { return m_TrackTemplate; }
    float ApproxTrackLength() const { return m_ApproxTrackLength; }
    // The free nodes.
    int Count() const { return static_cast<int>(m_Available.size()); }

    // The node that came back last. Both are empty when none is free.
    Ref<TrackNode> TakeFromPool();
    Ref<TrackNode> Peek() const;
    // A node to measure, be it free or live. Empty only when none was built.
    const Ref<TrackNode>& Specimen() const { return m_Specimen; }
    void ReturnToPool(const Ref<TrackNode>& node);

    int playCount = 0;  // how often one of its nodes became current

private:
    Ref<TrackNode> BuildTrackInstance(int number);

    TrackServiceProviderPtr m_ServiceProvider;
    TrackTemplateInfo m_TrackTemplateInfo;
    Ref<TrackBase> m_TrackTemplate;
    std::vector<Ref<TrackNode>> m_Available;
    Ref<TrackNode> m_Specimen;
    int m_BuiltCount = 0;
    float m_ApproxTrackLength = 0;
};

// By template path.
using TrackPoolMap = OrderedMap<std::string, Ref<TrackNodePool>>;

}  // namespace grumm
