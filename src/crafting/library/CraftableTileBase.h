#pragma once

#include "crafting/library/Craftable.h"

namespace kits {
class Label;
}

namespace grumm {

// Shows one stack of a craftable: its count, and one look for a craftable that the player has discovered and another
// for one still hidden. Inventories, crafting windows, recipes and packs all show their stacks with it.
class CraftableTileBase : public Component {
    TYPE(CraftableTileBase, Component);

public:
    using CraftableInstance = Quillwort::Crafting::CraftableInstance;
    using ClickCallback = Callback<const Ref<CraftableTileBase>&>;

    // Nothing when it shows no stack, or a stack without a craftable.
    const CraftableInstance* Craftable() const;
    const std::optional<CraftableInstance>& Stack() const { return m_Craftable; }

    void Init(const CraftableInstance& stack);
    // A negative count is shown as it is, with a warning.
    virtual void Init(const Ref<Quillwort::Crafting::Craftable>& craftable, int count, bool hidden);
    void SetHidden(bool hidden);
    // Holds no stack afterwards.
    virtual void ClearDisplay();
    virtual void UpdateCount(int count);
    // Shows its stack again, or clears itself when it has none.
    void Refresh();
    void SetCountVisible(bool visible);

    virtual void TileClicked();
    void SetClickCallback(ClickCallback callback) { m_OnClick = std::move(callback); }

protected:
    // Shows an authored stack.
    void OnCreated() override;

    Ref<Label> m_CountLabel;
    Ref<SceneObject> m_HiddenGroup;
    Ref<SceneObject> m_VisibleGroup;
    ClickCallback m_OnClick;
    std::optional<CraftableInstance> m_Craftable;
    bool m_FirstInit = true;

private:
    void WarnOfNegative(const Ref<Quillwort::Crafting::Craftable>& craftable, int count) const;
};

}  // namespace grumm
