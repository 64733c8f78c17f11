#pragma once

#include "track/objects/TrackViewBase.h"

namespace grumm {

// A slot whose pick-up PlaceholderPickupMgr chooses when the hero comes near.
class PlaceholderPickupData : public TrackObjectData {
    TYPE(PlaceholderPickupData, TrackObjectData);

public:
    bool VisibleDuringBoost() const override { return false; }
    bool DestroyOnBoostEnd() const override { return false; }
    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void MirrorAboutSpline() override;

    std::vector<std::string> validPickupModels;  // each is the model path of one of the manager's records
    std::string fallbackPickupModel;             // optional
};

// The choice for one slot, which is made once.
class PlaceholderChoice {
public:
    void Reset() { m_Index.reset(); }
    bool IsMade() const { return m_Index.has_value(); }
    // Does nothing while the hero, who is `distance` past the slot, is too far from it.
    void MakeWhenNear(float distance, float rangeAhead, std::span<const std::string> candidates,
                      bool ignoreGlobalInterval);
    void SettleForFallback();
    // Empty when the slot is, or the choice has not been made.
    std::string_view Path(std::span<const std::string> candidates, std::string_view fallback) const;

private:
    std::optional<int> m_Index;
};

class PlaceholderPickupTrackView : public TrackViewBase {
    TYPE(PlaceholderPickupTrackView, TrackViewBase);

    void OnPlaced() override;
    void UpdateAssets(const Window& window) override;
    void ReturnAssets() override;

    PlaceholderChoice m_Choice;
    AssetTokenPtr m_ModelToken;
};

}  // namespace grumm
