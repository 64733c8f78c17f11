#pragma once

#include "Prelude.h"

#include <functional>
#include <string>
#include <vector>

// Searching and ordering the hierarchy. The searches go into inactive objects too.
namespace grumm {

using TransformRef = Ref<Transform>;

namespace Transform_FindInChildren {

// A direct child of that name, or at that "a/b" path, wins; failing that each child is searched in the same way.
TransformRef FindInChildren(const TransformRef& source, std::string_view name);

// Every object of that name below the source, parents before their children.
std::vector<TransformRef> FindManyInChildren(const TransformRef& source, std::string_view name);
void FindManyInChildren(const TransformRef& source, std::string_view name, std::vector<TransformRef>& found);

// For each object of that name, the first T in or below it; empty where there is none.
template <class T>
std::vector<Ref<T>> FindManyComponentsInChildren(const TransformRef& source, std::string_view name)
{
    std::vector<Ref<T>> components;
    for (const TransformRef& named : FindManyInChildren(source, name))
        components.push_back(named->GetComponentInChildren<T>(Inactive::Include));
    return components;
}

}  // namespace Transform_FindInChildren

namespace Transform_FindOrCreateChildTransform {

// Walks an "a/b" or "/a/b" path from the source, making the objects that are missing.
TransformRef FindOrCreateChildTransform(const TransformRef& source, std::string_view path);

}  // namespace Transform_FindOrCreateChildTransform

namespace TransformExtensions {

// "/A/B/C"
std::string GetPath(const TransformRef& transform);

using Precedes = std::function<bool(const Transform&, const Transform&)>;
void SortChildren(const TransformRef& transform, const Precedes& precedes);
// As a dictionary would, whatever the case.
void SortChildrenByName(const TransformRef& transform);

}  // namespace TransformExtensions

namespace QWTransformExtensions {

// An empty target is the top of the scene, from which everything descends. Nothing descends from itself.
bool IsDescendantOf(const TransformRef& transform, const TransformRef& target);

}  // namespace QWTransformExtensions

}  // namespace grumm
