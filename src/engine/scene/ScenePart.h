#pragma once

#include "engine/core/Value.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

// Whether a search goes into objects that are switched off. The object where it starts is searched in any case.
enum class Inactive { Skip, Include };

// Whether a message that nobody answers is an error.
enum class Receiver { Optional, Required };

// What a scene object and its components have in common: from any of them one reaches the others.
class ScenePart : public Object {
    TYPE(ScenePart, Object);

public:
    SceneObject& GetObject() const { return *m_PartOf; }
    Transform& GetTransform() const { return *m_PartTransform; }
    // The scene object's name.
    const std::string& Name() const;

    // These find by class, base class or interface, and give an empty Ref when there is none.
    template <class T>
    Ref<T> GetComponent() const
    {
        return Cast<T>(FindFirst(&Is<T>, Scope::Own, Inactive::Include));
    }
    // In this object and below it, parents before their children.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Cast<T>(FindFirst(&Is<T>, Scope::Children, inactive));
    }
    // In this object and above it, the nearest first, active or not.
    template <class T>
    Ref<T> GetComponentInParents() const
    {
        return Cast<T>(FindFirst(&Is<T>, Scope::Parents, Inactive::Include));
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        return RefsTo<T>(FindAll(&Is<T>, Scope::Own, Inactive::Include));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const
    {
        return RefsTo<T>(FindAll(&Is<T>, Scope::Children, inactive));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParents() const
    {
        return RefsTo<T>(FindAll(&Is<T>, Scope::Parents, Inactive::Include));
    }

    // Calls the described method of that name on every component of this object that has one. A method without a
    // parameter ignores the argument. An inactive object takes no messages.
    void SendMessage(std::string_view method, const Value& argument = {}, Receiver receiver = Receiver::Required) const;
    // As SendMessage, to this object and every active one below it.
    void BroadcastMessage(std::string_view method, const Value& argument = {},
                          Receiver receiver = Receiver::Required) const;

    Object* FindFacet(ObjectFilter wanted) final;

private:
    friend class SceneObject;
    friend class World;

    enum class Scope { Own, Children, Parents };

    Object* FindFirst(ObjectFilter wanted, Scope scope, Inactive inactive) const;
    std::vector<Object*> FindAll(ObjectFilter wanted, Scope scope, Inactive inactive) const;
    template <class Action>
    bool Search(Scope scope, Inactive inactive, Action&& stopsAt) const;
    void Deliver(Scope scope, std::string_view method, const Value& argument, Receiver receiver) const;

    template <class T>
    static std::vector<Ref<T>> RefsTo(const std::vector<Object*>& objects)
    {
        std::vector<Ref<T>> refs;
        refs.reserve(objects.size());
        for (Object* object : objects)
            refs.emplace_back(Cast<T>(object));
        return refs;
    }

    SceneObject* m_PartOf = nullptr;
    Transform* m_PartTransform = nullptr;
};

}  // namespace engine
