/*
 * Drives carousels, grids, scroll views and swipe menus through a simulated interface, and checks
 * where their items come to rest. A test lays out a small tree of objects from text, then pulls,
 * taps or calls the widget, lets time run and reads places back by name. Places count from the
 * middle of the window, with y upwards. A pull holds until Release, and snapping takes time after
 * that, so the expectations come after RunSeconds.
 */
#include "kits/widgets/scroll/CenterOnChild.h"
#include "ui/InterfaceTest.h"
#include "ui/widgets/lists/QWGrid.h"
#include "ui/widgets/lists/QWGridWrap.h"
#include "ui/widgets/lists/QWScrollView.h"
#include "ui/widgets/lists/UISwipeMenu.h"

namespace grumm {
namespace {

// The tests choose only the components of List; the window and items stay the same. Dragging an
// item works through its DragScrollView, tapping it through its UIQWCenterOnClick.
class CarouselTest : public InterfaceTest {
protected:
    // Items A, B... 100 apart, in a window 300 wide.
    void ShowList(std::string_view list, int count)
    {
        std::string items;
        // The cast back to char matters: 'A' + i is an int and would be printed as a number.
        for (int i = 0; i < count; ++i)
            items += Format("\n      {0}: {{position: [{1}, 0, 0], components: {{Solid: {{m_Size: 90}}, "
                            "DragScrollView: {{}}, UIQWCenterOnClick: {{}}}}}}",
                            char('A' + i), i * 100);
        // The list text lands inside the braces of components, so callers pass bare entries. Each
        // item brings its own line break and indentation to fit under children.
        Show(Format(R"(
components: {{Panel: {{m_Clipping: Soft, m_ClipSize: [300, 200]}}, ScrollView: {{}}}}
children:
  List:
    components: {{{0}}}
    children:{1})",
                    list, items));
    }

    // Call it only while an item is centred, since the result is followed unchecked.
    std::string Centred() const { return Get<CenterOnChild>("List")->CenteredObject()->Name(); }
};

// Items grow from half size at the window's edges to full size in its middle. The braces stand
// single because this text is an argument of Format, not its pattern.
constexpr std::string_view kRing =
    "CenterOnChild: {}, QWGridWrap: {m_ScaleCurve: [[0, 0.5], [0.5, 1], [1, 0.5]], m_OnScreenItems: 5}";

TEST_F(CarouselTest, ARingWrapsAndSnapsWhenItIsLetGoAtRest)
{
    ShowList(kRing, 6);
    // F would lie at 500, but the ring of six is 600 long, so it shows at 500 - 600 = -100.
    EXPECT_THAT(PlaceOf("F"), IsAt(-100, 0));
    // Pulls 230 to the right. E, which the ring puts at 400 - 600 = -200, comes to about 30 and is
    // the nearest to the middle.
    Pull({-100, 0}, {130, 0});
    RunSeconds(2);
    Release();
    RunSeconds(2);
    EXPECT_EQ(Centred(), "E");
    EXPECT_THAT(PlaceOf("E"), IsAt(0, 0));
    EXPECT_THAT(PlaceOf("D"), IsAt(-100, 0));
    EXPECT_NEAR(Get<Widget>("E")->GetTransform().LocalScale().x, 1, 0.01f);
    // D stands 100 left of the middle, 1/6 of the way across the window of 300, where the curve
    // gives 0.5 + 1/6 = 2/3.
    EXPECT_NEAR(Get<Widget>("D")->GetTransform().LocalScale().x, 2 / 3.0f, 0.01f);

    Tap({100, 0});
    RunSeconds(2);
    EXPECT_THAT(PlaceOf("F"), IsAt(0, 0));
}

TEST_F(CarouselTest, AFlickEndsOnAnItem)
{
    ShowList(kRing, 6);
    Pull({100, 0}, {-130, 0});
    // Let go while still moving, unlike the test above, so the item it ends on depends on
    // momentum. The test therefore asks only that some item other than A is centred exactly.
    Release();
    RunSeconds(3);
    EXPECT_THAT(PlaceOf(Centred()), IsAt(0, 0));
    EXPECT_NE(Centred(), "A");
}

TEST_F(CarouselTest, ARingArrivesAtTheItemThatWasAskedFor)
{
    ShowList(kRing, 8);
    const Ref<QWGridWrap> ring = Get<QWGridWrap>("List");
    int arrivals = 0;
    ring->CenterOnChildCallback(Counting(arrivals), {});
    ring->CenterOnChild("D");
    RunSeconds(2);
    EXPECT_THAT(PlaceOf("D"), IsAt(0, 0));
    EXPECT_EQ(arrivals, 1);

    ring->CenterOnChild(ring->GetTransform().Find("B"));
    // No frame runs before this check: given a transform the ring moves at once, while given a
    // name it is allowed time to travel.
    EXPECT_THAT(PlaceOf("B"), IsAt(0, 0));
    RunSeconds(1);
    EXPECT_EQ(Centred(), "B");
}

TEST_F(CarouselTest, TooFewItemsAreCopiedInTurnAndCountedOnce)
{
    ShowList(kRing, 2);
    const Ref<QWGridWrap> ring = Get<QWGridWrap>("List");
    ASSERT_EQ(ring->GetTransform().ChildCount(), 8);
    // Copies keep the names of their originals and alternate with them. Comparing the remainder
    // with 0 also works left of the middle, where an odd place gives -1.
    for (const Transform& item : ring->GetTransform().Children())
        EXPECT_EQ(item.Name(), RoundToInt(item.LocalPosition().x / 100) % 2 == 0 ? "A" : "B");
    // A second Init must neither count the copies as items nor lose the two originals.
    ring->Init();
    EXPECT_EQ(ring->ItemCount(), 2);
}

TEST_F(CarouselTest, AGridSlidesInToItsPlaceAlsoWhenItsItemsChangeOnTheWay)
{
    ShowList("QWGrid: {m_AlphaCurve: linear, m_PositionCurve: linear, m_PositionScale: 60}", 3);
    EXPECT_LT(PlaceOf("A").y, -50);
    RunFrames(3);
    // Removing C in the middle of the slide makes the grid lay itself out anew, and it must still
    // arrive.
    Destroy(Get<Widget>("C")->GetObject());
    RunSeconds(2);
    // A rests in the middle of the window, at 0.5 on the linear curve, and 0.5 * 60 = 30. B is 100
    // further right, at 0.5 + 100 / 300 = 5/6.
    EXPECT_THAT(PlaceOf("A"), IsAt(0, 30));
    EXPECT_NEAR(Get<Widget>("B")->Alpha(), 5 / 6.0f, 0.01f);
}

using QWScrollViewTest = InterfaceTest;

TEST_F(QWScrollViewTest, ContentMayRestWithinItsAllowance)
{
    Show(R"(
components:
  Panel: {m_Clipping: Soft, m_ClipSize: 200}
  QWScrollView: {scale: [0, 1, 0], m_BoundsOverAllowance: 20}
children:
  Rows: {position: [0, 100, 0], components: {Solid: {m_Size: [200, 900], m_Pivot: Top}, QWDragScrollView: {}}})");
    const Ref<QWScrollView> view = Get<QWScrollView>("Top");
    // The top of the rows goes from 100 to 85. The gap of 15 is within the allowance of 20, so
    // there is nothing to correct.
    view->MoveRelative({0, -15, 0});
    EXPECT_FALSE(view->RestrictWithinBounds(false));
    Pull({0, 50}, {30, -150});
    Release();
    RunSeconds(3);
    // After the long pull the rows spring back only as far as the allowance, 100 - 20 = 80. The
    // sideways 30 is lost because the view's scale is 0 in x.
    EXPECT_THAT(PlaceOf("Rows"), IsAt(0, 80));
}

class SwipeMenuTest : public InterfaceTest {
protected:
    SwipeMenuTest()
    {
        // One holds a vertical list inside the menu, so a drag on Rows could move either of them.
        // The pages take their width of 400 from the outer widget.
        Show(R"(
components: {Widget: {m_Size: [400, 600]}}
children:
  Menu:
    components:
      Panel: {}
      ScrollView: {}
      CenterOnChild: {m_NextPageThreshold: 60}
      UISwipeMenu: {m_SizeWidget: ..}
    children:
      One:
        components: {UISwipeMenuPanel: {}}
        children:
          List:
            components: {Panel: {m_Clipping: Soft, m_ClipSize: 400}, ScrollView: {movement: Vertical}}
            children:
              Rows:
                components: {Solid: {m_Size: [400, 2000]}, UISwipeMenuDragScrollView: {m_ScrollAutoDetect: ParentOnly}}
      Two: {components: {UISwipeMenuPanel: {}}}
      Three: {components: {UISwipeMenuPanel: {}}})");
        // Gives the menu time to lay out its pages before a test touches it.
        RunSeconds(0.5f);
        menu = Get<UISwipeMenu>("Menu");
    }

    Ref<UISwipeMenu> menu;
};

TEST_F(SwipeMenuTest, TheFirstStretchOfADragDecidesWhatMoves)
{
    // 200 up against 30 sideways goes to the list; the second pull, 200 sideways against 30 up,
    // goes to the menu.
    Pull({0, -100}, {30, 100});
    Release();
    RunSeconds(2);
    EXPECT_GT(PlaceOf("Rows").y, 100);
    EXPECT_NEAR(menu->Position(), 0, 0.01f);

    const float scrolled = PlaceOf("Rows").y;
    Pull({150, 0}, {-50, 30});
    Release();
    RunSeconds(2);
    EXPECT_EQ(menu->FocusedPanel()->Name(), "Two");
    EXPECT_NEAR(menu->Position(), 1, 0.01f);
    EXPECT_NEAR(PlaceOf("Rows").y, scrolled, 1);
}

TEST_F(SwipeMenuTest, PagesReflowAroundTheFocusedOneAndThenRest)
{
    EXPECT_TRUE(menu->CenterOnPanelNow(menu->GetPanelFromName("Three")));
    int layouts = 0;
    // Subscribed after the jump to Three, so that only what follows from hiding Two is counted.
    menu->OnFocusChangeComplete.Subscribe({root.Get(), [&](const UISwipeMenu::Page&) { ++layouts; }});
    Get<Widget>("Two")->GetObject().SetActive(false);
    RunFrames(10);
    // Ten frames leave room for more layouts than two, so the exact count shows that the menu
    // comes to rest.
    EXPECT_EQ(layouts, 2);
    EXPECT_THAT(PlaceOf("Three"), IsAt(0, 0));
    // With Two gone, One moves up from two pages away to one, -400, while the focused Three stays
    // put.
    EXPECT_THAT(PlaceOf("One"), IsAt(-400, 0));
    EXPECT_FALSE(menu->CenterOnPanel(Get<UISwipeMenuPanel>("Two")));

    Get<Widget>("Three")->GetObject().SetActive(false);
    RunFrames();
    EXPECT_EQ(menu->FocusedPanel()->Name(), "One");
}

}  // namespace
}  // namespace grumm
