#pragma once

#include "crafting/library/CraftableTileBase.h"
#include "engine/render/Shader.h"
#include "kits/widgets/input/PointerListener.h"
#include "presentation/audio/AudioPoolClip.h"
#include "ui/framework/WidgetTypes.h"

namespace kits {
class TweenScale;
}

namespace grumm {

// A craftable's tile in the interface: its picture, or the sprite that the craftable names instead, greyed while the
// player has none to place. A press on it is a click of the tile.
class GrummCraftableTile : public CraftableTileBase, public PointerListener {
    TYPE(GrummCraftableTile, CraftableTileBase);

public:
    using CraftableTileBase::Init;
    void Init(const Ref<Quillwort::Crafting::Craftable>& craftable, int count, bool hidden) override;
    void UpdateCount(int count) override;
    // Springs, to draw the eye. Either way alike.
    void Bounce(bool positive = true);
    // Leaves a tile that only shows: it can be neither dragged nor pressed.
    void DisableDragging();

private:
    void OnClick() override { TileClicked(); }

    Ref<Sprite> m_ResourceSprite;
    Ref<Picture> m_ResourceTexture;
    Shader m_DefaultShader = Shader::UI;
    Shader m_GrayShader = Shader::UIGrey;
    AudioPoolClip m_BounceAudio;
    Ref<TweenScale> m_BounceTween;
};

// A slot of the bench: the craftable's model, hanging from an anchor. It keeps its count while it shows the same one.
class GrummCraftableTile3D : public CraftableTileBase, public PointerListener {
    TYPE(GrummCraftableTile3D, CraftableTileBase);

public:
    using CraftableTileBase::Init;
    void Init(const Ref<Quillwort::Crafting::Craftable>& craftable, int count, bool hidden) override;
    void ClearDisplay() override;
    const Ref<Transform>& Anchor() const { return m_Anchor; }

private:
    void OnClick() override { TileClicked(); }
    void DestroyModel();

    Ref<Transform> m_Anchor;
};

}  // namespace grumm
