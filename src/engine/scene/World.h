#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

// Owns every scene object and asset, and runs the frame. There is one at a time, made after its host. It begins with
// every Static and the clocks fresh, and leaves nothing behind.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame, `elapsed` real seconds after the last: scene loads, first-frame hooks, physics steps, pointer events,
    // frame hooks, routines and delayed calls, animation, late hooks, layout, drawing, end-of-frame waits, destruction.
    // Within a pass, components run by their class's ORDER and then in the order in which they became active.
    void RunFrame(float elapsed);

    // For the host: these call OnFocus, OnPause and OnQuit.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();

    // The objects at the top of the scene.
    static const Transform::Siblings& TopObjects();
    // The first active object of that name, or at the end of that "a/b" path, at any depth.
    static Ref<SceneObject> Find(std::string_view path);

    template <class T>
    static Ref<T> FindComponent(Inactive inactive = Inactive::Skip)
    {
        const std::vector<Object*> found = FindAll(&Is<T>, inactive);
        return found.empty() ? nullptr : Cast<T>(found.front());
    }
    template <class T>
    static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip)
    {
        return ScenePart::RefsTo<T>(FindAll(&Is<T>, inactive));
    }

    // Makes the children of a template the scene, using the template up. Unless `additive`, whatever is not kept on
    // load is destroyed first.
    static void EnterScene(SceneObject& scene, bool additive);

    // At the end of this frame, destroys the templates and assets that no Ref names.
    static void ReleaseUnusedAssets();

    // Scene objects, those of templates included.
    static int LiveObjectCount();

private:
    static std::vector<Object*> FindAll(ObjectFilter wanted, Inactive inactive);
    template <class... Args>
    static void NotifyAll(void (Component::*hook)(Args...), Args... args);
    static void DestroyAll(const Transform::Siblings& objects, bool spareKept);
    static void RunPhysicsSteps();
    static void EndFrame();
};

}  // namespace engine
