/*
 * Fills a single slot with a pick-up chosen as the hero comes near. PlaceholderChoice asks the
 * manager once and keeps the index or the marker that it returns, from which Path gives the model.
 * The view returns and retakes that model as the slot leaves and enters the window, without
 * choosing again.
 */
#include "track/objects/pickups/PlaceholderPickup.h"

#include "track/objects/Run.h"
#include "track/objects/TrackSystemHelper.h"
#include "track/objects/pickups/PlaceholderPickupMgr.h"

namespace grumm {

DESCRIBE(PlaceholderPickupData)
{
    FIELD(validPickupModels);
    FIELD(fallbackPickupModel);
}

void PlaceholderPickupData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float) const
{
    for (const std::string& path : validPickupModels)
        builder.Add(path);
    builder.Add(fallbackPickupModel);
}

void PlaceholderPickupData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    // The candidates keep their paths, because the manager finds its records by them.
    TrackSystemHelper::TryMirrorAssetPath(fallbackPickupModel);
}

void PlaceholderChoice::MakeWhenNear(float distance, float rangeAhead, std::span<const std::string> candidates,
                                     bool ignoreGlobalInterval)
{
    // Distance is negative while the slot lies ahead: for a range of 60, nothing happens at -80
    // but a choice is made at -50.
    if (IsMade() || distance <= -Run::PlaceholderSelectionRange() || distance >= rangeAhead)
        return;
    const Ref<PlaceholderPickupMgr> manager = PlaceholderPickupMgr::Instance();
    if (!manager)
        throw std::logic_error("FATAL ERROR: Placeholder pickup mgr doesn't exist");
    // A negative answer is kept too, so a slot that got nothing does not ask again.
    m_Index = manager->SelectAndPlaceInTrack(Run::DifficultyDistanceAt(distance), candidates, ignoreGlobalInterval);
}

void PlaceholderChoice::SettleForFallback()
{
    m_Index = PlaceholderPickupMgr::kUseFallbackPickup;
}

std::string_view PlaceholderChoice::Path(std::span<const std::string> candidates, std::string_view fallback) const
{
    // An unset optional fails both this test and the next, so the path is empty before the choice.
    // The candidates must be the list that the index was chosen from.
    if (m_Index >= 0)
        return candidates[size_t(*m_Index)];
    return m_Index == PlaceholderPickupMgr::kUseFallbackPickup ? fallback : std::string_view();
}

DESCRIBE(PlaceholderPickupTrackView) {}

void PlaceholderPickupTrackView::OnPlaced()
{
    m_Choice.Reset();
    if (!DataAs<PlaceholderPickupData>().collisionTemplatePath.empty())
        Log::Error("Did not expect to have separate collision objects. It is not supported", this);
}

void PlaceholderPickupTrackView::UpdateAssets(const Window& window)
{
    const PlaceholderPickupData& data = DataAs<PlaceholderPickupData>();
    // This comes before the window test, so the choice can be made while the slot is still out of
    // view.
    m_Choice.MakeWhenNear(window.distance, window.ahead, data.validPickupModels, false);
    if (!OverlapsWindow(window)) {
        ReturnAssets();
    } else if (!m_ModelToken) {
        m_ModelToken = TakeInstance(m_Choice.Path(data.validPickupModels, data.fallbackPickupModel));
        if (m_ModelToken) {
            m_ModelToken->AssetTransform()->SetLocalScale(kOne);
            m_ModelToken->AssetSceneObject()->SetActive(true);
        }
    }
}

void PlaceholderPickupTrackView::ReturnAssets()
{
    // The token is cleared first, so repeated calls outside the window do nothing.
    if (const AssetTokenPtr token = std::exchange(m_ModelToken, nullptr))
        token->Return();
}

}  // namespace grumm
