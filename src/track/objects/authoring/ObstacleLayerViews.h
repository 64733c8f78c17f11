#pragma once

#include "track/objects/authoring/TrackObjectLayerView.h"

// How obstacles and triggers are named and previewed while a layer is authored.
namespace grumm {

class BreakableObjectLayerView : public TrackObjectLayerView {
    TYPE(BreakableObjectLayerView, TrackObjectLayerView);

public:
    ENUM(VisualisationState, Original, Broken);
    static inline Static<VisualisationState> visualiseState;

    const Type* GetExpectedModelType() const override;
    const Type* GetExpectedCollisionType() const override;

private:
    std::string GetTrackObjectTypeName() const override { return "Break"; }
    Ref<SceneObject> GetSceneObjectForVisualisation(const Ref<SceneObject>& model) const override;
};

// Shows the row as it stands when the hero is at a chosen distance.
class SidePopperLayerView : public TrackObjectLayerView {
    TYPE(SidePopperLayerView, TrackObjectLayerView);

public:
    // While set, the hero is this far into the piece for all side poppers.
    static inline Static<std::optional<float>> globalVisualisationDistanceInTrack;

    float VisualiseDistanceToGrumm() const;
    const Type* GetExpectedModelType() const override;
    const Type* GetExpectedCollisionType() const override;
    void CalculateRangeAndOriginFromModel(const Ref<SceneObject>& model, float& min, float& max) override;
    std::vector<Exhibit> Exhibits() const override;
    void DrawGizmos(bool selected) override;

    float visualiseDistanceToGrumm = 0;

private:
    std::string GetTrackObjectTypeName() const override { return "Side"; }
    std::string Caption() const override;
    void RefreshData() override;
};

// Shows the walker where its collision lies, and the way by which it comes there.
class LaneWalkerLayerView : public TrackObjectLayerView {
    TYPE(LaneWalkerLayerView, TrackObjectLayerView);

public:
    const Type* GetExpectedModelType() const override;
    const Type* GetExpectedCollisionType() const override;
    std::vector<Exhibit> Exhibits() const override;
    void DrawGizmos(bool selected) override;

protected:
    SplinePose PoseAfter(float travelled) const;

private:
    std::string GetTrackObjectTypeName() const override { return "WalkerV2"; }
};

class TrainLayerView : public LaneWalkerLayerView {
    TYPE(TrainLayerView, LaneWalkerLayerView);

public:
    const Type* GetExpectedModelType() const override;
    const Type* GetExpectedCollisionType() const override;
    std::vector<Exhibit> Exhibits() const override;

private:
    std::string GetTrackObjectTypeName() const override { return "TrainV2"; }
    std::string Caption() const override;
};

class TriggerObjectLayerView : public TrackObjectLayerView {
    TYPE(TriggerObjectLayerView, TrackObjectLayerView);

public:
    void DrawGizmos(bool selected) override;

private:
    std::string GetTrackObjectTypeName() const override;
    std::string Caption() const override;
};

class RespawnTriggerLayerView : public TriggerObjectLayerView {
    TYPE(RespawnTriggerLayerView, TriggerObjectLayerView);

public:
    void DrawGizmos(bool selected) override;

private:
    std::string GetTrackObjectTypeName() const override { return "Respawn"; }
};

}  // namespace grumm
