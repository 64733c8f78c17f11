/*
 * Fades a single tint along the hero's z position and hands it to materials. SetColor records a
 * start, a target and a distance; Refresh, run again on every frame, works out the blend and
 * raises OnTintChanged when the colour differs. An updater copies the current tint when it
 * registers, then follows the event until it is deactivated.
 */
#include "track/effects/TrackTintMgr.h"

#include "engine/render/Material.h"
#include "track/objects/Run.h"

namespace grumm {
namespace {

float HeroZ()
{
    const std::optional<Run::Hero> hero = Run::FindHero();
    return hero ? hero->front.z : 0;
}

}  // namespace

DESCRIBE(TrackTintMgr)
{
    FIELD(m_CurrentTint);
    FIELD(m_EditMode);
    FIELD(m_EditTint);
}

void TrackTintMgr::OnCreated()
{
    Super::OnCreated();
    m_EditMode = false;
}

void TrackTintMgr::SetColor(Color lNewColor, float lTrackDistance)
{
    m_TargetTint = lNewColor;
    m_StartTint = m_CurrentTint;
    m_StartTrackDistance = HeroZ();
    m_TransitionLength = lTrackDistance;
    Refresh(true);
}

void TrackTintMgr::Refresh(bool force)
{
    // From a start at z 100 over a length of 50, z 125 gives 0.5. A length of 0 skips the division
    // and counts as finished.
    const float progress = m_TransitionLength > 0 ? (HeroZ() - m_StartTrackDistance) / m_TransitionLength : 1;
    const Color faded = progress >= 1 ? m_TargetTint : Lerp(m_StartTint, m_TargetTint, progress);
    const Color tint = m_EditMode ? m_EditTint : faded;
    // The new tint is stored before the event goes out, so a listener that asks CurrentTint() gets
    // the same colour.
    if (std::exchange(m_CurrentTint, tint) != tint || force)
        OnTintChanged.Raise(tint);
}

DESCRIBE(TrackTintMaterialUpdater)
{
    FIELD(m_Materials);
}

void TrackTintMaterialUpdater::Register()
{
    const Ref<TrackTintMgr> tint = TrackTintMgr::Instance();
    // Without a manager the flag stays false, so OnFirstFrame can still register after a failed
    // try in OnActivated.
    if (!tint || std::exchange(m_IsRegistered, true))
        return;
    ApplyTint(tint->CurrentTint());
    tint->OnTintChanged.Subscribe(this, &TrackTintMaterialUpdater::ApplyTint);
}

void TrackTintMaterialUpdater::OnDeactivated()
{
    // The flag is cleared even when the manager has gone, so the next activation registers anew.
    if (const Ref<TrackTintMgr> tint = TrackTintMgr::Instance(); std::exchange(m_IsRegistered, false) && tint)
        tint->OnTintChanged.Unsubscribe(this, &TrackTintMaterialUpdater::ApplyTint);
}

void TrackTintMaterialUpdater::ApplyTint(Color tint)
{
    for (const Ref<Material>& material : m_Materials) {
        if (material)
            material->SetMainColor(tint);
    }
}

}  // namespace grumm
