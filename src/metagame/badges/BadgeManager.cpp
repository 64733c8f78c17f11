/*
 * Stores badge paths and ties them to the badge components found on panels. FinalizePath swaps
 * each hop's own reference for the shared one in m_activeReferences, then hands the path to the
 * manager, whose _paths list keeps it alive; references point back to paths only weakly. When a
 * panel is enabled, each stored path attaches badges to its hops there and arms the click handler
 * on its last hop. That click removes the path, its references and the badges no longer needed.
 */
#include "metagame/badges/BadgeManager.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"
#include "metagame/badges/BadgeComponent.h"
#include "ui/framework/UIBase.h"

namespace grumm {

using ScreenButtonReference = BadgeManager::ScreenButtonReference;
using ReferencePtr = BadgeManager::ScreenButtonReferenceWithCallback::ReferencePtr;

namespace {

// Every reference that a stored path passes through, in the order of their first use.
Static<std::vector<ReferencePtr>> m_activeReferences;

// The widget that a badge is drawn on: that of the component's own object, else the first below it.
Ref<Widget> ParentWidgetOf(const BadgeComponent& component)
{
    if (const Ref<Widget> own = component.GetComponent<Widget>())
        return own;
    return component.GetComponentInChildren<Widget>(Inactive::Include);
}

}  // namespace

DESCRIBE(BadgeManager)
{
    FIELD(basicBadge);
}

// The shared reference ------------------------------------------------------------------------------------------------

bool ScreenButtonReference::IsActive() const
{
    return std::ranges::any_of(_refCountList, [&](const std::weak_ptr<BadgePath>& weak) {
        const BadgePathPtr path = weak.lock();
        return path && path->IsActive(*this);
    });
}

// Refills and returns the same member vector, so a caller that may trigger another search while
// using the result must copy it. Besides searching, it sets the active state of each component
// found. The result is empty without a UIBase or the panel.
const std::vector<Ref<BadgeComponent>>& ScreenButtonReference::m_BadgeComponent()
{
    _badgeComponent.clear();
    const Ref<UIBase> ui = UIBase::Instance();
    const Ref<Panel> panel = ui ? ui->GetPanel(ScreenName) : Ref<Panel>();
    if (!panel)
        return _badgeComponent;
    for (const Ref<BadgeComponent>& component : panel->GetComponentsInChildren<BadgeComponent>(Inactive::Include)) {
        if (component->BadgeIdentifier == ButtonName)
            _badgeComponent.push_back(component);
    }
    const bool active = IsActive();
    for (const Ref<BadgeComponent>& component : _badgeComponent)
        component->MakeActive(active);
    return _badgeComponent;
}

int ScreenButtonReference::RefCount() const
{
    int count = 0;
    bool anyInactive = false;
    for (const std::weak_ptr<BadgePath>& weak : _refCountList) {
        if (const BadgePathPtr path = weak.lock()) {
            ++count;
            anyInactive = anyInactive || !path->IsActive(*this);
        }
    }
    // Two paths with one hidden give 1; a single hidden path gives 0, on which
    // BadgeComponent::OnFrame removes the badge.
    return anyInactive ? count - 1 : count;
}

void ScreenButtonReference::AddRef(const BadgePathPtr& path)
{
    _refCountList.push_back(path);
}

void ScreenButtonReference::RemoveRef(const BadgePath& path)
{
    // Entries whose path has already been destroyed are dropped along with the given one.
    std::erase_if(_refCountList, [&](const std::weak_ptr<BadgePath>& weak) {
        const BadgePathPtr held = weak.lock();
        return !held || held.get() == &path;
    });
}

ReferencePtr ScreenButtonReference::MergeScreenReference(const ReferencePtr& reference, const BadgePathPtr& path)
{
    // References match by screen and button name. The first one seen becomes the shared one, and
    // the caller must keep the returned pointer, because BadgePath::IsActive later compares
    // addresses, not names.
    for (const ReferencePtr& shared : *m_activeReferences) {
        if (*shared == *reference) {
            shared->AddRef(path);
            shared->m_BadgeComponent();
            return shared;
        }
    }
    reference->AddRef(path);
    m_activeReferences->push_back(reference);
    return reference;
}

// The path
// --------------------------------------------------------------------------------------------------------------

BadgeManager::BadgePathPtr BadgeManager::BadgePath::AddPath(std::string screenName, std::string buttonName,
                                                            IsBadgeVisible callback)
{
    Path.push_back(
        {std::make_shared<ScreenButtonReference>(std::move(screenName), std::move(buttonName)), std::move(callback)});
    // Needs a path already owned by a shared_ptr, as BadgeManager::AddPath creates it. Until
    // FinalizePath stores it, the pointer returned along the chain is what keeps it alive.
    return shared_from_this();
}

void BadgeManager::BadgePath::FinalizePath()
{
    const Ref<BadgeManager> manager = BadgeManager::Instance();
    // Tested before any merging, so that a duplicate path doesn't add itself to the shared counts.
    if (!manager || manager->HasMatchingPath(*this))
        return;
    const BadgePathPtr self = shared_from_this();
    for (ScreenButtonReferenceWithCallback& hop : Path)
        hop.ScreenRef = ScreenButtonReference::MergeScreenReference(hop.ScreenRef, self);
    manager->StorePath(self);
}

void BadgeManager::BadgePath::PanelEnabled(const Ref<Panel>& panel)
{
    bool inactiveMet = false;
    for (size_t i = 0; i < Path.size(); ++i) {
        ScreenButtonReferenceWithCallback& hop = Path[i];
        if (hop.ScreenRef->ScreenName != panel->Name())
            continue;
        // A copy, because the reference's own vector is cleared and refilled by every search.
        const std::vector<Ref<BadgeComponent>> components = hop.ScreenRef->m_BadgeComponent();
        if (components.empty())
            continue;
        // Once a hop on this panel is hidden, the path's later hops on it get inactive badges too.
        // Hops on other panels are skipped and don't affect this.
        inactiveMet = inactiveMet || !hop.ScreenRef->IsActive();
        for (const Ref<BadgeComponent>& component : components) {
            if (const Ref<Widget> parent = ParentWidgetOf(*component))
                component->AttachBadge(parent, BadgeType, hop.ScreenRef, !inactiveMet);
        }
        if (i + 1 == Path.size()) {
            _endOfPath = components;
            // Held weakly so that the handler on the component doesn't keep a removed path alive.
            // The handler is set anew each time the panel is shown, and if several paths end at
            // one button, the last to run this owns the click.
            const std::weak_ptr<BadgePath> weak = weak_from_this();
            for (const Ref<BadgeComponent>& component : components) {
                component->OnClear =
                    Callback<const Ref<BadgeComponent>&>(component.Get(), [weak](const Ref<BadgeComponent>& badge) {
                        if (const BadgePathPtr path = weak.lock())
                            path->PathCleared(badge);
                    });
            }
        }
    }
}

void BadgeManager::BadgePath::RefreshBadgeVisibility()
{
    bool allActive = true;
    for (ScreenButtonReferenceWithCallback& hop : Path) {
        // The flag carries down the path: after one inactive hop, all further hops are switched
        // off, overriding the state that m_BadgeComponent has just set.
        allActive = allActive && hop.ScreenRef->IsActive();
        for (const Ref<BadgeComponent>& component : hop.ScreenRef->m_BadgeComponent())
            component->MakeActive(allActive);
    }
}

void BadgeManager::BadgePath::RemoveAllBadges()
{
    for (ScreenButtonReferenceWithCallback& hop : Path) {
        // The path leaves the reference first, so the search and the count below see only the
        // remaining paths. A reference without paths leaves the shared list, but the hop still
        // holds it for the rest of the loop.
        hop.ScreenRef->RemoveRef(*this);
        if (!hop.ScreenRef->HasPaths())
            std::erase(*m_activeReferences, hop.ScreenRef);
        const std::vector<Ref<BadgeComponent>> components = hop.ScreenRef->m_BadgeComponent();
        if (hop.ScreenRef->RefCount() != 0)
            continue;
        for (const Ref<BadgeComponent>& component : components) {
            if (component->GetObject().Name() == hop.ScreenRef->ButtonName)
                component->RemoveBadge();
        }
    }
}

void BadgeManager::BadgePath::PathCleared(const Ref<BadgeComponent>& badge)
{
    if (std::ranges::find(_endOfPath, badge) == _endOfPath.end())
        return;
    // RemoveBadgePath drops the manager's pointer, which may be the last owner; this one keeps the
    // object valid for the clear below.
    const BadgePathPtr keep = shared_from_this();
    if (const Ref<BadgeManager> manager = BadgeManager::Instance())
        manager->RemoveBadgePath(*this);
    _endOfPath.clear();
}

bool BadgeManager::BadgePath::IsActive(const ScreenButtonReference& reference) const
{
    const auto hop = std::ranges::find_if(
        Path, [&](const ScreenButtonReferenceWithCallback& each) { return each.ScreenRef.get() == &reference; });
    if (hop == Path.end())
        return true;
    // The range includes the hop itself. If the second of three hops has a callback returning
    // false, the first still shows while the second and third don't. A hop without a callback
    // hides nothing.
    for (auto each = Path.begin(); each != std::next(hop); ++each) {
        if (each->IsActiveCallback && !each->IsActiveCallback(*each->ScreenRef))
            return false;
    }
    return true;
}

// The manager
// -----------------------------------------------------------------------------------------------------------

BadgeManager::BadgePathPtr BadgeManager::AddPath(std::string screenName, std::string buttonName, EBadgeType type,
                                                 IsBadgeVisible callback)
{
    auto path = std::make_shared<BadgePath>(type);
    return path->AddPath(std::move(screenName), std::move(buttonName), std::move(callback));
}

void BadgeManager::RefreshBadgesForScreen(const Ref<Panel>& panel)
{
    if (!panel)
        return;
    // Iterates over a copy, so that adding or removing paths during the loop can't invalidate it.
    for (const BadgePathPtr& path : std::vector(_paths))
        path->PanelEnabled(panel);
}

void BadgeManager::RefreshBadgeVisibility()
{
    for (const BadgePathPtr& path : std::vector(_paths))
        path->RefreshBadgeVisibility();
}

void BadgeManager::RemoveBadgePath(const BadgePath& path)
{
    const auto found = std::ranges::find_if(_paths, [&](const BadgePathPtr& each) { return *each == path; });
    if (found == _paths.end())
        return;
    // Keeps the path alive after the erase, since the list may have held its last owner and the
    // argument may be this very object.
    const BadgePathPtr removed = *found;
    _paths.erase(found);
    removed->RemoveAllBadges();
}

void BadgeManager::StorePath(const BadgePathPtr& path)
{
    if (!HasMatchingPath(*path))
        _paths.push_back(path);
}

bool BadgeManager::HasMatchingPath(const BadgePath& path) const
{
    return std::ranges::any_of(_paths, [&](const BadgePathPtr& each) { return *each == path; });
}

void BadgeManager::OnCreated()
{
    Super::OnCreated();
    // The template itself stays hidden; AttachBadge sets the active state of each copy.
    if (basicBadge)
        basicBadge->SetActive(false);
}

void BadgeManager::OnFirstFrame()
{
    if (const Ref<UIBase> ui = UIBase::Instance())
        ui->OnPanelEnabled.Subscribe(this, &BadgeManager::OnPanelEnabled);
}

void BadgeManager::OnDestroyed()
{
    // The shared references are static and would outlive the manager. Only the current instance
    // clears them, so destroying another one leaves them alone.
    if (Instance() == this)
        m_activeReferences->clear();
}

}  // namespace grumm
