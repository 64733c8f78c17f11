/*
 * Small components that tie scene objects to the hero or to his cart: two turn towards him, one
 * carries him along, and one borrows a wheel from the loaded cart. They look up the hero's or the
 * cart's singleton each time they run, so a newly loaded cart is picked up at the next activation.
 */
#include "presentation/characters/CharacterComponents.h"

#include "base/scene/Generic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "game/hero/GrummController.h"
#include "presentation/characters/TrolleyGame.h"
#include "presentation/characters/TrolleyManager.h"
#include "presentation/compositing/TexturePresenter.h"

namespace grumm {

DESCRIBE(BigHeadMode)
{
    FIELD(scale);
}

DESCRIBE(LookAtGrumm) {}

void LookAtGrumm::OnFrame()
{
    GetTransform().LookAt(GrummController::Instance()->GetGrummCollisionFront());
}

DESCRIBE(LookAtGrummLate)
{
    FIELD(x);
    FIELD(y);
    FIELD(z);
}

void LookAtGrummLate::OnLateFrame()
{
    const Vec3 hero = GrummController::Instance()->m_GrummTransform->Position();
    const Vec3 own = GetTransform().Position();
    // An axis that is switched off takes this object's own coordinate. With y off, an object at
    // height 3 looks at a point at height 3 and so stays level.
    GetTransform().LookAt({x ? hero.x : own.x, y ? hero.y : own.y, z ? hero.z : own.z});
}

DESCRIBE(CutsceneCharacter)
{
    // After the sequence that moves it.
    ORDER(10);
}

void CutsceneCharacter::OnFrame()
{
    const Transform& marker = GetTransform();
    GrummController::Instance()->m_GrummTransform->SetPositionAndRotation(marker.Position(), marker.Rotation());
}

DESCRIBE(CutsceneWheel) {}

void CutsceneWheel::OnActivated()
{
    const Ref<TrolleyManager> manager = TrolleyManager::Instance();
    const Ref<TrolleyGame> cart = manager ? manager->TrolleyHandler() : nullptr;
    // Leaving here keeps the wheel's own model visible. The test of m_Copy stops a second
    // activation from adding another copy.
    if (!cart || !cart->Loaded() || cart->Wheels().empty() || m_Copy)
        return;
    m_Copy = Instantiate(Ref(cart->Wheels().front()->GetObject()), GetTransform());
    m_Copy->SetName(cart->LoadedTrolleyName());
    // A cart's wheels turn about their x axis, this one about its z axis.
    m_Copy->GetTransform().SetLocalPose(kZero, FromEuler(0, 90, 0), Vec3(1));
    // The copy arrives with the cart's layer and must take this object's, or the cameras would
    // sort it differently from the model it replaces.
    Generic::ForceLayer(m_Copy, GetObject().Layer());
    if (const Ref<MeshRenderer> own = GetComponent<MeshRenderer>())
        own->SetEnabled(false);
}

void CutsceneWheel::OnDeactivated()
{
    // The copy shares the cart's meshes, which go when another cart is chosen.
    if (const Ref<SceneObject> copy = std::exchange(m_Copy, nullptr))
        Destroy(copy);
    if (const Ref<MeshRenderer> own = GetComponent<MeshRenderer>())
        own->SetEnabled(true);
}

DESCRIBE(GrummMaterialServices) {}

void GrummMaterialServices::OnCreated()
{
    Super::OnCreated();
    texturePresenter = GetComponent<TexturePresenter>();
}

}  // namespace grumm
