#pragma once

#include "engine/scene/Layer.h"
#include "track/objects/TrackViewBase.h"

namespace grumm {

// An invisible box on the track. The hero decides by its tag and its name what entering it does.
class TriggerObjectData : public TrackObjectData {
    TYPE(TriggerObjectData, TrackObjectData);

public:
    static constexpr Vec3 kDefaultTriggerSize{20, 50, 0.1f};

    // For authoring: each makes a new object with such a trigger.
    static Ref<TriggerObjectData> CreateDefault();
    static Ref<TriggerObjectData> CreateTutorialZone();
    static Ref<TriggerObjectData> CreateRenderTransition();
    static Ref<TriggerObjectData> CreateSkateboardWarning();
    static Ref<TriggerObjectData> CreateKnocker(bool moveLeft);
    static Ref<TriggerObjectData> CreateTunnelEnterExit(bool isEntrance, bool isTall);

    bool DestroyOnBoostEnd() const override { return false; }
    void MirrorAboutSpline() override;

    Vec3 size = kDefaultTriggerSize;
    Layer layer = 0;
    std::string triggerName;
    std::string tag;
};

// A clear spot, where the hero may be put back on the track.
class RespawnTriggerData : public TriggerObjectData {
    TYPE(RespawnTriggerData, TriggerObjectData);

public:
    static Ref<RespawnTriggerData> CreateRespawnZone();
};

// Its own object is the box.
class TriggerObjectTrackView : public TrackViewBase {
    TYPE(TriggerObjectTrackView, TrackViewBase);

    void OnPlaced() override;
    void UpdateAssets(const Window&) override {}
    void ReturnAssets() override {}
};

class RespawnTriggerTrackView : public TriggerObjectTrackView {
    TYPE(RespawnTriggerTrackView, TriggerObjectTrackView);

public:
    bool IsRespawnPoint() const override { return true; }
    Vec3 GetRespawnPoint() const { return GetTransform().Position(); }
};

}  // namespace grumm
