#pragma once

#include "Prelude.h"
#include "base/SingletonComponent.h"
#include "engine/core/OrderedMap.h"
#include "presentation/audio/AudioPoolClip.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// The manager of the interface, on a child of its root object. When it is created it collects and hides every panel
// under that root, but for those tagged "IgnorePanel", and collects every widget whose name begins with "Managed".
// From then on they are reached by name; an unknown name gives an empty Ref. The game derives its own manager.
class UIBase : public SingletonComponent<UIBase> {
    TYPE(UIBase, SingletonComponent<UIBase>);

public:
    template <class T>
    using ByName = OrderedMap<std::string, Ref<T>>;

    static constexpr std::string_view kIgnorePanelTag = "IgnorePanel";

    // Raised when a panel enters the active list, and at every hiding.
    Event<const Ref<Panel>&> OnPanelEnabled;
    Event<const Ref<Panel>&> OnPanelDisabled;

    Ref<Panel> GetPanel(std::string_view name) const;
    Ref<Panel> DisplayPanel(std::string_view name, bool show);
    // In the order of the hierarchy.
    std::vector<Ref<Panel>> GetAllPanels() const;
    // The last open panel in that order, not counting overlays such as the fade.
    Ref<Panel> GetTopPanel() const;

    // The active list names what was shown through DisplayPanel. Names enter it only while OnPanelEnabled has handlers,
    // and leave it only while OnPanelDisabled has.
    bool IsPanelActive(std::string_view name) const;
    const std::vector<std::string>& GetActivePanels() const { return m_ActivePanelList; }
    void DisableAllPanels();

    Ref<Sprite> GetSprite(std::string_view name) const;
    Ref<Picture> GetTexture(std::string_view name) const;
    Ref<Label> GetLabel(std::string_view name) const;
    Ref<Button> GetButton(std::string_view name) const;

    // A handler for a tween, button or event trigger: deactivates the panel that the sender lies in.
    void DisablePanelCallback();
    // Takes an item out of its list at once, and destroys it.
    static void DestroyItemUI(const Ref<ScenePart>& item);

    // The ticks of wrapping lists and of carousels.
    AudioPoolRandomClip m_RadialMenuAudio_MoveHeavy;
    AudioPoolRandomClip m_RadialMenuAudio_MoveLight;

protected:
    void OnCreated() override;

    ByName<Panel> m_PanelList;

private:
    void Init();
    void CollectPanels();
    template <class W>
    ByName<W> CollectManagedUI() const;
    Transform& Root() const;
    void RemoveFromActive(std::string_view name);

    ByName<Sprite> m_SpriteList;
    ByName<Picture> m_TextureList;
    ByName<Label> m_LabelList;
    ByName<Button> m_ButtonList;
    std::vector<std::string> m_ActivePanelList;
};

}  // namespace grumm
