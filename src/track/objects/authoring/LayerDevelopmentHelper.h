#pragma once

#include "track/builder/layers/TrackLayer.h"

namespace grumm {

// For working on the layers that are its object's children: it shows one at a time, finds them, and converts their
// data in bulk. Its methods can be called from the console's inspector.
class LayerDevelopmentHelper : public Component {
    TYPE(LayerDevelopmentHelper, Component);

public:
    void ActivateItem();
    void CycleNext() { Show(index + 1); }
    void CyclePrevious() { Show(index - 1); }
    Ref<TrackLayer> GetCurrent() const;

    // These show the first match after or before the present layer, and count all. Backwards, the present one is left
    // out.
    void CycleNameNext() { Search(1, &LayerDevelopmentHelper::MatchesName); }
    void CycleNamePrevious() { Search(-1, &LayerDevelopmentHelper::MatchesName); }
    void CycleObjNext() { Search(1, &LayerDevelopmentHelper::MatchesObject); }
    void CycleObjPrevious() { Search(-1, &LayerDevelopmentHelper::MatchesObject); }
    void CycleCategoryNext() { Search(1, &LayerDevelopmentHelper::MatchesCategory); }
    void CycleCategoryPrevious() { Search(-1, &LayerDevelopmentHelper::MatchesCategory); }

    // Snaps the keys of coin rows to lanes and half lanes. One that is near none is logged and keeps its value.
    void CleanCoinPaths();
    void AddPickPlaceholders();
    void RemovePickPlaceholders();
    // Gives each large coin a mast, in place of those that there were.
    void AddBagHolders();
    // Turns stalactites into stalagmites.
    void ConvertOldLayerObjects();
    // Of single carriages that lie beside the lanes.
    void RemoveSidepopperColliders();

    int index = 0;
    std::string currentName;
    std::string searchName;
    std::string searchObj;
    LayerCategory searchCategoryInclude{};
    int searchCount = 0;
    bool lockIndex = false;  // the last search found something
    float keyValueRange = 0.2f;
    std::string addPickupPath;
    std::string removePickupPath;
    bool applyVisuals = false;  // a conversion has run, and previews are out of date

private:
    using Matcher = bool (LayerDevelopmentHelper::*)(const TrackLayer&) const;

    Transform& ChildAt(int place) const;
    void Show(int place);
    void Search(int step, Matcher matches);
    bool MatchesName(const TrackLayer& layer) const;
    bool MatchesObject(const TrackLayer& layer) const;
    bool MatchesCategory(const TrackLayer& layer) const;

    // Sums what `convert` counts for each layer.
    int ConvertLayers(const std::function<int(TrackLayer&)>& convert);
    int SnapKeys(Curve& curve) const;
};

}  // namespace grumm
