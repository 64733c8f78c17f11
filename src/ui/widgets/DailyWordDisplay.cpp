/*
 * Builds a row of letter tiles for a word and reveals the collected letters. SetWord creates and
 * fits the tiles, then leaves a flag for OnFrame, which starts LayOut. That routine positions the
 * table over two frames and, if animated, hands over to RevealLetters. ForceAnimationEnd cuts this
 * short, showing the end state and running the callback itself.
 */
#include "ui/widgets/DailyWordDisplay.h"

#include "base/scene/Generic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/tween/Tweens.h"

namespace grumm {

namespace {

constexpr size_t kUncollected = 0;
constexpr size_t kCollected = 1;

void StartRevealing(Label& label)
{
    label.GetObject().SetActive(true);
    for (const Ref<Tween>& tween : label.GetComponents<Tween>()) {
        // The pauses between letters come from RevealLetters, so a delay set on the tween itself
        // is removed.
        tween->SetDelay(0);
        tween->Replay();
    }
    if (const Ref<AudioSource> sound = label.GetTransform().Parent()->GetComponent<AudioSource>())
        sound->Play();
}

void ShowRevealed(Label& label)
{
    label.GetObject().SetActive(true);
    for (const Ref<Tween>& tween : label.GetComponents<Tween>()) {
        // Sampling at 1 gives the look the tween would have ended with, without playing it.
        tween->SetEnabled(false);
        tween->Sample(1, true);
    }
}

}  // namespace

DESCRIBE(DailyWordDisplay)
{
    FIELD(m_Table);
    FIELD(m_LetterTemplate);
    FIELD(m_RegionWidget);
}

void DailyWordDisplay::SetWord(std::string_view word, int collected, bool animate, float delay, Callback<> callback)
{
    if (word.empty())
        return;
    if (!m_RegionWidget)
        m_RegionWidget = GetComponent<Widget>();
    m_AnimationCallback = std::move(callback);
    m_Animated = animate;
    m_AnimDelay = delay;

    // Has to come before the lists are cleared, since a running reveal walks through
    // m_CollectedList.
    StopAllRoutines();
    m_CollectedList.clear();
    m_AllLabels.clear();
    Generic::DestroyChildren(m_Table);
    // Split by code point, not byte, so that an accented letter fills one tile.
    const std::u32string letters = DecodeUtf8(ToUpper(word));
    m_Table->SetColumns(static_cast<int>(letters.size()));
    // Switched on while it is copied, so that the tiles come out active.
    m_LetterTemplate->SetActive(true);
    for (size_t i = 0; i < letters.size(); ++i)
        AddTile(EncodeUtf8(letters.substr(i, 1)), static_cast<int>(i) < collected);
    m_LetterTemplate->SetActive(false);
    FitRow();
    m_NeedsUpdate = true;
}

void DailyWordDisplay::AddTile(const std::string& letter, bool isCollected)
{
    const Ref<SceneObject> tile = Instantiate(m_LetterTemplate, m_Table->GetTransform());
    Generic::ObjectLocalReset(tile);
    tile->SetName(letter);
    const Ref<Label> uncollected = tile->GetTransform().Find("Uncollected")->GetComponent<Label>();
    const Ref<Label> collected = tile->GetTransform().Find("Collected")->GetComponent<Label>();
    for (const Ref<Label>& label : {uncollected, collected}) {
        label->SetText(letter);
        label->GetObject().SetActive(label == uncollected);
        m_AllLabels.push_back(label);
    }
    // An animated letter stays in its uncollected look until its turn in the reveal.
    if (isCollected && m_Animated)
        m_CollectedList.push_back(collected);
    else if (isCollected)
        ShowRevealed(*collected);
}

float DailyWordDisplay::RowWidth(size_t firstLabel, float gap) const
{
    // Starting at minus one gap leaves gaps only between letters. Three labels of 20 with a gap of
    // 4 give 68.
    float width = -gap;
    for (size_t i = firstLabel; i < m_AllLabels.size(); i += 2)
        width += m_AllLabels[i]->Size().x + gap;
    return width;
}

void DailyWordDisplay::FitRow()
{
    const float padding = m_Table->Padding().x;
    float width = RowWidth(kCollected, padding);
    // The font size limit ends the loop even if the row can never fit.
    while (m_RegionWidget && width > m_RegionWidget->Size().x && m_AllLabels.front()->FontSize() > 1) {
        for (const Ref<Label>& label : m_AllLabels)
            label->SetFontSize(std::max(1, label->FontSize() - 1));
        width = RowWidth(kUncollected, 2 * padding);
    }
}

void DailyWordDisplay::OnFrame()
{
    if (std::exchange(m_NeedsUpdate, false))
        StartRoutine(LayOut());
}

void DailyWordDisplay::RepositionTable()
{
    m_Table->GetTransform().SetLocalPosition({-m_Table->Padding().x, 0, 0});
    m_Table->Reposition();
    m_Table->RepositionLater();
}

Routine DailyWordDisplay::LayOut()
{
    co_yield Wait::Frame();
    RepositionTable();
    co_yield Wait::Frame();
    if (m_Animated)
        StartRoutine(RevealLetters(m_AnimDelay));
}

Routine DailyWordDisplay::RevealLetters(float delay)
{
    if (delay > 0)
        co_yield Wait::RealSeconds(delay);
    for (size_t i = 0; i < m_CollectedList.size(); ++i) {
        StartRevealing(*m_CollectedList[i]);
        // Each letter waits for the one before. With a delay of 0.5 and three tweens of 0.4
        // seconds, the last starts at 1.3 and the callback comes at 1.7.
        const float seconds = m_CollectedList[i]->GetComponent<TweenScale>()->Duration();
        co_yield Wait::RealSeconds(seconds);
    }
    std::exchange(m_AnimationCallback, nullptr)();
}

void DailyWordDisplay::ForceAnimationEnd()
{
    StopAllRoutines();
    for (const Ref<Label>& label : m_CollectedList)
        ShowRevealed(*label);
    // The layout is run again, as it may have been stopped midway, and this keeps it from starting
    // the reveal anew.
    m_Animated = false;
    m_NeedsUpdate = true;
    std::exchange(m_AnimationCallback, nullptr)();
}

}  // namespace grumm
