/*
 * Puts words into a row of letters and checks which ones count as collected. The fixture spawns
 * the display with a table and a single letter template, and each test calls SetWord, lets time
 * run and reads the labels.
 */
#include "ui/widgets/DailyWordDisplay.h"

#include "kits/widgets/display/Label.h"
#include "ui/InterfaceTest.h"

namespace grumm {
namespace {

class DailyWord : public InterfaceTest {
protected:
    DailyWord()
    {
        Show(R"(
components: {Widget: {m_Size: [200, 60]}, DailyWordDisplay: {m_Table: Letters, m_LetterTemplate: Letter}}
children:
  Letters: {components: {Table: {m_Padding: [2, 0]}}}
  Letter:
    children:
      Uncollected: {components: {Label: {m_FontSize: 50}}}
      Collected:
        components:
          Label: {m_FontSize: 50}
          TweenAlpha: {enabled: false, m_From: 0}
          TweenScale: {enabled: false, m_From: 2, m_Duration: 0.2})");
        display = Get<DailyWordDisplay>("Top");
    }

    // Joins the collected letters in child order. Alpha must be exactly 1, so a letter still
    // fading in is left out.
    std::string Collected() const
    {
        std::string letters;
        for (const Ref<Label>& label : display->GetComponentsInChildren<Label>())
            letters += label->Name() == "Collected" && label->Alpha() == 1 ? label->Text() : "";
        return letters;
    }

    Ref<DailyWordDisplay> display;
    int calls = 0;
};

TEST_F(DailyWord, LettersAreRevealedInTurnWhileTimeIsStopped)
{
    Time::SetScale(0);
    display->SetWord("Dog", 1, false, 0);
    EXPECT_EQ(Collected(), "D");

    // The 2 counts characters, not bytes: in UTF-8 the Ö alone takes two bytes. The reveal must
    // not depend on the time scale, which is 0 here.
    display->SetWord("Öre", 2, 0.5f, Counting(calls));
    RunSeconds(0.5f);
    EXPECT_EQ(Collected(), "");
    RunSeconds(1.5f);
    EXPECT_EQ(Collected(), "ÖR");
    EXPECT_EQ(calls, 1);
}

TEST_F(DailyWord, AForcedEndShowsAllAndCallsBackOnce)
{
    display->SetWord("Dog", 3, 0, Counting(calls));
    RunFrames(5);
    display->ForceAnimationEnd();
    EXPECT_EQ(Collected(), "DOG");
    // By now there is nothing left to end, so neither this call nor the second after it may call
    // back again.
    display->ForceAnimationEnd();
    RunSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DailyWord, AWideWordShrinksButNotBelowSizeOne)
{
    display->SetWord("Toucan Safari", 0, false, 0);
    RunFrames(4);
    EXPECT_THAT(WidgetBounds(display->GetTransform().Child(0)).Size().x,
                testing::AllOf(testing::Le(200), testing::Gt(160)));
    // No size makes 80 letters fit into 200 units, so the shrinking has to stop at 1.
    display->SetWord(std::string(80, 'W'), 0, false, 0);
    EXPECT_EQ(display->GetComponentInChildren<Label>()->FontSize(), 1);
}

}  // namespace
}  // namespace grumm
