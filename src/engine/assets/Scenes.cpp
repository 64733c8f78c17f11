/*
 * Switches scenes, either at once or through a request that a frame task carries out in the Begin
 * phase. Both ways end in Enter, which loads the scene's template, records its index and name, and
 * hands it to the world.
 */
#include "engine/assets/Scenes.h"

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameTask.h"

namespace engine {

namespace {

struct State {
    std::optional<int> requested;
    int index = -1;
    std::string name;
};

Static<State> s_State;

void LoadRequested()
{
    // The request is emptied before the load starts, so a load that throws is not tried again, and
    // a request made during the load is kept for the next run.
    if (const std::optional<int> index = std::exchange(s_State->requested, std::nullopt))
        Scenes::LoadNow(*index);
}

const FrameTask kLoad("Scenes", FrameTask::Phase::Begin, &LoadRequested);

// The store's template is used up, and a later load reads the file anew.
void Enter(AssetStore& store, std::string_view path, int index, bool additive)
{
    const Ref<SceneObject> scene = store.Load<SceneObject>(path);
    if (!scene)
        throw ContentError(Format("There is no scene \"{0}\"", path));
    // An additive scene leaves the current index and name as they are.
    if (!additive) {
        s_State->index = index;
        s_State->name = scene->Name();
    }
    World::EnterScene(*scene, additive);
}

}  // namespace

DESCRIBE(SceneList)
{
    NAMED_FIELD(m_Scenes, "asset");  // resource paths, which the packer holds to the assets there are
}

void Scenes::Load(int index)
{
    // A later request replaces one still waiting: after Load(1) and Load(2), just 2 is loaded.
    s_State->requested = index;
}

bool Scenes::IsLoading()
{
    return s_State->requested.has_value();
}

void Scenes::LoadNow(int index)
{
    const Ref<SceneList> list = Resources::Load<SceneList>("Scenes");
    if (!list || index < 0 || index >= std::ssize(list->m_Scenes))
        throw ContentError(Format("There is no scene {0}", index));
    Enter(Resources::Store(), list->m_Scenes[index], index, false);
}

void Scenes::LoadNow(AssetStore& store, std::string_view path, bool additive)
{
    Enter(store, path, -1, additive);
}

int Scenes::CurrentIndex()
{
    return s_State->index;
}

const std::string& Scenes::CurrentName()
{
    return s_State->name;
}

}  // namespace engine
