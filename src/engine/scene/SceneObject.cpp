/*
 * Creates, moves, switches and destroys scene objects, and sees that their components hear of it.
 * Where activity changes, SpreadActivity first sets the flags of the whole subtree and collects
 * the affected components; these are sorted by class order, and each then calls its own due hooks
 * in SyncWithObject. Hooks may add, move or destroy objects, so the loops that call them walk a
 * collected list and not the hierarchy itself. Destruction adds two steps: the components are told
 * of their end, and BuryHierarchy takes the objects apart.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Describe.h"
#include "engine/core/Format.h"
#include "engine/core/Scratch.h"
#include "engine/core/Sorting.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

Static<Transform::Siblings> s_SceneTop;
Static<Transform::Siblings> s_TemplateTop;
Static<int> s_LiveCount;

void SortByClassOrder(std::vector<Component*>& components)
{
    InsertionSort(components, [](const Component* component) { return component->GetType().Order(); });
}

}  // namespace

DESCRIBE(SceneObject)
{
    METHOD(SetActive);
}

int World::LiveObjectCount()
{
    return *s_LiveCount;
}

Transform::Siblings& SceneObject::TopObjects(bool templates)
{
    return templates ? *s_TemplateTop : *s_SceneTop;
}

// An object is owned by the list of siblings that it is linked into, until BuryHierarchy hands it on.
SceneObject::SceneObject(std::string name, Transform* parent, bool isTemplate)
    : m_Name(std::move(name)), m_IsTemplateTop(isTemplate)
{
    // The object counts as a part of itself, so GetObject works on it as on its components. The
    // transform is not in m_Components and is bound here instead of in Attach.
    m_PartOf = this;
    m_PartTransform = &m_Transform;
    Bind(m_Transform);
    m_Transform.m_Parent = parent;
    m_Transform.Link(parent ? parent->m_Children : TopObjects(isTemplate));
    // A new object has its own flag set and no components yet, so the parent alone decides, and no
    // hook is due.
    m_IsActiveInHierarchy = parent ? parent->GetObject().m_IsActiveInHierarchy : !isTemplate;
    ++*s_LiveCount;
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent)
{
    return new SceneObject(std::move(name), parent.Get(), false);
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name)
{
    return new SceneObject(std::move(name), nullptr, true);
}

std::string SceneObject::Path() const
{
    return m_Transform.m_Parent ? m_Transform.m_Parent->GetObject().Path() + "/" + m_Name : m_Name;
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
        throw std::out_of_range(Format("There is no layer {0}", layer));
    if (std::exchange(m_Layer, layer) != layer)
        Announce(Hook::LayerChanged, &Component::OnLayerChanged, Scope::Own);
}

void SceneObject::SetActive(bool active)
{
    if (std::exchange(m_IsActiveSelf, active) != active)
        UpdateActivity();
}

bool SceneObject::IsTemplate() const
{
    // m_IsTemplateTop means something only on the top object, so one further down must ask its
    // root.
    return GetTransform().Root().GetObject().m_IsTemplateTop;
}

void SceneObject::KeepOnLoad()
{
    m_Transform.Root().GetObject().m_KeepOnLoad = true;
}

Ref<Component> SceneObject::AddComponent(const Type& type)
{
    // A transform is refused because each object already has one as a member. The check also makes
    // the downcast below valid.
    if (!type.IsA(Component::StaticType()) || type.IsA(Transform::StaticType()))
        throw ContentError(Format("{0} is no component that can be added", type.Name()));
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(type.Create().release())));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    if (!IsAlive())
        throw std::logic_error(Format("A component was added to {0}, which is destroyed", m_Name));
    // The component is in the list before any hook runs, so that OnCreated can already find or
    // destroy it. The reference stays valid if a hook adds more components, since the vector moves
    // only the pointers.
    Component& attached = *m_Components.emplace_back(std::move(component));
    // Must come before SyncWithObject, which needs the object and the hook bits set here.
    Bind(attached);
    if (m_IsActiveInHierarchy)
        attached.SyncWithObject();
    return attached;
}

void SceneObject::Bind(Component& component)
{
    component.m_PartOf = this;
    component.m_PartTransform = &m_Transform;
    component.m_HookBits = component.GetType().Hooks();
    m_Transform.m_HasMoveWatcher |= component.Overrides(Hook::Moved);
}

void SceneObject::Remove(Component& component)
{
    const auto found = std::ranges::find(m_Components, &component, &std::unique_ptr<Component>::get);
    component.Expire();
    // The pointer is moved out first, so the erase only closes the gap and does not delete the
    // component.
    Bury(std::move(*found));
    m_Components.erase(found);
}

void SceneObject::MoveUnder(Transform* parent)
{
    // Read before unlinking, while the root is still the old one. A part taken out of a template
    // to the top thus becomes a template itself, and a part of a scene object stays in the scene.
    m_IsTemplateTop = !parent && IsTemplate();
    m_Transform.Unlink();
    m_Transform.m_Parent = parent;
    m_Transform.Link(parent ? parent->m_Children : TopObjects(m_IsTemplateTop));
    m_Transform.MarkMoved();

    // An object that this move activates gets its activation hooks but no OnParentChanged. One
    // that the move deactivates gets none either, because Announce returns at once for it.
    const bool wasActive = m_IsActiveInHierarchy;
    UpdateActivity();
    if (wasActive)
        Announce(Hook::ParentChanged, &Component::OnParentChanged, Scope::Children);
}

// Every flag is set before the first hook runs, so that a hook sees the whole hierarchy as it now is.
void SceneObject::UpdateActivity()
{
    Scratch<Component*> affected;
    SpreadActivity(affected);
    SortByClassOrder(affected);
    for (Component* component : affected)
        component->SyncWithObject();
}

void SceneObject::SpreadActivity(std::vector<Component*>& affected)
{
    const Transform* parent = m_Transform.m_Parent;
    const bool active =
        m_IsActiveSelf && !m_IsEnding && (parent ? parent->GetObject().m_IsActiveInHierarchy : !m_IsTemplateTop);
    // If this flag stays as it was, nothing below can change. Setting a child active under an
    // inactive parent, for example, changes only m_IsActiveSelf and calls no hook.
    if (std::exchange(m_IsActiveInHierarchy, active) == active)
        return;
    for (const std::unique_ptr<Component>& component : m_Components)
        affected.push_back(component.get());
    for (Transform& child : m_Transform.m_Children)
        child.GetObject().SpreadActivity(affected);
}

void SceneObject::Announce(Hook hook, void (Component::*call)(), Scope scope)
{
    if (!m_IsActiveInHierarchy)
        return;
    Scratch<Component*> components;
    CollectComponents(components, scope);
    for (Component* component : components) {
        // Checked just before each call, since the hook of an earlier component may have switched
        // this one off.
        if (component->m_IsHooked && component->Overrides(hook))
            component->CallHook(call);
    }
}

void SceneObject::CollectComponents(std::vector<Component*>& components, Scope scope) const
{
    for (const std::unique_ptr<Component>& component : m_Components)
        components.push_back(component.get());
    if (scope == Scope::Children) {
        for (const Transform& child : m_Transform.m_Children)
            child.GetObject().CollectComponents(components, scope);
    }
}

// Takes several objects at once, so that the flags of all of them are set before the first hook
// runs and they find one another active.
void SceneObject::EnterScene(std::span<SceneObject* const> objects)
{
    Scratch<Component*> affected;
    for (SceneObject* object : objects) {
        // The template flag and the parent must be settled before SpreadActivity, which works out
        // the activity from both.
        object->m_IsTemplateTop = false;
        object->m_Transform.Unlink();
        object->m_Transform.m_Parent = nullptr;
        object->m_Transform.Link(TopObjects(false));
        object->m_Transform.MarkMoved();
        object->SpreadActivity(affected);
    }
    SortByClassOrder(affected);
    for (Component* component : affected)
        component->SyncWithObject();
}

// All are deactivated before any is told of its end, and all are told before any Ref goes stale: so their hooks can
// still unsubscribe from one another.
void SceneObject::DestroyTogether(std::span<SceneObject* const> objects)
{
    Scratch<Component*> components;
    for (SceneObject* object : objects) {
        // With this flag set, SpreadActivity finds the object inactive, and so everything below
        // it.
        object->m_IsEnding = true;
        object->SpreadActivity(components);
    }
    for (Component* component : components)
        component->SyncWithObject();

    // Collected afresh, because the first list holds only components whose object was active until
    // now. One that was created and later deactivated is still owed its OnDestroyed.
    components.clear();
    for (const SceneObject* object : objects)
        object->CollectComponents(components, Scope::Children);
    // A hook may rescue what lies below it, as by returning it to a pool.
    const auto isDoomed = [](const Transform* at) {
        while (at && !at->GetObject().m_IsEnding)
            at = at->m_Parent;
        return at != nullptr;
    };
    for (Component* component : components) {
        // Asked again for each component, since the OnDestroyed of an earlier one may also rescue
        // objects.
        if (isDoomed(&component->GetTransform()))
            component->AnnounceDestruction();
    }

    for (SceneObject* object : objects)
        object->BuryHierarchy();
}

void SceneObject::EndLife()
{
    DestroyTogether(std::array{this});
}

void SceneObject::BuryHierarchy()
{
    // An object may come up twice, as when it is listed together with one above it or a hook has
    // destroyed it meanwhile. The second time nothing happens.
    if (!IsAlive())
        return;
    // Each burial unlinks the child, so the next one moves up to place 0 and the loop ends.
    while (m_Transform.ChildCount() > 0)
        m_Transform.Child(0).GetObject().BuryHierarchy();
    for (const std::unique_ptr<Component>& component : m_Components)
        component->Expire();
    // Objects below the destroyed one get the flag only here.
    m_IsEnding = true;
    m_Transform.Unlink();
    m_Transform.m_Parent = nullptr;
    m_Transform.Expire();
    Expire();
    --*s_LiveCount;
    // Comes last, because ownership passes to Bury and the object must not be touched afterwards.
    Bury(std::unique_ptr<Object>(this));
}

}  // namespace engine
