/*
 * Brings the free instances of every themed pool out in front of a temporary camera and puts them
 * back, spread over several frames. InitialisePoolObjects steps one PresentPool routine per pool
 * and passes its waits on to whoever runs the outer routine. Both share one yield timer: the inner
 * routine asks it whether to stop, and the outer one tells it of each resumption, so a new wait
 * must keep that pairing.
 */
#include "bundles/pools/PooledAssetProvider.h"
#include "engine/render/Camera.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/views/ILoadPresentMessages.h"

namespace grumm {

namespace {

constexpr float kPresentDistance = 50;

// A camera that draws before all the others, for as long as this lives.
class PresentationCamera {
public:
    explicit PresentationCamera(Vec3 position) : m_Object(SceneObject::Create("TrackBuilder Presentation Camera"))
    {
        m_Object->GetTransform().SetPosition(position);
        const Ref<Camera> camera = m_Object->AddComponent<Camera>();
        camera->SetDepth(-1000);
        camera->SetNearClip(0.0001f);
        camera->SetFarClip(10000);
    }
    PresentationCamera(const PresentationCamera&) = delete;
    ~PresentationCamera() { Destroy(m_Object); }

private:
    Ref<SceneObject> m_Object;
};

// Shows a pool's free instances at `stage`, for a frame if `waitForPicture` or the slice is spent.
Routine PresentPool(Ref<AssetPool> pool, Vec3 stage, bool waitForPicture, YieldTimerPtr timer)
{
    // All free instances are held before the first is shown, because the loop ends only when the
    // pool runs out; returning one inside it would prolong it.
    std::vector<AssetTokenPtr> tokens;
    while (pool->FreeInstances() > 0)
        tokens.push_back(pool->Take());

    std::vector<Ref<ILoadPresentMessages>> receivers;
    for (const AssetTokenPtr& token : tokens) {
        if (const Ref<SceneObject> object = token->AssetSceneObject()) {
            object->GetTransform().SetPosition(stage);
            object->SetActive(true);
            for (const Ref<ILoadPresentMessages>& receiver : object->GetComponents<ILoadPresentMessages>())
                receivers.emplace_back(receiver)->OnWillPresentForLoad();
        }
        if (timer->ShouldYield())
            co_yield Wait::Frame();
    }

    if (waitForPicture || timer->ShouldYield()) {
        timer->ForceYield();
        co_yield Wait::Frame();
    }

    // Receivers hear of the end while their objects are still out of the pool; the tokens go back
    // only after this.
    std::ranges::for_each(receivers, &ILoadPresentMessages::OnDidPresentForLoad);
    for (const AssetTokenPtr& token : tokens) {
        token->Return();
        if (timer->ShouldYield())
            co_yield Wait::Frame();
    }
}

}  // namespace

Routine TrackBuilder::InitialisePoolObjects(Vec3 presentPosition, bool presentAllToCamera, YieldTimerPtr timer,
                                            ProgressReport onProgress)
{
    co_yield Wait::Frame();
    timer->ResumedFromYield();
    std::vector<Ref<TrackAssetPoolGroup>> groups = m_LayerAssetPools->GetThemedPoolGroups();
    std::ranges::stable_sort(groups, std::greater(), &TrackAssetPoolGroup::GetUniquePoolsCount);
    // A local of the coroutine, so the camera stays through every wait and goes when the routine
    // finishes or is dropped.
    const PresentationCamera camera(presentPosition);
    const Vec3 stage = presentPosition + kForward * kPresentDistance;

    for (size_t g = 0; g < groups.size(); ++g) {
        const ProgressReport ofGroup = ProgressOfPart(onProgress, g, groups.size());
        const int poolCount = groups[g]->GetUniquePoolsCount();
        for (int p = 0; p < groups[g]->GetUniquePoolsCount(); ++p) {
            const Ref<AssetPool> pool = groups[g]->GetUniquePoolsEnumerator().begin()[p].second.get();
            Routine presenting = PresentPool(pool, stage, presentAllToCamera, timer);
            while (presenting.Step()) {
                co_yield presenting.Current();
                timer->ResumedFromYield();
            }
            if (ofGroup)
                ofGroup(static_cast<float>(p + 1) / static_cast<float>(poolCount));
        }
        // The presentation had the free instances out all at once, which would otherwise stand as
        // the group's peak use.
        groups[g]->ResetHighWatermarkUsage();
        // A group without pools never enters the loop above, so this is its only report.
        if (ofGroup)
            ofGroup(1);
    }
}

}  // namespace grumm
