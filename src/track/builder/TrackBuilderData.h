#pragma once

#include "base/Validation.h"

namespace grumm {

struct TrackTemplateInfo {
    RECORD(TrackTemplateInfo);

    std::string trackTemplatePath;  // themed
    int instances = 0;              // the most that can be live at once; 0 gets no pool
};

// The pieces that a builder can lay.
class TrackSet : public Component, public IValidatable {
    TYPE(TrackSet, Component);

public:
    // -1 when there is none.
    int FindIndexOfTrack(std::string_view trackPath) const;
    void RunValidation() override;

    std::vector<TrackTemplateInfo> entries;
};

// The authored settings of a builder.
class TrackBuilderData : public Component, public IValidatable {
    TYPE(TrackBuilderData, Component);

public:
    void RunValidation() override;

    Ref<TrackSet> trackSet;
    // Themed paths of templates with a TrackLayerMatrixData.
    std::string laneitemMatrixPath;
    std::string boostLayerMatrixPath;
    std::string baseMeshMatrixPath;
    std::string decorationMatrixPath;
    int trackNodesAhead = 2;
    int trackNodesBehind = 1;
};

}  // namespace grumm
