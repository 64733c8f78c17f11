/*
 * Takes the game through its frames, swaps scenes, finds objects from the top of the hierarchy
 * down, and tears everything down at the end. RunFrame calls the hooks, tasks and routines in a
 * fixed order, and EndFrame frees memory only after them. ReleaseUnusedAssets therefore just sets
 * a flag that EndFrame acts on.
 */
#include "engine/scene/World.h"

#include "engine/core/Asset.h"
#include "engine/core/Fault.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/scene/HookLists.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/UnusedAssets.h"

namespace engine {

namespace {

using Phase = FrameTask::Phase;

Static<bool> s_ReleaseRequested;

// `name` may match at any depth, and `pathBelow` leads down from there. Branches that are switched
// off are skipped whole.
Ref<SceneObject> FindActive(const Transform::Siblings& objects, std::string_view name, std::string_view pathBelow)
{
    for (Transform& transform : objects) {
        if (!transform.GetObject().IsActiveSelf())
            continue;
        if (transform.Name() == name) {
            const Ref<Transform> found = pathBelow.empty() ? transform : transform.Find(pathBelow);
            // Transform::Find also gives inactive objects, hence this test. When it fails, the
            // search goes on below this object and then beside it.
            if (found && found->GetObject().IsActiveInHierarchy())
                return found->GetObject();
        }
        if (const Ref<SceneObject> found = FindActive(transform.Children(), name, pathBelow))
            return found;
    }
    return nullptr;
}

}  // namespace

World::World()
{
    ResetStatics();
    Time::s_State = {};
}

World::~World()
{
    // A destruction hook may make new objects.
    while (TopObjects().Count() > 0)
        DestroyAll(TopObjects(), false);
    Scheduler::Sweep();
    // Templates and assets outlast the scene's objects, whose destruction hooks may still use
    // them.
    DestroyAll(SceneObject::TopObjects(true), false);
    for (Asset* asset : Asset::All())
        DestroyNow(asset);
    FreeTheBuried();
    ResetStatics();
}

void World::RunFrame(float elapsed)
{
    Time::BeginFrame(elapsed);
    FrameTask::RunAll(Phase::Begin);
    HookLists::RunFirstFrames();
    RunPhysicsSteps();

    FrameTask::RunAll(Phase::BeforeFrame);
    HookLists::Run(Hook::Frame);
    // After the Frame hooks but before animation and the LateFrame hooks, so that these see what
    // the routines did.
    Scheduler::RunAfterFrameHooks();
    FrameTask::RunAll(Phase::Animation);
    HookLists::Run(Hook::LateFrame);

    // So that nothing is drawn before its first-frame hook has set it up.
    HookLists::RunFirstFrames();
    FrameTask::RunAll(Phase::Layout);
    FrameTask::RunAll(Phase::Render);
    EndFrame();
}

void World::RunPhysicsSteps()
{
    while (Time::NextPhysicsStep()) {
        HookLists::Run(Hook::PhysicsStep);
        FrameTask::RunAll(Phase::PhysicsStep);
    }
}

void World::EndFrame()
{
    Scheduler::RunEndOfFrame();
    FrameTask::RunAll(Phase::End);
    DestroyThoseDue();
    // Routines first: the destructors of their locals may still use the objects that they ran on.
    Scheduler::Sweep();
    FreeTheBuried();
    // Cleared before the work starts, so a request made during it is kept for the next frame.
    // Several requests in one frame lead to one pass.
    if (std::exchange(*s_ReleaseRequested, false))
        DestroyUnusedAssets(SceneObject::TopObjects(true));
}

template <class... Args>
void World::NotifyAll(void (Component::*hook)(Args...), Args... args)
{
    // A list of Refs, since a hook may destroy components further on, whose Refs then test as
    // empty.
    for (const Ref<Component>& component : FindComponents<Component>()) {
        if (component && component->m_WasCreated)
            Guarded(component.Get(), [&] { ((*component).*hook)(args...); });
    }
}

void World::NotifyFocus(bool focused)
{
    NotifyAll(&Component::OnFocus, focused);
}

void World::NotifyPause(bool paused)
{
    NotifyAll(&Component::OnPause, paused);
}

void World::NotifyQuit()
{
    NotifyAll(&Component::OnQuit);
}

const Transform::Siblings& World::TopObjects()
{
    return SceneObject::TopObjects(false);
}

Ref<SceneObject> World::Find(std::string_view path)
{
    const size_t slash = path.find('/');
    // "a/b/c" is split into "a" and "b/c". Without a slash, npos + 1 would wrap to 0 and give the
    // whole path again as the part below.
    return FindActive(TopObjects(), path.substr(0, slash), slash == path.npos ? "" : path.substr(slash + 1));
}

std::vector<Object*> World::FindAll(ObjectFilter wanted, Inactive inactive)
{
    std::vector<Object*> found;
    for (const Transform& top : TopObjects()) {
        // A search covers the object where it starts even if that is off, so inactive top objects
        // must be left out here.
        if (inactive == Inactive::Include || top.GetObject().IsActiveSelf())
            std::ranges::copy(top.FindAll(wanted, ScenePart::Scope::Children, inactive), std::back_inserter(found));
    }
    return found;
}

void World::EnterScene(SceneObject& scene, bool additive)
{
    if (!additive) {
        DestroyAll(TopObjects(), true);
        Time::s_State.sceneLoadedAt = Time::s_State.now;
    }
    // Listed first, as the children must not be moved while they are being walked.
    std::vector<SceneObject*> objects;
    for (Transform& child : scene.GetTransform().Children())
        objects.push_back(&child.GetObject());
    SceneObject::EnterScene(objects);
    DestroyNow(scene);
}

void World::DestroyAll(const Transform::Siblings& objects, bool spareKept)
{
    std::vector<SceneObject*> doomed;
    for (Transform& top : objects) {
        // Only a change of scene spares objects with m_KeepOnLoad; the destructor passes false, so
        // there they go too.
        if (!(spareKept && top.GetObject().m_KeepOnLoad))
            doomed.push_back(&top.GetObject());
    }
    SceneObject::DestroyTogether(doomed);
}

void World::ReleaseUnusedAssets()
{
    *s_ReleaseRequested = true;
}

}  // namespace engine
