#pragma once

#include "metagame/missions/Mission.h"
#include "metagame/results/EndFlowPage.h"
#include "presentation/audio/AudioPoolClip.h"

namespace kits {
class TweenPosition;
}

namespace grumm {

class MissionCard;
class MissionGroupDisplay;
class MissionsPage;
class QuestSpeedLevel;
struct PrizeInstance;

// Credits the completed missions: each card's balls fly into the level bar, a point each, and then a rare one's gem.
// A tap credits the rest at once, and the next one leaves.
class GoalsEndScreen : public EndFlowPage<GoalsEndScreen> {
    TYPE(GoalsEndScreen, EndFlowPage<GoalsEndScreen>);

public:
    std::string_view ScreenName() const override { return "GoalsEndFlowInner"; }
    bool NeedToShow() const override;
    void ShowMenu() override;
    void HideMenu() override;
    void ViewChange(bool isInView) override;
    void Next() override;

    // Its box is opened when the page is left.
    void AddMissionPrize(std::shared_ptr<PrizeInstance> prize) { m_PendingPrizes.push_back(std::move(prize)); }

private:
    enum class State { Intro, ProcessMissions, Complete };

    void ShowMenu_InvokeNextFrame() override;
    void Leave();

    void IntroComplete();
    Routine _StartProcessing();
    void ProcessNext();
    void _AnimatePoint();
    void _AnimateGem(SceneObject& gem);
    void _PointAnimationComplete();
    void PayBonus(const Mission& mission);
    void FinishCard();
    void _CardSlideComplete();
    void _ProcessingComplete();
    void CreditTheRest();

    Ref<MissionsPage> m_MissionPage;
    Ref<TweenPosition> m_ActiveMissionsTween;
    Ref<TweenPosition> m_CompletedTween;
    Ref<MissionGroupDisplay> m_CompletedDisplay;
    Ref<Transform> m_GemContainer;  // without one, gems do not fly
    AudioPoolClip m_GemAudio;
    Ref<SceneObject> m_GemEffect;
    AudioPoolClip m_GemFallSound;
    Ref<QuestSpeedLevel> m_QuestSpeedLevel;

    State m_State = State::Complete;
    Ref<MissionCard> m_PointTweeningCard;
    bool m_ExpectingCardSlideEvent = false;
    int m_AnimatedPointsStarted = 0;  // the gem counts as one more
    int m_AnimatedPointsAwarded = 0;
    std::vector<std::shared_ptr<PrizeInstance>> m_PendingPrizes;
};

}  // namespace grumm
