/*
 * Builds tables of panels and managed widgets by name once, when the manager is created, and
 * answers the lookups from them afterwards. Both kinds go through the helper Enter, which lets the
 * first holder of a name keep it. DisplayPanel switches a panel's object on or off, then raises
 * the matching event and updates the active list, which DisableAllPanels empties through it.
 * GetTopPanel ignores that list and reads the objects' real state, so panels switched on by other
 * code count too.
 */
#include "ui/framework/UIBase.h"

#include "debugconsole/Starwick.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/controls/EventTrigger.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tween.h"

namespace grumm {
namespace {

// Before the widgets and the screens, so that these find their panels, and none is woken only to be hidden.
constexpr int kOrder = -250;

constexpr std::array<std::string_view, 4> kOverlays{"Fade", "PurchaseTutorial", "ToastMessage", "TapInstruction"};
constexpr std::string_view kWindowFramePrefix = "Window0";
constexpr std::string_view kManagedPrefix = "Managed";

template <class T>
Ref<T> Lookup(const UIBase::ByName<T>& table, std::string_view name)
{
    const Ref<T>* found = table.Find(name);
    return found ? *found : nullptr;
}

// Enters the component under its name. Gives the object that has the name already, if that is another.
template <class T>
Ref<SceneObject> Enter(UIBase::ByName<T>& table, const Ref<T>& component)
{
    // try_emplace leaves an existing entry alone, so this is the first holder's object. Two
    // components of one name on the same object are no conflict and give null.
    SceneObject& holder = table.try_emplace(component->Name(), component).first->second->GetObject();
    return &holder == &component->GetObject() ? nullptr : &holder;
}

// Overlays are told by the lowest possible depth, by prefix or by full name: "Window01" matches
// the prefix, and "Fade" counts while "FadeOut" does not.
bool IsOverlay(const Panel& panel)
{
    return panel.Depth() == std::numeric_limits<int>::min() || panel.Name().starts_with(kWindowFramePrefix) ||
           std::ranges::find(kOverlays, panel.Name()) != kOverlays.end();
}

void DeactivatePanelOf(const Ref<Component>& sender)
{
    if (const Ref<Panel> panel = sender ? sender->GetComponentInParents<Panel>() : nullptr)
        panel->GetObject().SetActive(false);
}

}  // namespace

DESCRIBE(UIBase)
{
    FIELD(m_RadialMenuAudio_MoveHeavy);
    FIELD(m_RadialMenuAudio_MoveLight);
    METHOD(DisplayPanel);
    METHOD(DisablePanelCallback);
    ORDER(kOrder);
}

Ref<Panel> UIBase::GetPanel(std::string_view name) const
{
    return Lookup(m_PanelList, name);
}

Ref<Panel> UIBase::DisplayPanel(std::string_view name, bool show)
{
    const Ref<Panel> panel = GetPanel(name);
    if (!panel)
        return {};
    // The caller's text may lie in the active list, or in a screen that a handler changes.
    const std::string key(name);
    Starwick::Log(Format("[UI]DisplayPanel {0} = {1}", key, show));
    // Switched first, so that handlers find the panel in its new state.
    panel->GetObject().SetActive(show);
    if (!show && OnPanelDisabled.HasHandlers()) {
        OnPanelDisabled.Raise(panel);
        // After the event, so IsPanelActive still answers true for a listed name inside the
        // handlers.
        RemoveFromActive(key);
    } else if (show && OnPanelEnabled.HasHandlers() && !IsPanelActive(key)) {
        // A panel that is already listed is switched on again without a second event.
        OnPanelEnabled.Raise(panel);
        m_ActivePanelList.push_back(key);
    }
    return panel;
}

std::vector<Ref<Panel>> UIBase::GetAllPanels() const
{
    std::vector<Ref<Panel>> panels;
    for (const auto& [name, panel] : m_PanelList) {
        if (panel)
            panels.push_back(panel);
    }
    return panels;
}

Ref<Panel> UIBase::GetTopPanel() const
{
    Ref<Panel> top;
    for (const auto& [name, panel] : m_PanelList) {
        // Each match replaces the one before, so hierarchy order decides and depths are not
        // compared.
        if (panel && panel->GetObject().IsActiveInHierarchy() && !IsOverlay(*panel))
            top = panel;
    }
    return top;
}

bool UIBase::IsPanelActive(std::string_view name) const
{
    return std::ranges::find(m_ActivePanelList, name) != m_ActivePanelList.end();
}

void UIBase::DisableAllPanels()
{
    while (!m_ActivePanelList.empty()) {
        // A copy, since the entry it came from is erased during the loop.
        const std::string name = m_ActivePanelList.front();
        DisplayPanel(name, false);
        // DisplayPanel leaves the name listed when the panel is unknown or OnPanelDisabled has no
        // handlers; without this the loop would not end.
        RemoveFromActive(name);
    }
}

Ref<Sprite> UIBase::GetSprite(std::string_view name) const
{
    return Lookup(m_SpriteList, name);
}

Ref<Picture> UIBase::GetTexture(std::string_view name) const
{
    return Lookup(m_TextureList, name);
}

Ref<Label> UIBase::GetLabel(std::string_view name) const
{
    return Lookup(m_LabelList, name);
}

Ref<Button> UIBase::GetButton(std::string_view name) const
{
    return Lookup(m_ButtonList, name);
}

void UIBase::DisablePanelCallback()
{
    // A sender that is null, or lies in no panel, is skipped.
    DeactivatePanelOf(Tween::Current());
    DeactivatePanelOf(Button::Current());
    DeactivatePanelOf(EventTrigger::Current());
}

void UIBase::DestroyItemUI(const Ref<ScenePart>& item)
{
    SceneObject& object = item->GetObject();
    // Hidden and detached before Destroy, so that the old parent no longer counts it among its
    // children.
    object.SetActive(false);
    object.GetTransform().SetParent({});
    Destroy(object);
}

void UIBase::OnCreated()
{
    Super::OnCreated();
    // A second manager that is not the instance collects and hides nothing.
    if (Instance() == this)
        Init();
}

void UIBase::Init()
{
    CollectPanels();
    m_SpriteList = CollectManagedUI<Sprite>();
    m_TextureList = CollectManagedUI<Picture>();
    m_LabelList = CollectManagedUI<Label>();
    m_ButtonList = CollectManagedUI<Button>();
}

// The root's own panel holds all the others and the manager, so it stays as it is.
void UIBase::CollectPanels()
{
    // Inactive ones are included, or panels authored hidden could not be found by name.
    for (const Ref<Panel>& panel : Root().GetComponentsInChildren<Panel>(Inactive::Include)) {
        SceneObject& object = panel->GetObject();
        if (object.Tag() == kIgnorePanelTag || &object.GetTransform() == &Root())
            continue;
        if (const Ref<SceneObject> original = Enter(m_PanelList, panel))
            Log::Error(Format("Duplicate panel:{0}\nOriginal - {1}\nDuplicate - {2}", object.Name(), original->Path(),
                              object.Path()),
                       &object);
        else
            object.SetActive(false);
    }
}

template <class W>
UIBase::ByName<W> UIBase::CollectManagedUI() const
{
    ByName<W> table;
    for (const Ref<W>& widget : Root().GetComponentsInChildren<W>(Inactive::Include)) {
        // The whole name is the key: "ManagedSprite CutsceneFlash" is entered, and looked up, with
        // its prefix.
        if (!widget->Name().starts_with(kManagedPrefix))
            continue;
        if (const Ref<SceneObject> original = Enter(table, widget))
            Log::Error(Format("({0})Duplicate Name = {1}\nOriginal = {2}", W::StaticType().Name(),
                              widget->GetObject().Path(), original->Path()));
    }
    return table;
}

Transform& UIBase::Root() const
{
    // The manager's object must have a parent.
    return *GetTransform().Parent();
}

void UIBase::RemoveFromActive(std::string_view name)
{
    if (const auto entry = std::ranges::find(m_ActivePanelList, name); entry != m_ActivePanelList.end())
        m_ActivePanelList.erase(entry);
}

}  // namespace grumm
