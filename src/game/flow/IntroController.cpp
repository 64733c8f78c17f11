/*
 * Swings the doors along one shared curve and slides the textures of their gauges. OnFrame
 * advances a common clock while animating, and Swing turns each door and asks Knock for a sound.
 * OnCreated must have stored the rotations first, as both the swing and the return to rest build
 * on them.
 */
#include "game/flow/IntroController.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace grumm {

namespace {

constexpr double kSecondsBetweenKnocks = 0.5;
constexpr double kLongAgo = -1000;

}  // namespace

DESCRIBE(IntroController::Door)
{
    FIELD(Transform);
    FIELD(MinRotation);
    FIELD(MaxRotation);
    FIELD(Direction);
    FIELD(TimeOffset);
}

DESCRIBE(IntroController)
{
    FIELD(m_RotationAnimation);
    FIELD(m_Doors);
    FIELD(m_DoorMaterials);
    FIELD(m_DoorMaterialProgressCurve);
    FIELD(m_SfxClips);
    FIELD(MaxDeltaTime);
}

void IntroController::Animate(bool animate)
{
    m_Animate = animate;
    if (animate) {
        lastDoorAnim = 0;
        // Puts the last knock so far back that the first one of a new rattle is not held up.
        m_SfxLastPlayTime = kLongAgo;
        return;
    }
    for (const Door& door : m_Doors)
        door.Transform->SetLocalEulerAngles(door.InitialRotation);
}

void IntroController::SetDoorMaterialProgress(float progress)
{
    const float amount = progress == 0 ? 0 : m_DoorMaterialProgressCurve.Evaluate(progress);
    for (size_t i = 0; i < m_DoorMaterials.size(); ++i) {
        // Each material takes an equal share of the amount. With 3 materials and an amount of 0.5
        // the fills are 1, 0.5 and 0, so the offsets are 0, 0.5 and 1.
        const float fill = Clamp01(amount * float(m_DoorMaterials.size()) - float(i));
        m_DoorMaterials[i]->SetTextureOffset("_MainTex", {1 - fill, 0});
    }
}

void IntroController::OnCreated()
{
    for (Door& door : m_Doors)
        door.InitialRotation = door.Transform->LocalEulerAngles();
    // Repeated, a gauge that is slid by its whole width would look full again.
    for (const Ref<Material>& material : m_DoorMaterials)
        material->MainTexture()->SetWrap(Texture::Wrap::Clamp);
}

void IntroController::OnFrame()
{
    if (!m_Animate)
        return;
    // One long frame moves the clock by MaxDeltaTime at most, so the doors do not jump.
    m_Time += std::min(Time::Delta(), MaxDeltaTime);
    for (const Door& door : m_Doors)
        Swing(door);
}

void IntroController::Swing(const Door& door)
{
    const float opening = m_RotationAnimation.Evaluate(m_Time + door.TimeOffset);
    if (opening > std::exchange(lastDoorAnim, opening))
        Knock();
    const float turn = Lerp(door.MinRotation, door.MaxRotation, opening) * door.Direction;
    door.Transform->SetLocalEulerAngles(door.InitialRotation + kUp * turn);
}

void IntroController::Knock()
{
    if (Time::Real() - m_SfxLastPlayTime <= kSecondsBetweenKnocks)
        return;
    m_SfxClips.PlayClip();
    m_SfxLastPlayTime = Time::Real();
}

}  // namespace grumm
