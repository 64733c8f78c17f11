#pragma once

#include "kits/widgets/scroll/DragDropItem.h"
#include "presentation/audio/AudioPoolClip.h"

namespace grumm {

class CraftableTileBase;
class GrummCraftableTile;

// A craftable's tile that can be dragged out of its list while it has any to give. The copy on its way shows one.
class DragAndDropCraftableTile : public DragDropItem {
    TYPE(DragAndDropCraftableTile, DragDropItem);

public:
    // The tile on its object or below, found when it is created.
    const Ref<CraftableTileBase>& Tile() const { return m_Tile; }
    virtual bool IsDraggingEnabled() const;

protected:
    void OnCreated() override;
    void StartDragging() override;
    void OnDragDropStart() override;
    // Onto a tile of a drop display, it adds there what it carries.
    void OnDragDropRelease(const Ref<SceneObject>& surface) override;

    bool m_AllowDragIfZero = false;

private:
    Ref<CraftableTileBase> m_Tile;
};

// A tile of the bench's inventory strip. What it is let go over is for the bench to judge, or during the tutorial for
// the tutorial's stage.
class GrummDragDropCraftableTile : public DragAndDropCraftableTile {
    TYPE(GrummDragDropCraftableTile, DragAndDropCraftableTile);

public:
    using TileDragCallback = Callback<const Ref<GrummCraftableTile>&>;

    bool IsDraggingEnabled() const override;
    // A handler added twice is still called once.
    static void AddOnTileDragStarted(const TileDragCallback& handler);
    static void RemoveOnTileDragStarted(const TileDragCallback& handler);

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(const Ref<SceneObject>& surface) override;

private:
    void BounceOriginal() const;

    AudioPoolClip m_DragStartAudio;
    static inline Static<Event<const Ref<GrummCraftableTile>&>> s_OnTileDragStarted;
};

}  // namespace grumm
