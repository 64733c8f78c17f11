#pragma once

#include "Prelude.h"

namespace kits {
class Button;
class Label;
class Sprite;
}  // namespace kits

namespace grumm {

class ClippedProgressBar;
class Hunt;
class HuntWeek;
class TimeLeftFixedWidthUI;

// One look of a week tile. A look may lack any of these.
struct HuntWeekSubTile {
    RECORD(HuntWeekSubTile);

    Ref<SceneObject> m_Root;
    Ref<Label> m_Title;
    Ref<Label> m_RewardName;
    Ref<Sprite> m_RewardSprite;
    Ref<ClippedProgressBar> m_ProgressBar;
    std::vector<Ref<Label>> m_ProgressLabels;  // all show the same
    Ref<Button> m_CollectButton;
    Ref<Sprite> m_CompleteSprite;
    Ref<Sprite> m_IncompleteSprite;
    Ref<TimeLeftFixedWidthUI> m_TimeLeft;
    Ref<Label> m_PendingTarget;
};

// A week of a hunt in a table of them: the week before now, the current one with its collect button, or one to come
// that shows only its target. A week before now that ended before the player met the hunt is no miss of his: it is
// shown faded, without the missed mark.
class HuntWeekTile : public Component {
    TYPE(HuntWeekTile, Component);

public:
    // Fills the table with a copy of the template for each week, in order.
    static void SetupHuntTable(const Ref<SceneObject>& tileTemplate, Hunt& hunt, const Ref<SceneObject>& table);

    void SetWeek(HuntWeek& week, int weekIndex);
    void UpdateCollectButton();
    void OnCollectCallback();
    // The week shown, while its hunt lives.
    HuntWeek* TargetWeek() const;

private:
    void OnFrame() override;
    HuntWeekSubTile& LookOf(int activity);

    HuntWeekSubTile m_RootPrevious;
    HuntWeekSubTile m_RootActive;
    HuntWeekSubTile m_RootPending;
    float m_AbsentAlpha = 0.5f;  // a week that ended before the player met the hunt is faded, and not marked missed

    std::weak_ptr<Hunt> m_Hunt;
    int m_WeekIndex = -1;
    HuntWeekSubTile* m_ActiveTile = nullptr;
};

}  // namespace grumm
