/*
 * Shows a list in a scroll view, drags it with the mouse and checks where its content goes and
 * what it reports. The view's own transform carries the content, and its panel's clip moves
 * against it, so the window stays still. Travel reads the x of that transform: -50 with the list
 * at its start, -350 at its end. LetGoAndWait gives coasting and springs time to finish.
 */
#include "kits/widgets/WidgetTest.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/DragDropItem.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "kits/widgets/scroll/SpringMover.h"

namespace kits {
namespace {

class ScrollTest : public WidgetTest {
protected:
    // Five items of 100 side by side, the first in the middle of a window 200 wide.
    void ShowList(std::string_view viewFields, std::string_view rowComponents = "",
                  std::string_view itemComponents = "")
    {
        // A format string, so YAML's own braces are doubled. An empty argument for the row leaves
        // a trailing comma, which YAML allows in a flow mapping.
        std::string yaml = fmt::format(R"(
components: {{Panel: {{m_Clipping: Soft, m_ClipSize: 200}}, ScrollView: {{{}}}}}
children:
  Bar: {{components: {{ScrollBar: {{}}}}}}
  Row:
    components: {{Grid: {{}}, {}}}
    children:)",
                                       viewFields, rowComponents);
        for (int i = 0; i < 5; ++i)
            yaml += fmt::format(
                "\n      Item{}: {{components: {{Widget: {{m_Size: 100}}, Button: {{}}, DragScrollView: {{}}, {}}}}}",
                i, itemComponents);
        view = Show(yaml)->GetComponent<ScrollView>();
    }
    float Travel() const { return view->GetTransform().LocalPosition().x; }
    void LetGoAndWait()
    {
        Release();
        RunSeconds(3);
    }

    Ref<ScrollView> view;
};

TEST_F(ScrollTest, ADragMovesTheContentCoastsAndIsNoClick)
{
    Time::SetScale(0);
    ShowList("m_ResetsOnFirstFrame: true");
    EXPECT_EQ(Travel(), -50);
    std::string events;
    view->onDragStarted.Subscribe(view.Get(), [&] { events += "started "; });
    view->onDragFinished.Subscribe(view.Get(), [&] { events += "finished "; });
    view->onStoppedMoving.Subscribe(view.Get(), [&] { events += "stopped "; });
    Get<Button>("Item1")->OnClicked().Add(view.Get(), [&] { events += "clicked "; });

    // The drag is measured from where it passed the threshold, 6 units from the press.
    Pull({50, 0}, {-50, 0});
    // 100 of movement less 6, from -50.
    EXPECT_NEAR(Travel(), -144, 0.1);
    LetGoAndWait();
    EXPECT_LT(Travel(), -170);
    EXPECT_EQ(events, "started finished stopped ");
    EXPECT_THAT(view->GetPanel().WorldCorners()[0] / WidgetRoot::kWorldUnitsPerUnit, IsAt(-100, -100));
}

// A quick flick reaches the view in one frame: the press, then the whole move and the release together. It scrolls
// by the move less the threshold, and coasts on, as a slow drag does.
TEST_F(ScrollTest, AFlickScrollsAndCoastsAndIsNoClick)
{
    Time::SetScale(0);
    ShowList("m_ResetsOnFirstFrame: true");
    bool clicked = false;
    Get<Button>("Item1")->OnClicked().Add(view.Get(), [&] { clicked = true; });

    Press({50, 0});
    // Given in screen points, with the middle of the window at (200, 400). No frame runs before
    // the release.
    host.input.MoveMouse(Vec2(-50, 0) + Vec2(200, 400));
    host.input.Release(MouseButton::Left);
    RunFrames();
    EXPECT_LT(Travel(), -140);
    RunSeconds(3);
    EXPECT_LT(Travel(), -170);
    EXPECT_FALSE(clicked);
}

TEST_F(ScrollTest, ContentPulledPastItsEndComesBack)
{
    for (const std::string effect : {"None", "Momentum", "MomentumAndSpring"}) {
        ShowList("m_ResetsOnFirstFrame: true, dragEffect: " + effect);
        Pull({-50, 0}, {90, 0});
        // The pull is to the right, where the list has nothing more: only with the spring does it
        // give way.
        EXPECT_EQ(Travel() > -40, effect == "MomentumAndSpring");
        LetGoAndWait();
        EXPECT_NEAR(Travel(), -50, 0.5) << effect;
        // The next round shows its own list under the same names.
        DestroyNow(view->GetObject());
    }
}

TEST_F(ScrollTest, TheBarAndTheViewFollowEachOther)
{
    ShowList("m_ResetsOnFirstFrame: true, horizontalScrollBar: Bar");
    const auto bar = Get<ScrollBar>("Bar");
    // 200 of the 500 units are in view. That leaves 300 to scroll, so a value of 1 is at -50 -
    // 300.
    EXPECT_FLOAT_EQ(bar->BarSize(), 0.4f);
    EXPECT_EQ(bar->GetValue(), 0);
    bar->SetValue(1);
    EXPECT_EQ(Travel(), -350);

    MoveTo({20, 0});
    host.input.TurnWheel(-1);
    RunSeconds(2);
    EXPECT_GT(Travel(), -340);
    EXPECT_NEAR(bar->GetValue(), (-50 - Travel()) / 300, 0.001);
}

TEST_F(ScrollTest, CentringRestsOnAChildAndAShortDragTurnsThePage)
{
    ShowList("", "CenterOnChild: {m_NextPageThreshold: 20}");
    RunSeconds(1);
    const auto centring = Get<CenterOnChild>("Row");
    int arrivals = 0;
    // Subscribed after a second in which the first centring can settle, so that only the drag's
    // arrival counts.
    centring->Finished.Subscribe(view.Get(), [&] { ++arrivals; });
    Pull({0, 0}, {-30, 0});
    LetGoAndWait();
    // The drag of 30 less 6 passes the threshold of 20 but not half an item, so it is the
    // threshold that turns the page.
    EXPECT_EQ(centring->CenteredObject()->Name(), "Item1");
    EXPECT_THAT(PlaceOf("Item1"), IsAt(0, 0));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(ScrollTest, AWrappingListHasNoEnd)
{
    ShowList("", "WrapContent: {}");
    // Unwrapped, Item4 would stand at 400; five items of 100 repeat every 500, so it is at -100.
    EXPECT_THAT(PlaceOf("Item4"), IsAt(-100, 0));
    view->MoveRelative({1200, 0, 0});
    // Item3 goes to 300 + 1200 = 1500, three whole rounds, and so to 0; Item0 goes to 1200 - 1000
    // = 200.
    EXPECT_THAT(PlaceOf("Item3"), IsAt(0, 0));
    EXPECT_THAT(PlaceOf("Item0"), IsAt(200, 0));
}

TEST_F(ScrollTest, ContentThatSlidesInLeavesTheWindowWhereItIs)
{
    ShowList("");
    SpringMover::Begin(view->GetObject(), kZero, 10);
    view->GetTransform().SetLocalPosition({0, -300, 0});
    RunSeconds(2);
    EXPECT_EQ(view->GetTransform().LocalPosition(), kZero);
    // The slide does not count as scrolling, which would have shifted the clip.
    EXPECT_EQ(view->GetPanel().ClipOffset(), Vec2(0));
}

TEST_F(ScrollTest, ACopyIsDraggedOutAcrossTheListButNotAlongIt)
{
    ShowList("m_ResetsOnFirstFrame: true", "", "DragDropItem: {m_Restriction: Vertical}");
    Pull({50, 0}, {50, 250});
    EXPECT_THAT(PlaceOf("Item1(Clone)"), IsAt(50, 250));
    EXPECT_FALSE(view->IsDragging());
    Release();
    EXPECT_FALSE(World::Find("Item1(Clone)"));
    EXPECT_EQ(Travel(), -50);

    Pull({50, 0}, {0, 0});
    // A drag along the list belongs to the view, so no copy is made.
    EXPECT_FALSE(World::Find("Item1(Clone)"));
    EXPECT_TRUE(view->IsDragging());
}

}  // namespace

}  // namespace kits
