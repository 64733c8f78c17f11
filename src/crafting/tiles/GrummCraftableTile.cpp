/*
 * Shows one craftable either as a flat picture in the interface or as a model on the bench. Both
 * tiles leave the stack itself to the shared base class and call it first when they fill, count or
 * clear, then bring their own visuals into line. The flat tile switches between a sprite and a
 * texture and can be stripped of its input parts, while the bench slot replaces whatever hangs
 * from its anchor.
 */
#include "crafting/tiles/GrummCraftableTile.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/tiles/DragAndDropCraftableTile.h"
#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "kits/widgets/tween/Tweens.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

constexpr float kModelScale = 0.75f;

}  // namespace

DESCRIBE(GrummCraftableTile)
{
    FIELD(m_ResourceSprite);
    FIELD(m_ResourceTexture);
    FIELD(m_DefaultShader);
    FIELD(m_GrayShader);
    FIELD(m_BounceAudio);
    FIELD(m_BounceTween);
}

void GrummCraftableTile::Init(const Ref<Quillwort::Crafting::Craftable>& craftable, int count, bool hidden)
{
    CraftableTileBase::Init(craftable, count, hidden);
    const Ref<GrummCraftable> kind = craftable.As<GrummCraftable>();
    // Sprite and texture exclude each other: each branch switches one on and the other off, so a
    // tile that is filled again with another kind doesn't show both.
    if (!kind || kind->AlternateSprite.empty()) {
        if (m_ResourceSprite)
            m_ResourceSprite->GetObject().SetActive(false);
        if (m_ResourceTexture) {
            m_ResourceTexture->GetObject().SetActive(true);
            // A null craftable clears the texture instead of leaving the last mineral's picture in
            // place.
            m_ResourceTexture->SetTexture(craftable ? GrummCraftingManager::LoadIngredientTexture(*craftable)
                                                    : nullptr);
        }
        return;
    }
    if (m_ResourceTexture)
        m_ResourceTexture->GetObject().SetActive(false);
    if (m_ResourceSprite) {
        m_ResourceSprite->GetObject().SetActive(true);
        UI::Instance()->SetSprite(m_ResourceSprite, kind->AlternateSprite);
    }
}

void GrummCraftableTile::UpdateCount(int count)
{
    CraftableTileBase::UpdateCount(count);
    // A count of 0 or less selects the grey shader and 1 or more the default one, so a tile
    // regains its colour when its count rises again.
    if (m_ResourceTexture)
        m_ResourceTexture->SetShader(count <= 0 ? m_GrayShader : m_DefaultShader);
}

void GrummCraftableTile::Bounce(bool)
{
    if (m_BounceTween)
        m_BounceTween->Replay();
    if (m_BounceAudio.m_Clip)
        m_BounceAudio.PlayClip();
}

void GrummCraftableTile::DisableDragging()
{
    SceneObject& object = GetObject();
    // Each part is optional and is looked for on this object alone, so parts on child objects
    // stay.
    if (const Ref<DragAndDropCraftableTile> drag = object.GetComponent<DragAndDropCraftableTile>())
        Destroy(drag);
    if (const Ref<BoxCollider2D> box = object.GetComponent<BoxCollider2D>())
        Destroy(box);
    if (const Ref<DragScrollView> scroll = object.GetComponent<DragScrollView>())
        Destroy(scroll);
    if (const Ref<Button> button = object.GetComponent<Button>())
        Destroy(button);
}

DESCRIBE(GrummCraftableTile3D)
{
    FIELD(m_Anchor);
}

void GrummCraftableTile3D::Init(const Ref<Quillwort::Crafting::Craftable>& craftable, int count, bool hidden)
{
    // Filling a slot with the craftable it already shows changes nothing: with 2 on show, a call
    // with a count of 5 leaves 2. It also spares destroying and loading the same model again.
    if (Craftable() && Craftable()->Type == craftable)
        return;
    CraftableTileBase::Init(craftable, count, hidden);
    // The old model goes before the new one is looked up, so a craftable without a model leaves an
    // empty anchor and not the previous mineral.
    DestroyModel();
    const Ref<SceneObject> model = craftable ? GrummCraftingManager::LoadIngredientModel(*craftable) : nullptr;
    if (!model || !m_Anchor)
        return;
    const Ref<SceneObject> copy = Instantiate(model, m_Anchor);
    Generic::ObjectLocalReset(copy);
    // The scale is set after the reset, so that the reset can't undo it.
    copy->GetTransform().SetLocalScale(Vec3(kModelScale));
    // The copy takes the anchor's layer, as its own may be one that the bench's camera doesn't
    // draw.
    Generic::ForceLayer(copy, m_Anchor->GetObject().Layer());
    copy->SetActive(true);
}

void GrummCraftableTile3D::ClearDisplay()
{
    CraftableTileBase::ClearDisplay();
    DestroyModel();
}

void GrummCraftableTile3D::DestroyModel()
{
    Generic::DestroyChildren(m_Anchor);
}

}  // namespace grumm
