/*
 * Turns the references written in a document into live objects, components and assets. Resolve
 * picks between an inline asset, a resource path and a name in the scene tree; names go through
 * FindPart, which splits off a component, and FindObject, which chooses where the walk starts. The
 * walking helpers return null for a dead end, and the DocumentLoader methods that return a
 * reference turn that into a ContentError.
 */
#include "engine/assets/DocumentLoader.h"

#include "engine/assets/MissingBehaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <filesystem>

namespace engine {

namespace {

// Walks names, "." and ".." from `at`. Null when a step leads nowhere.
Transform* Follow(Transform* at, std::string_view path)
{
    while (at && !path.empty()) {
        const std::string_view step = path.substr(0, path.find('/'));
        // "Hinge/Pin" loses six characters, the slash included; the last step has no slash after
        // it, so the minimum keeps the cut within the text.
        path.remove_prefix(std::min(step.size() + 1, path.size()));
        if (step == "..")
            at = at->Parent().Get();
        else if (step != ".")
            at = FindChild(*at, NumberedName(step));
    }
    return at;
}

// Where `path` leads from `top`, or else from the first object below it from which it leads anywhere.
Transform* FollowFromAnywhereBelow(Transform& top, std::string_view path)
{
    Transform* found = Follow(&top, path);
    // Depth first: with A/X/Pin and B/Pin below the top, "Pin" gives the one under A, though it
    // lies deeper.
    for (auto child = top.Children().begin(); !found && child != top.Children().end(); ++child)
        found = FollowFromAnywhereBelow(*child, path);
    return found;
}

// The part itself comes first, then the components of its object in order, so naming one component
// can still end at a sibling that has the method.
Object* FindReceiver(ScenePart& part, std::string_view method)
{
    if (part.GetType().FindMethod(method))
        return &part;
    for (const std::unique_ptr<Component>& component : part.GetObject().Components()) {
        if (component->GetType().FindMethod(method))
            return component.get();
    }
    return nullptr;
}

}  // namespace

// "Tree#2" gives Tree and 2; with no number after the last mark, as in "Tree#x", the whole key
// stays the name. The name is a view, so the key's text must outlive it.
NumberedName::NumberedName(std::string_view key) : name(key)
{
    const size_t mark = key.rfind('#');
    if (const std::optional<int> given = mark == key.npos ? std::nullopt : ParseInt(key.substr(mark + 1))) {
        name = key.substr(0, mark);
        number = *given;
    }
}

Transform* FindChild(const Transform& parent, const NumberedName& key)
{
    int seen = 0;
    for (Transform& child : parent.Children()) {
        // Counts only children of that name, so "Tree#2" among Tree, Rock, Tree is the third
        // child; a number below 1 matches none.
        if (child.Name() == key.name && ++seen == key.number)
            return &child;
    }
    return nullptr;
}

Component* FindComponent(const SceneObject& object, const NumberedName& key)
{
    const Type* type = Type::Find(key.name);
    const auto isNamed = [&](const Component& component) {
        // The class must match exactly; a derived one does not count. For a name without a class,
        // the slots held under that name are counted instead.
        return type ? &component.GetType() == type : MissingBehaviour::HoldsSlotOf(component, key.name);
    };
    int seen = 0;
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (isNamed(*component) && ++seen == key.number)
            return component.get();
    }
    return nullptr;
}

Object& DocumentLoader::Resolve(const Json& reference, const Wanted& wanted)
{
    if (wanted.assetType && reference.IsObject())
        return BuildInlineAsset(reference, *wanted.assetType);

    const std::string_view text = reference.AsString();
    if (text.starts_with('$') || wanted.assetType || !m_Origin)
        return LoadResource(text.substr(text.starts_with('$') ? 1 : 0), wanted);
    if (Object* facet = FindPart(text).FindFacet(wanted.filter))
        return *facet;
    throw ContentError(Format("\"{0}\" has no {1}", text, NameOf(wanted.type)));
}

Object& DocumentLoader::ResolveReceiver(const Json* place, std::string_view method)
{
    Object* receiver = place ? FindReceiver(FindPart(place->AsString()), method) : nullptr;
    for (Transform* at = place ? nullptr : m_Origin; at && !receiver; at = at->Parent().Get())
        receiver = FindReceiver(at->GetObject(), method);
    if (!receiver)
        throw ContentError(Format("nothing {0} has a method \"{1}\"", place ? "there" : "here or above", method));
    return *receiver;
}

Object& DocumentLoader::LoadResource(std::string_view path, const Wanted& wanted)
{
    // From the document Core/Props/Rock, "../Models/Door" becomes "Core/Models/Door"; other paths
    // are taken as written.
    const std::string whole = path.starts_with("./") || path.starts_with("../")
                                  ? (std::filesystem::path(m_Path).parent_path() / path).lexically_normal().string()
                                  : std::string(path);
    if (Object* object = m_Store.LoadReferenced(whole, wanted.filter))
        return *object;
    throw ContentError(Format("there is no {0} at \"{1}\"", NameOf(wanted.type), whole));
}

Asset& DocumentLoader::BuildInlineAsset(const Json& fields, const Type& base)
{
    // Passing this loader on lets references inside the map resolve from the same origin and
    // folder. The cast is unchecked, so the base must be Asset or a class derived from it.
    Record* record = detail::LoadRecord(base, fields, *this).release();
    return Asset::Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(record)));
}

ScenePart& DocumentLoader::FindPart(std::string_view reference)
{
    const size_t colon = reference.find(':');
    SceneObject& object = FindObject(reference.substr(0, colon)).GetObject();
    if (colon == reference.npos)
        return object;
    if (Component* component = FindComponent(object, NumberedName(reference.substr(colon + 1))))
        return *component;
    throw ContentError(Format("there is no component \"{0}\"", reference));
}

Transform& DocumentLoader::FindObject(std::string_view path) const
{
    if (!m_Origin)
        throw ContentError("a data asset has no objects to refer to");
    Transform* found = path.starts_with('/')                   ? Follow(&m_Origin->Root(), path.substr(1))
                       : path.empty() || path.starts_with('.') ? Follow(m_Origin, path)
                                                               : FindNearest(path);
    if (!found)
        throw ContentError(Format("there is no object \"{0}\"", path));
    return *found;
}

Transform* DocumentLoader::FindNearest(std::string_view path) const
{
    Transform* found = nullptr;
    // Each round searches the whole subtree of the next ancestor, so a match below the origin
    // hides one further up.
    for (Transform* top = m_Origin; top && !found; top = top->Parent().Get())
        found = FollowFromAnywhereBelow(*top, path);
    return found;
}

}  // namespace engine
