/*
 * Keeps one card for each mission in display order and lays the cards out in slots that run
 * downwards from the top. Init rebuilds the stack, PushNew adds at the bottom, and PopTop takes
 * the first card away and slides the others up by one slot. A skip asks the player first, then
 * swaps the mission through the manager and ends in the same pop and push.
 */
#include "metagame/missions/display/MissionGroupDisplay.h"

#include "metagame/missions/MissionManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/UIBase.h"
#include "ui/screens/Message.h"

namespace grumm {

DESCRIBE(MissionGroupDisplay)
{
    FIELD(m_MissionCardTemplate);
    FIELD(m_VisibleLimit);
    FIELD(m_Spacing);
    FIELD(m_AnimDelayOffset);
    FIELD(m_ForceComplete);
    FIELD(m_TOAlphaDuration);
    FIELD(m_TOPositionDuration);
    FIELD(m_TOPosition);
}

void MissionGroupDisplay::Init(std::span<const MissionPtr> missions, bool allowSkip, bool animate)
{
    Clear();
    m_AllowSkip = allowSkip;
    for (const MissionPtr& mission : missions) {
        if (mission)
            CreateTile(mission, animate);
    }
}

void MissionGroupDisplay::Clear()
{
    m_Cards.clear();
    // The children are walked, not m_Cards, because a card sent out by PopTop has already left
    // that list. The snapshot keeps the loop valid while children are destroyed.
    for (const Ref<Transform>& card : GetTransform().Children().Snapshot())
        UIBase::DestroyItemUI(card);
}

void MissionGroupDisplay::PushNew(const MissionPtr& mission)
{
    CreateTile(mission, true);
}

void MissionGroupDisplay::CreateTile(const MissionPtr& mission, bool animate)
{
    const Ref<MissionCard> card = m_Cards.emplace_back(Instantiate(m_MissionCardTemplate, GetTransform()));
    card->GetObject().SetName("Mission_" + mission->m_Name);
    const Callback<> skip(this, [this, mission] { SkipMission(mission); });
    card->Init(mission, m_AllowSkip ? skip : nullptr, m_ForceComplete);
    UpdateCardPosition(static_cast<int>(m_Cards.size()) - 1, animate);
}

void MissionGroupDisplay::UpdateCardPosition(int index, bool animate)
{
    const auto slot = [this](int place) { return Vec3(0, -place * m_Spacing, 0); };
    MissionCard& card = *m_Cards[index];
    card.GetObject().SetActive(index < m_VisibleLimit);
    card.SetAlpha(1);
    if (animate) {
        // A card starts one slot below its own: with a spacing of 100, index 2 slides from -300 to
        // -200 and gets twice the delay offset.
        card.TweenPosition(slot(index + 1), slot(index), m_AnimDelayOffset * static_cast<float>(index),
                           {this, &MissionGroupDisplay::RaiseSlideComplete});
    } else {
        card.SetPosition(slot(index));
        RaiseSlideComplete();
    }
}

void MissionGroupDisplay::PopTop()
{
    if (m_Cards.empty())
        return;
    m_Cards.front()->TransitionOut(m_TOAlphaDuration, m_TOPositionDuration, m_TOPosition);
    m_Cards.erase(m_Cards.begin());
    for (int index = 0; index < std::ssize(m_Cards); ++index)
        UpdateCardPosition(index, true);
    if (const Ref<MissionCard> top = TopCard())
        top->SetCardOnTop(true);
}

void MissionGroupDisplay::SkipMission(const MissionPtr& mission)
{
    if (mission->IsComplete())
        return;
    m_SkippingMission = mission;
    Message::Instance()->DisplayYesNoMessage(
        Localise(LocalisationEnum::Missions_SkipMission),
        Localise(LocalisationEnum::Missions_SkipMissionConfirm, LocaliseNumber(mission->GetSkipCost())),
        {this, &MissionGroupDisplay::_ConfirmSkip});
}

void MissionGroupDisplay::_ConfirmSkip()
{
    // The manager gets this same method as its callback, so m_SkippingMission stays set until a
    // replacement comes back; a repeated call still needs it.
    const MissionPtr replacement =
        MissionManager::Instance()->SkipMission(m_SkippingMission, {this, &MissionGroupDisplay::_ConfirmSkip});
    if (!replacement)
        return;
    m_SkippingMission = nullptr;
    PopTop();
    PushNew(replacement);
}

}  // namespace grumm
