/*
 * Builds a fixed number of nodes from one loaded template and lends them out again and again.
 * WarmPools loads the template, then builds the nodes, over several frames if need be, and puts
 * them, switched off, on a stack of free ones. TakeFromPool pops that stack, and ReturnToPool
 * resets a node and pushes it back. Initialise has to come first, as it supplies the path and the
 * node count.
 */
#include "track/builder/TrackNodePool.h"

#include "track/builder/TrackNode.h"

namespace grumm {

DESCRIBE(TrackNodePool)
{
    FIELD(m_TrackTemplateInfo);
    FIELD(playCount);
}

void TrackNodePool::Initialise(TrackServiceProviderPtr serviceProvider, TrackTemplateInfo info)
{
    m_ServiceProvider = std::move(serviceProvider);
    m_TrackTemplateInfo = std::move(info);
    // A negative count would turn into a huge size_t and make reserve throw, hence the floor of 0.
    m_Available.reserve(std::max(m_TrackTemplateInfo.instances, 0));
}

Routine TrackNodePool::WarmPools(Context themeContext, YieldTimerPtr timer, ProgressReport onProgress)
{
    const std::string& path = m_TrackTemplateInfo.trackTemplatePath;
    m_TrackTemplate = ResMan::Instance()->LoadObjectWithContext<TrackBase>(themeContext, path);
    if (!m_TrackTemplate) {
        Log::Error(Format("[TrackBuilder] Failed to load track template: {0}", path), this);
        co_return;
    }

    // Counts the nodes ever built, not the free ones, so nodes in use are not built again: with 5
    // instances and 5 built, the loop does not run.
    const int missing = m_TrackTemplateInfo.instances - m_BuiltCount;
    for (int built = 0; built < missing; ++built) {
        m_Specimen = BuildTrackInstance(++m_BuiltCount);
        m_ApproxTrackLength = m_Specimen->GetApproxLength();
        m_Specimen->GetTransform().SetParent(GetTransform(), Keep::LocalPose);
        m_Specimen->GetObject().SetActive(false);
        m_Available.push_back(m_Specimen);

        if (onProgress)
            onProgress(static_cast<float>(built) / static_cast<float>(missing));
        if (timer->ShouldYield()) {
            co_yield Wait::Frame();
            timer->ResumedFromYield();
        }
    }
}

Ref<TrackNode> TrackNodePool::BuildTrackInstance(int number)
{
    const std::string name = Format("{0} {1}", m_TrackTemplate->Name(), number);
    const Ref<TrackNode> node = SceneObject::Create(name)->AddComponent<TrackNode>();
    const Ref<TrackBase> piece = Instantiate(m_TrackTemplate);
    piece->GetObject().SetName(name);
    node->Initialise(m_ServiceProvider, this, piece);
    return node;
}

Ref<TrackNode> TrackNodePool::Peek() const
{
    return m_Available.empty() ? nullptr : m_Available.back();
}

Ref<TrackNode> TrackNodePool::TakeFromPool()
{
    // Peek gives a reference of its own, which still holds the node when pop_back drops the one in
    // the vector.
    const Ref<TrackNode> node = Peek();
    if (!m_Available.empty())
        m_Available.pop_back();
    return node;
}

void TrackNodePool::ReturnToPool(const Ref<TrackNode>& node)
{
    node->OnTrackReturnToToPool();
    node->GetObject().SetActive(false);
    // From the origin, the next placing inherits neither the turn nor the rounding of this one.
    node->GetTransform().SetParent(GetTransform(), Keep::LocalPose);
    node->GetTransform().SetLocalPose(kZero, kNoRotation, Vec3(1));
    m_Available.push_back(node);
}

}  // namespace grumm
