/*
 * Drives the mouse over widgets and colliders and checks what is reached and what it hears. Points
 * are measured from the middle of the window. The Diary writes a word for each call it gets, and
 * Take empties it, so each check sees only the latest. Hovering carries over from one step to the
 * next, so "over" is expected only when the pointer first comes in.
 */
#include "kits/widgets/input/Pointer.h"
#include "engine/physics/Collider.h"
#include "kits/widgets/WidgetTest.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/controls/EventTrigger.h"
#include "kits/widgets/controls/ProgressBar.h"

namespace kits {
namespace {

class Diary : public Component, public PointerListener {
    TYPE(Diary, Component);

public:
    std::string Take() { return std::exchange(m_Entries, {}); }

private:
    void OnHover(bool isOver) override { m_Entries += isOver ? "over " : "out "; }
    void OnPress(bool isDown) override { m_Entries += isDown ? "down " : "up "; }
    void OnClick() override { m_Entries += "click "; }
    void OnDoubleClick() override { m_Entries += "double "; }
    void OnDragStart() override { m_Entries += "start "; }
    void OnDragEnd() override { m_Entries += "end "; }
    void OnScroll(float) override { m_Entries += "wheel "; }

    std::string m_Entries;
};

DESCRIBE(Diary) {}

// Holds a reference to another component's property, set from YAML.
class Gauge : public Component {
    TYPE(Gauge, Component);

public:
    PropertyReference m_Reading;
};

DESCRIBE(Gauge)
{
    FIELD(m_Reading);
}

class PointerTest : public WidgetTest {
protected:
    std::string NameAt(Vec2 point) const
    {
        // The window is 400 by 800 and screen points start at a corner, so its middle is (200,
        // 400).
        const PointerHit hit = EventCamera::HitAt(point + Vec2(200, 400));
        return hit.object ? hit.object->Name() : "";
    }
};

TEST_F(PointerTest, TellsOfHoverClicksDragsAndTheWheel)
{
    Time::SetScale(0);
    const auto diary = Show("components: {Widget: {m_Size: 100}, BoxCollider2D: {}, Diary: {}}")->GetComponent<Diary>();
    Tap({0, 0});
    EXPECT_EQ(diary->Take(), "over down up click ");
    Tap({0, 0});
    EXPECT_EQ(diary->Take(), "down up click double ");
    host.input.TurnWheel(1);
    RunFrames();
    Pull({0, 0}, {80, 0});
    Release();
    // The pull ends outside the widget, which reaches to 50, yet "out" waits for the release, and
    // a drag gives no "click".
    EXPECT_EQ(diary->Take(), "wheel down start end up out ");
}

TEST_F(PointerTest, ReachesTheTopmostBoxThatIsShown)
{
    Show(R"(
children:
  Deep: {position: [0, 90, 0], components: {Widget: {m_Size: 40, m_Depth: 1}, Button: {}}}
  Back: {components: {Widget: {m_Size: 300}, Button: {}}}
  Later: {position: [0, -90, 0], components: {Widget: {m_Size: 40}, Button: {}}}
  Faded: {components: {Widget: {m_Size: 300, m_Color: "#ffffff00"}, Button: {}}}
  Window:
    components: {Panel: {m_Clipping: Soft, m_ClipSize: 40}}
    children: {Clipped: {components: {Widget: {m_Size: 300, m_Depth: -5}, Button: {}}}})");
    // Clipped has the lowest depth but a panel of its own, whose clip reaches to 20. Faded, wholly
    // transparent, is passed over.
    EXPECT_EQ(NameAt({0, 0}), "Clipped");
    EXPECT_EQ(NameAt({30, 0}), "Back");
    EXPECT_EQ(NameAt({0, 90}), "Deep");
    EXPECT_EQ(NameAt({0, -90}), "Later");
    // Back reaches to 150 only, until its height of 500 takes it to 250.
    EXPECT_EQ(NameAt({0, 200}), "");
    Get<Widget>("Back")->SetHeight(500);
    EXPECT_EQ(NameAt({0, 200}), "Back");
    EXPECT_THAT(*ScreenPointOf(Get<Widget>("Deep")->GetObject()), IsAt(200, 490));
}

TEST_F(PointerTest, ReachesCollidersBehindTheInterface)
{
    Spawn("components: {Camera: {m_Depth: -1}, EventCamera: {m_Kind: World}}");
    const auto diary = Spawn("{position: [0, 0, 5], components: {BoxCollider: {}, Diary: {}}}")->GetComponent<Diary>();
    Tap({0, 0});
    EXPECT_EQ(diary->Take(), "over down up click ");
    // The front face of a box 1 deep at z 5.
    EXPECT_NEAR(Pointer::Current().lastHitPoint.z, 4.5, 0.01);
    Show("components: {Widget: {m_Size: 100}, Button: {}}");
    EXPECT_EQ(NameAt({0, 0}), "Top");
}

TEST_F(PointerTest, AButtonSquashesClicksAndCanBeSwitchedOff)
{
    const auto button = Show("components: {Solid: {m_Size: 100}, Button: {}}")->GetComponent<Button>();
    int clicks = 0;
    // Counts a click only if this button is the current one during the call.
    button->OnClicked().Add(button.Get(), [&] { clicks += Button::Current() == button; });
    Press({0, 0});
    RunSeconds(1);
    // Half of 104 by 88: the press squashes what is drawn, while the transform keeps its scale.
    EXPECT_THAT(Draw().at(0).vertices[2].position, IsAt(52, 44));
    EXPECT_EQ(button->GetTransform().LocalScale(), kOne);
    Release();
    RunSeconds(1);
    EXPECT_EQ(button->Stretch(), Vec2(1));

    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(button->GetState(), Button::State::Disabled);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, APressThatTheLossOfFocusCutsShortIsNoClick)
{
    const auto diary = Show("components: {Widget: {m_Size: 100}, BoxCollider2D: {}, Diary: {}}")->GetComponent<Diary>();
    Press({0, 0});
    host.SetFocus(*world, false);
    host.SetFocus(*world, true);
    RunFrames();
    // Losing focus ends the press with "up" but no "click", even though focus is back before the
    // next frame.
    EXPECT_EQ(diary->Take(), "over down up ");
    Tap({0, 0});
    EXPECT_EQ(diary->Take(), "down up click ");
}

TEST_F(PointerTest, ATriggerIsTheCurrentOneWhileItsListsRun)
{
    const auto trigger = Show("components: {Widget: {m_Size: 100}, EventTrigger: {}}")->GetComponent<EventTrigger>();
    std::string heard;
    trigger->OnPressed().Add(trigger.Get(), [&] { heard += EventTrigger::Current()->Name() + " down "; });
    // Heard on the first tap only, while the pressed list keeps its entry.
    trigger->OnClicked().AddOnce(trigger.Get(), [&] { heard += "click "; });
    Tap({0, 0});
    Tap({0, 0});
    trigger->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(heard, "Top down click Top down ");
    EXPECT_FALSE(EventTrigger::Current());
}

TEST_F(PointerTest, APropertyOfACopyReadsTheCopysValue)
{
    const auto gauge = Show(R"(
components: {Gauge: {m_Reading: {call: GetValue, on: Bar}}}
children: {Bar: {components: {ProgressBar: {m_Value: 0.25}}}})")
                           ->GetComponent<Gauge>();
    gauge->GetComponentInChildren<ProgressBar>()->SetValue(0.75f);
    // Read from Bar when asked, so it is the 0.75 just set and not 0.25.
    EXPECT_EQ(gauge->m_Reading.Get<float>(), 0.75f);
}

TEST_F(PointerTest, AScrollBarsHandleFollowsThePointerFromWhereItIsHeld)
{
    const auto bar = Show(R"(
components: {Widget: {m_Size: [200, 20]}, BoxCollider2D: {}, ScrollBar: {m_Foreground: Handle, m_BarSize: 0.5}}
children: {Handle: {components: {Solid: {m_Size: [200, 20]}}}})")
                         ->GetComponent<ScrollBar>();
    const auto handle = [&] { return Get<Widget>("Handle")->Geometry().bounds; };
    // The handle is half the track, 100 wide, and begins at the right end, a value of 1.
    EXPECT_THAT(handle().Min(), IsAt(0, -10));
    Press({50, 0});
    MoveTo({-50, 0});
    // Held by its middle, the handle goes left by 100, to the start of the track.
    EXPECT_EQ(bar->GetValue(), 0);
    EXPECT_THAT(handle().Max(), IsAt(0, 10));
    MoveTo({0, 90});
    // The hold lasts though the pointer is 90 above the middle of the bar.
    EXPECT_NEAR(bar->GetValue(), 0.5, 0.001);
    Release();

    // Pressed beside the handle, it is held by its middle, as far as the track allows.
    Press({90, 0});
    // With its middle at 90 the handle would end at 140, so it stops at 100.
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_THAT(handle().Max(), IsAt(100, 10));
}

}  // namespace

}  // namespace kits
