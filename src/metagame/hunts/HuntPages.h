#pragma once

#include "metagame/results/EndFlowPage.h"
#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace kits {
class Label;
class Tween;
}  // namespace kits

namespace engine {
class ParticleSystem;
}

namespace grumm {

class Hunt;
class HuntWeek;

// The hunt's page of the main menu: its weeks, or word that there is no hunt just now.
class HuntMainMenuPage : public UISingletonScreen<HuntMainMenuPage> {
    TYPE(HuntMainMenuPage, UISingletonScreen<HuntMainMenuPage>);

public:
    std::string_view ScreenName() const override { return "HuntMainMenuPage"; }
    void HideMenu() override;
    // A collected prize's page has closed over this one.
    void ViewChange(bool isInView) override;

private:
    void ShowMenu_InvokeNextFrame() override;

    Ref<SceneObject> m_ActiveHuntRoot;
    Ref<SceneObject> m_NoHuntRoot;
    Ref<SceneObject> m_FinishedHuntRoot;
    Ref<SceneObject> m_Table;
    Ref<SceneObject> m_HuntTileTemplate;
};

// After a run that completed the week: the player collects its prize before going on.
class HuntEndFlowPage : public EndFlowPage<HuntEndFlowPage> {
    TYPE(HuntEndFlowPage, EndFlowPage<HuntEndFlowPage>);

public:
    std::string_view ScreenName() const override { return "HuntEndFlowInner"; }
    bool NeedToShow() const override;
    void ShowMenu() override;
    void HideMenu() override;
    void ViewChange(bool isInView) override;
    // Only once every completed week is collected.
    void Next() override;

private:
    void OnFrame() override;
    bool AllCollected() const;

    Ref<SceneObject> m_Table;
    Ref<SceneObject> m_HuntTileTemplate;
    Ref<SceneObject> m_ContinueButtonRoot;
    std::weak_ptr<Hunt> m_ActiveHunt;
};

// On the main menu, when a week of the hunt has begun that the player has not been told of.
class HuntStartedMessage : public UISingletonScreen<HuntStartedMessage>, public IMessage {
    TYPE(HuntStartedMessage, UISingletonScreen<HuntStartedMessage>);

public:
    std::string_view ScreenName() const override { return "HuntStartedMessage"; }
    void HideMenu() override;

    bool ReadyToDisplayMessage() override;
    std::any OnTestMessage() override;

private:
    void ShowMenu_InvokeNextFrame() override;

    Ref<Label> m_HeadlineLabel;
    Ref<SceneObject> m_WeekTable;
    Ref<SceneObject> m_HuntWeekTileTemplate;
    std::weak_ptr<Hunt> m_TargetHunt;
    int m_TargetWeek = -1;
    bool m_TestMessagePending = false;
};

// The run's count of hunt tokens, shown for a run that began in a week of the hunt.
class WeeklyHuntHud : public Component {
    TYPE(WeeklyHuntHud, Component);

public:
    void OnPickup();

private:
    void OnFirstFrame() override;
    void OnActivated() override;
    void UpdateLabel();

    Ref<SceneObject> m_Root;
    Ref<Label> m_CounterLabel;
    std::vector<Ref<Tween>> m_PickupTweens;
    std::vector<Ref<ParticleSystem>> m_PickupParticles;
};

}  // namespace grumm
