#pragma once

#include "Prelude.h"

#include <span>
#include <vector>

namespace grumm {

namespace SceneObjectExt {

template <class T>
Ref<T> GetOrAddComponent(const Ref<ScenePart>& object)
{
    return object->GetObject().GetOrAddComponent<T>();
}

template <class T>
bool TryGetComponent(const Ref<ScenePart>& object, Ref<T>& component)
{
    component = object->GetComponent<T>();
    return bool(component);
}

// Copies a set of objects together, so that references between them lead to the copies. Empty and repeated entries
// are left out, and so are those below another entry. The copies go under the parent that all share, or to the top.
std::vector<Ref<SceneObject>> Duplicate(std::span<const Ref<SceneObject>> objects);

}  // namespace SceneObjectExt

// Components by an interface that they implement. Disabled ones count.
namespace SceneObject_GetInterfacesInChildren {

template <class T>
Ref<T> GetInterface(const Ref<ScenePart>& object)
{
    return object->GetComponent<T>();
}

// On the object or above it, the nearest first.
template <class T>
Ref<T> GetInterfaceInParent(const Ref<ScenePart>& object)
{
    return object->GetComponentInParents<T>();
}

template <class T>
std::vector<Ref<T>> GetInterfaces(const Ref<ScenePart>& object)
{
    return object->GetComponents<T>();
}

// On the object and below it, parents before their children.
template <class T>
std::vector<Ref<T>> GetInterfacesInChildren(const Ref<ScenePart>& object, bool includeInactive = false)
{
    if (includeInactive)
        return object->GetComponentsInChildren<T>(Inactive::Include);
    if (!object->GetObject().IsActiveInHierarchy())
        return {};
    return object->GetComponentsInChildren<T>(Inactive::Skip);
}

const std::vector<const Type*>& GetOrBuildTypes(ObjectFilter implementsInterface);

// Every class of component that can be made and implements the interface.
template <class T>
const std::vector<const Type*>& GetOrBuildTypes()
{
    return GetOrBuildTypes(&Is<T>);
}

}  // namespace SceneObject_GetInterfacesInChildren

}  // namespace grumm
