/*
 * Searches, extends and sorts the hierarchy through the child lists of transforms. The searches
 * and the path walk recurse, one level per call, and sorting works by giving out new sibling
 * indices.
 */
#include "base/scene/TransformExtensions.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace grumm {

namespace {

TransformRef FindOrCreateChild(const TransformRef& parent, std::string_view name)
{
    for (Transform& child : parent->Children()) {
        if (child.Name() == name)
            return child;
    }
    return SceneObject::Create(std::string(name), parent)->GetTransform();
}

}  // namespace

// The direct children are all tried before any is entered, but after that the first branch is
// searched to its full depth. With A/B/X and C/X below the source, X is found in A/B, although C/X
// lies nearer.
TransformRef Transform_FindInChildren::FindInChildren(const TransformRef& source, std::string_view name)
{
    if (const TransformRef direct = source->Find(name))
        return direct;
    for (Transform& child : source->Children()) {
        if (const TransformRef deeper = FindInChildren(child, name))
            return deeper;
    }
    return {};
}

std::vector<TransformRef> Transform_FindInChildren::FindManyInChildren(const TransformRef& source,
                                                                       std::string_view name)
{
    std::vector<TransformRef> found;
    FindManyInChildren(source, name, found);
    return found;
}

// Adds to what the list already holds. The source itself is not compared.
void Transform_FindInChildren::FindManyInChildren(const TransformRef& source, std::string_view name,
                                                  std::vector<TransformRef>& found)
{
    for (Transform& child : source->Children()) {
        if (child.Name() == name)
            found.emplace_back(child);
        // Goes below a match too, so objects of the same name nested in each other are all found.
        FindManyInChildren(child, name, found);
    }
}

TransformRef Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(const TransformRef& source,
                                                                              std::string_view path)
{
    // For "/a/b" this leaves "a/b"; "a" is found or made, and the rest goes on as "/b", whose
    // slash is dropped here in turn.
    if (path.starts_with('/'))
        path = TrimmedView(path.substr(1));
    const std::size_t slash = path.find('/');
    const TransformRef child = FindOrCreateChild(source, path.substr(0, slash));
    return slash == std::string_view::npos ? child : FindOrCreateChildTransform(child, path.substr(slash));
}

std::string TransformExtensions::GetPath(const TransformRef& transform)
{
    return "/" + transform->GetObject().Path();
}

void TransformExtensions::SortChildren(const TransformRef& transform, const Precedes& precedes)
{
    // A copy of the list, since setting an index reorders the children themselves.
    std::vector<TransformRef> children = transform->Children().Snapshot();
    // Stable, so children of equal rank keep their present order.
    std::ranges::stable_sort(children, [&](const TransformRef& a, const TransformRef& b) { return precedes(*a, *b); });
    // Counting up from 0 puts each child right behind those already placed, which then stay where
    // they are.
    int index = 0;
    for (const TransformRef& child : children)
        child->SetSiblingIndex(index++);
}

void TransformExtensions::SortChildrenByName(const TransformRef& transform)
{
    SortChildren(transform,
                 [](const Transform& a, const Transform& b) { return ToLower(a.Name()) < ToLower(b.Name()); });
}

// The empty target is tested first, as it must not be dereferenced. The comparison with itself
// keeps an object from counting as its own descendant, whatever IsChildOf says.
bool QWTransformExtensions::IsDescendantOf(const TransformRef& transform, const TransformRef& target)
{
    return !target || (transform != target && transform->IsChildOf(*target));
}

}  // namespace grumm
