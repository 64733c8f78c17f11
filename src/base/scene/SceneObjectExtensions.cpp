/*
 * Copies sets of scene objects in one go, and lists the component types that implement an
 * interface. Duplicate reduces its input to the topmost objects, has them copied under a temporary
 * holder, and then moves the copies out of the copied holder to their final parent. The type lists
 * are built at the first request for a filter and kept in a shared map.
 */
#include "base/scene/SceneObjectExtensions.h"

#include "base/scene/TransformExtensions.h"

#include <algorithm>
#include <map>

namespace grumm {

namespace {

Static<std::map<ObjectFilter, std::vector<const Type*>>> s_InterfaceTypeMap;

std::vector<TransformRef> TopmostOf(std::span<const Ref<SceneObject>> objects)
{
    std::vector<TransformRef> topmost;
    for (const Ref<SceneObject>& object : objects) {
        if (!object)
            continue;
        const TransformRef candidate = object->GetTransform();
        // Empty entries must be ruled out here: everything descends from an empty target, so one
        // of them would cover every candidate.
        const auto covers = [&](const Ref<SceneObject>& other) {
            return other && QWTransformExtensions::IsDescendantOf(candidate, other->GetTransform());
        };
        // An object does not cover itself, so a repeated entry gets this far and is caught by the
        // search of the result.
        if (std::ranges::none_of(objects, covers) && std::ranges::find(topmost, candidate) == topmost.end())
            topmost.push_back(candidate);
    }
    return topmost;
}

TransformRef CommonParent(const std::vector<TransformRef>& transforms)
{
    // Comparing neighbours is enough, since equal neighbours all along the list mean one parent
    // for all.
    const auto differ = [](const TransformRef& a, const TransformRef& b) { return a->Parent() != b->Parent(); };
    const bool shared = !transforms.empty() && std::ranges::adjacent_find(transforms, differ) == transforms.end();
    return shared ? transforms.front()->Parent() : nullptr;
}

// Gathers the objects under one holder for as long as it takes to copy that, then puts them back.
Ref<SceneObject> CopyTogether(const std::vector<TransformRef>& originals)
{
    struct Place {
        TransformRef transform, parent;
        int siblingIndex;
        Vec3 position, scale;
        Quat rotation;
    };
    std::vector<Place> places;
    const Ref<SceneObject> holder = SceneObject::Create("Duplicates");
    for (const TransformRef& original : originals) {
        // Noted before the move, which changes these values. Each index counts without the
        // originals already taken out: of the siblings A, B, C, both A and B are noted at 0.
        places.push_back({original, original->Parent(), original->SiblingIndex(), original->LocalPosition(),
                          original->LocalScale(), original->LocalRotation()});
        original->SetParent(holder->GetTransform());
    }
    const Ref<SceneObject> copy = Instantiate(holder);
    // Last out goes in first, so that each index meets the siblings it was counted among. With C
    // left, B goes to 0 and then A to 0, giving A, B, C; forwards it would give B, A, C.
    for (const Place& place : places | std::views::reverse) {
        place.transform->SetParent(place.parent);
        place.transform->SetSiblingIndex(place.siblingIndex);
        place.transform->SetLocalPose(place.position, place.rotation, place.scale);
    }
    DestroyNow(holder);
    return copy;
}

bool Implements(const Type& type, ObjectFilter implementsInterface)
{
    // The filter judges an object and not a type, so an instance is made for the test and its
    // constructor runs.
    try {
        return type.IsA(Component::StaticType()) && implementsInterface(static_cast<Object&>(*type.Create()));
    } catch (const std::exception&) {
        return false;  // an abstract class
    }
}

}  // namespace

std::vector<Ref<SceneObject>> SceneObjectExt::Duplicate(std::span<const Ref<SceneObject>> objects)
{
    const std::vector<TransformRef> originals = TopmostOf(objects);
    const TransformRef parent = CommonParent(originals);
    const Ref<SceneObject> holder = CopyTogether(originals);
    std::vector<Ref<SceneObject>> copies;
    // Walks a snapshot, because moving a copy out changes the list of children.
    for (const TransformRef& copy : holder->GetTransform().Children().Snapshot()) {
        copy->SetParent(parent);
        copies.emplace_back(copy->GetObject());
    }
    DestroyNow(holder);
    return copies;
}

const std::vector<const Type*>& SceneObject_GetInterfacesInChildren::GetOrBuildTypes(ObjectFilter implementsInterface)
{
    // References to the entries of a std::map outlast later insertions, so the returned list stays
    // valid while other filters are added.
    const auto [entry, isNew] = s_InterfaceTypeMap->try_emplace(implementsInterface);
    if (isNew)
        std::ranges::copy_if(Type::All(), std::back_inserter(entry->second),
                             [&](const Type* type) { return Implements(*type, implementsInterface); });
    return entry->second;
}

}  // namespace grumm
