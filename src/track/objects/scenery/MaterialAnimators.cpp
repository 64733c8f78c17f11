/*
 * Changes material properties frame by frame. The fader turns camera distance into alpha on its
 * own copy of the reference material, made on the first frame that has all it needs. The scroller
 * advances a stored offset and writes it to the texture slots.
 */
#include "track/objects/scenery/MaterialAnimators.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace grumm {
namespace {

// Takes off one whole texture beyond 1 either way: 1.02 becomes 0.02, and -1.02 becomes -0.02.
float WrapOffset(float offset)
{
    return std::abs(offset) > 1 ? offset - Sign(offset) : offset;
}

}  // namespace

DESCRIBE(PipeFogCapFader)
{
    FIELD(referenceMaterial);
    FIELD(alphaCurve);
    FIELD(maxDistance);
    FIELD(minDistance);
    FIELD(testCamera);
}

void PipeFogCapFader::OnFrame()
{
    const Ref<Camera> camera = Camera::Main() ? Camera::Main() : testCamera;
    if (!camera || !referenceMaterial || alphaCurve.IsEmpty())
        return;
    if (!m_MaterialInstance) {
        m_MaterialInstance = Instantiate(referenceMaterial);
        GetComponent<Renderer>()->SetSharedMaterial(m_MaterialInstance);
    }
    const float distance = Distance(camera->GetTransform().Position(), GetTransform().Position());
    // Starting from the reference colour each frame replaces the alpha instead of compounding it.
    Color color = referenceMaterial->MainColor();
    // With maxDistance 50 and minDistance 10, a distance of 40 gives -10 / -40 = 0.25. The two
    // must differ.
    color.a = alphaCurve.Evaluate((distance - maxDistance) / (minDistance - maxDistance));
    m_MaterialInstance->SetMainColor(color);
}

void PipeFogCapFader::OnDestroyed()
{
    Destroy(m_MaterialInstance);
}

DESCRIBE(AnimateUVs)
{
    FIELD(speed);
    FIELD(_offset);
    FIELD(hasBumpMap);
    FIELD(targetMaterial);
}

void AnimateUVs::OnCreated()
{
    if (!targetMaterial)
        targetMaterial = GetComponent<Renderer>()->OwnMaterial();
}

void AnimateUVs::OnFrame()
{
    const Vec2 moved = _offset + speed * Time::Delta();
    _offset = {WrapOffset(moved.x), WrapOffset(moved.y)};
    targetMaterial->SetTextureOffset("_MainTex", _offset);
    if (hasBumpMap)
        targetMaterial->SetTextureOffset("_BumpMap", _offset);
}

}  // namespace grumm
