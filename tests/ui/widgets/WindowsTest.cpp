/*
 * Checks windows that slide and fade together with a frame, and a menu whose wheel picks the page
 * to show. The fixture builds one layout for both: a pool of frames, a Notice window, and Tabs
 * with a wheel above its pages. Tests open and close panels through ui or the widgets themselves,
 * then stop at chosen frames to look at an animation halfway or after its end.
 */
#include "kits/widgets/core/Widget.h"
#include "ui/InterfaceTest.h"
#include "ui/widgets/windows/MultiChildMenu.h"
#include "ui/widgets/windows/QWWindow.h"

namespace grumm {
namespace {

// Adds no fields of its own: the wheel and child screens set in the layout belong to
// MultiChildMenu.
class TabMenu : public MultiChildMenu<TabMenu> {
    TYPE(TabMenu, MultiChildMenu<TabMenu>);

public:
    std::string_view ScreenName() const override { return "Tabs"; }
};

DESCRIBE(TabMenu) {}

class WindowsTest : public InterfaceTest {
protected:
    WindowsTest()
    {
        Build(R"(
Frames:
  components: {QWWindowManager: {}}
  children:
    Window01: &frame
      components: {Panel: {}}
      children:
        Background: {components: {Widget: {}}}
        Texture Frame: {components: {Solid: {}, BoxCollider2D: {}}}
    Window02: *frame
Notice:
  position: [0, 100, 0]
  components:
    Panel: {}
    Widget: {}
    QWWindow: {m_Animate: true, m_StartPosition: [0, -400, 0], m_FullscreenWidth: true, m_FullScreenPaddingX: -20,
               m_Height: 200}
Tabs:
  components: {Panel: {}, TabMenu: {m_SelectionWheel: Wheel, m_ChildScreens: [Pages/A, Pages/B, Pages/C]}}
  children:
    Wheel:
      tag: IgnorePanel
      position: [0, -300, 0]
      components: {Panel: {m_Clipping: Soft, m_ClipSize: [300, 100]}, ScrollView: {}}
      children:
        List:
          components: {CenterOnChild: {}, QWGridWrap: {}}
          children: {A: &item {components: {Solid: {m_Size: 90}, DragScrollView: {}}}, B: *item, C: *item}
    Pages:
      children: {A: &page {components: {Panel: {}, QWWindow: {m_Animate: true, m_Time: 0.2}}}, B: *page, C: *page})");
    }

    Ref<Widget> FramePart(std::string_view name) const
    {
        // Notice has no frame among its children; the one it is shown with is Window02 from the
        // pool.
        return Get<Panel>("Window02")->GetTransform().Find(name)->GetComponent<Widget>();
    }
    std::string OpenPages() const
    {
        std::string names;
        // Two pages open at once would give a text such as "BC", so comparing with one letter also
        // proves the others closed.
        for (const char* name : {"A", "B", "C"})
            names += ui->GetPanel(name)->GetObject().IsActiveInHierarchy() ? name : "";
        return names;
    }
};

TEST_F(WindowsTest, AWindowSlidesInWithItsFrameAndTurnsAroundWhereItIs)
{
    ui->DisplayPanel("Notice", true);
    const Ref<QWWindow> window = Get<QWWindow>("Notice");
    RunFrames(6);
    EXPECT_THAT(FramePart("Texture Frame")->Size(), IsAt(380, 200));
    // A fifth of the way from -400 to 100: -400 + 500 / 5 = -300.
    EXPECT_THAT(FramePart("Texture Frame")->GetTransform().LocalPosition(), IsAt(0, -300));

    window->CloseWindow("Notice");
    RunFrames(3);
    // Closing runs back from where opening had got to: three of the six frames undone leave a
    // tenth. Four more are enough to finish.
    EXPECT_NEAR(FramePart("Background")->Alpha(), 0.1f, 0.01f);
    RunFrames(4);
    EXPECT_FALSE(IsShown("Notice") || IsShown("Window02"));

    ui->DisplayPanel("Notice", true);
    RunSeconds(0.6f);
    // Opening a window that is already open must not start the slide again.
    window->OpenWindow();
    EXPECT_FALSE(window->IsAnimating());
    EXPECT_THAT(PlaceOf("Notice"), IsAt(0, 100));
}

TEST_F(WindowsTest, AMenuOpensThePageOnWhichItsWheelRests)
{
    TabMenu::Instance()->ShowMenuWithTarget("B");
    RunSeconds(2);
    EXPECT_EQ(OpenPages(), "B");

    Pull({60, -300}, {-50, -300});
    RunSeconds(1);
    // While the wheel is held no page is open; the second of waiting outlasts their closing time
    // of 0.2.
    EXPECT_EQ(OpenPages(), "");
    Release();
    RunSeconds(2);
    EXPECT_EQ(OpenPages(), "C");

    PressBack();
    TabMenu::Instance()->ShowMenu();
    RunSeconds(2);
    EXPECT_EQ(OpenPages(), "A");
}

}  // namespace
}  // namespace grumm
