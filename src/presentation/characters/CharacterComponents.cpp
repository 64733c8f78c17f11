#include "presentation/characters/CharacterComponents.h"

#include "game/hero/GrummController.h"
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

DESCRIBE(GrummMaterialServices) {}

void GrummMaterialServices::OnCreated()
{
    Super::OnCreated();
    texturePresenter = GetComponent<TexturePresenter>();
}

}  // namespace grumm
