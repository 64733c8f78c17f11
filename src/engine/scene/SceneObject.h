#pragma once

#include "engine/scene/Transform.h"

namespace engine {

// A named thing in the scene, with a transform and any number of components. It may be activated, moved, added to and
// destroyed at any time, in the middle of any pass.
//
// A template is an object outside the scene: it has a pose and its methods work, but it is never active in the
// hierarchy, so it gets no hooks and is not drawn. Instantiate brings a copy of it to life.
class SceneObject final : public ScenePart {
    TYPE(SceneObject, ScenePart);

public:
    // An active, empty object, at the origin of `parent` or of the scene. Under a template it is part of the template.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = {});
    // Like an asset, it lives until it is destroyed or released as unused.
    static Ref<SceneObject> CreateTemplate(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    // The names from the top of the scene down to this object, joined by "/".
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    // Empty when it has none.
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    // 0 to 31.
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);

    // The object's own flag, and whether it and all above it are active in the scene.
    bool IsActiveSelf() const { return m_IsActiveSelf; }
    bool IsActiveInHierarchy() const { return m_IsActiveInHierarchy; }
    // The hooks of everything that this switches have run when the call returns.
    void SetActive(bool active);

    bool IsTemplate() const;
    // Lets the top object of this hierarchy survive the loading of another scene.
    void KeepOnLoad();

    template <std::derived_from<Component> T, class... Args>
    Ref<T> AddComponent(Args&&... args)
    {
        static_assert(std::is_same_v<typename T::Self, T>, "A component class needs a TYPE and a DESCRIBE of its own");
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Ref<Component> AddComponent(const Type& type);

    template <std::derived_from<Component> T>
    Ref<T> GetOrAddComponent()
    {
        const Ref<T> present = GetComponent<T>();
        return present ? present : AddComponent<T>();
    }

    // In the order in which they were added, the transform left out. Do not add or destroy at once while walking it.
    std::span<const std::unique_ptr<Component>> Components() const { return m_Components; }

private:
    friend class Component;
    friend class Copier;
    friend class Transform;
    friend class World;

    SceneObject(std::string name, Transform* parent, bool isTemplate);

    static Transform::Siblings& TopObjects(bool templates);
    Component& Attach(std::unique_ptr<Component> component);
    void Bind(Component& component);
    void Remove(Component& component);
    void MoveUnder(Transform* parent);

    void UpdateActivity();
    // Sets the flags below this object and lists the components whose hooks are then due.
    void SpreadActivity(std::vector<Component*>& affected);
    void Announce(Hook hook, void (Component::*call)(), Scope scope);
    void CollectComponents(std::vector<Component*>& components, Scope scope) const;

    static void EnterScene(std::span<SceneObject* const> objects);
    static void DestroyTogether(std::span<SceneObject* const> objects);
    void EndLife() override;
    void BuryHierarchy();

    std::string m_Name;
    std::string m_Tag;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    int m_Layer = 0;
    bool m_IsActiveSelf = true;
    bool m_IsActiveInHierarchy = false;
    bool m_IsTemplateTop = false;
    bool m_KeepOnLoad = false;
    bool m_IsEnding = false;
};

}  // namespace engine
