#pragma once

#include "metagame/missions/display/MissionCard.h"

namespace grumm {

// A stack of mission cards, the first on top, that slide up when it leaves.
class MissionGroupDisplay : public Component {
    TYPE(MissionGroupDisplay, Component);

public:
    void Init(std::span<const MissionPtr> missions, bool allowSkip, bool animate);
    void Clear();
    void PopTop();
    void PushNew(const MissionPtr& mission);

    // Both are empty without cards.
    Ref<MissionCard> TopCard() const { return m_Cards.empty() ? nullptr : m_Cards.front(); }
    MissionPtr GetTopMission() const { return m_Cards.empty() ? nullptr : m_Cards.front()->MissionData(); }
    int Spacing() const { return m_Spacing; }
    // Cards further down stay hidden.
    void SetVisibleLimit(int limit) { m_VisibleLimit = limit; }

    // Raised by each card.
    Event<> OnCardSlideComplete;

private:
    void CreateTile(const MissionPtr& mission, bool animate);
    void UpdateCardPosition(int index, bool animate);
    void RaiseSlideComplete() { OnCardSlideComplete.Raise(); }
    void SkipMission(const MissionPtr& mission);
    void _ConfirmSkip();

    Ref<MissionCard> m_MissionCardTemplate;
    int m_VisibleLimit = 1;
    int m_Spacing = 0;
    float m_AnimDelayOffset = 0;  // seconds more for each card further down
    bool m_ForceComplete = false;
    // How the top card leaves.
    float m_TOAlphaDuration = 0.3f;
    float m_TOPositionDuration = 0.3f;
    Vec3 m_TOPosition{0};

    std::vector<Ref<MissionCard>> m_Cards;
    MissionPtr m_SkippingMission;
    bool m_AllowSkip = false;
};

}  // namespace grumm
