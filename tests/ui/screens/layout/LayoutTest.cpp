#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/input/EventCamera.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"

#include <set>

namespace grumm {
namespace {

// Windows of phones held upright, from 3:4 to 9:21.
constexpr Display kWindows[] = {{540, 960}, {432, 960}, {405, 960}, {720, 960}, {411, 960}, {450, 1000}};

// A text may shrink to fit its box, but not below this share of its size, nor below the size that is 14 pixels in a
// window of 540x960.
constexpr float kLeastShare = 0.6f;
constexpr float kLeastUnits = 14 / 1.2f;
// Edges that touch are not an overlap, nor an outline's pixel beyond the window.
constexpr float kSlack = 2;

// Where an element lies on the screen, in pixels, y up; empty when no camera draws it.
std::optional<Rect> ScreenRect(const Element& element)
{
    const Ref<Camera> camera = CameraOf(element.GetObject());
    if (!camera)
        return std::nullopt;
    Rect rect(Vec2(camera->WorldToScreenPoint(element.WorldCorners()[0])), Vec2(0));
    for (const Vec3& corner : element.WorldCorners())
        rect = UnionOf(rect, Rect(Vec2(camera->WorldToScreenPoint(corner)), Vec2(0)));
    return rect;
}

bool Overlaps(const Rect& a, const Rect& b)
{
    const Rect both = IntersectionOf(a, b);
    return both.width > kSlack && both.height > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
           inner.YMax() <= outer.YMax() + kSlack;
}

// The clipping panels above an element that do not scroll (a list's items may be scrolled out of sight), as windows.
std::vector<Rect> ClipWindows(const Element& element, bool& inList)
{
    std::vector<Rect> windows;
    for (Ref<Panel> panel = element.GetComponentInParents<Panel>(); panel;) {
        if (panel->HasWindow()) {
            if (panel->GetComponent<ScrollView>() || panel->GetComponentInParents<ScrollView>())
                inList = true;
            else if (const std::optional<Rect> rect = ScreenRect(*panel))
                windows.push_back(*rect);
        }
        const Ref<Transform> parent = panel->GetTransform().Parent();
        panel = parent ? parent->GetComponentInParents<Panel>() : Ref<Panel>();
    }
    return windows;
}

// What a player can press: a button of which some part is reached by a press.
bool IsReached(const Button& button, const Rect& rect)
{
    for (const Vec2 at : {Vec2(0.5f, 0.5f), Vec2(0.15f, 0.15f), Vec2(0.85f, 0.15f), Vec2(0.15f, 0.85f),
                          Vec2(0.85f, 0.85f)}) {
        const Vec2 point = rect.Min() + rect.Size() * at;
        const Ref<SceneObject> hit = EventCamera::HitAt(point).object;
        if (hit && hit->GetTransform().IsChildOf(button.GetTransform()))
            return true;
    }
    return false;
}

std::string Describe(const Rect& rect)
{
    return Format("[{0:f0}, {1:f0}, {2:f0}, {3:f0}]", rect.x, rect.y, rect.XMax(), rect.YMax());
}

// The faults of what is shown now, one line each.
std::vector<std::string> LayoutFaults()
{
    std::vector<std::string> faults;
    const Rect window(Vec2(0), Vec2(Screen::Width(), Screen::Height()));

    for (const Ref<Label>& label : World::FindComponents<Label>()) {
        if (!label->IsVisible() || Trim(label->Text()).empty())
            continue;
        const std::optional<Rect> rect = ScreenRect(*label);
        if (!rect || rect->width <= 0)
            continue;
        const std::string where = label->GetObject().Path() + " \"" + label->Text() + "\"";
        const TextLayout& layout = label->Layout();
        // In the units of the layout, which a window narrower than 9:16 shrinks as a whole.
        const float drawn = layout.FontSize() * rect->height / std::max(label->LocalRect().height, 1.0f) /
                            WidgetRoot::PixelsPerUnit();
        if (drawn < kLeastShare * label->FontSize() - 0.01f || drawn < kLeastUnits - 0.01f)
            faults.push_back(Format("{0} is drawn at {1:f1}, from {2}", where, drawn, label->FontSize()));
        if (!layout.ShowsAll())
            faults.push_back(where + " loses some of its text");
        bool inList = false;
        const std::vector<Rect> windows = ClipWindows(*label, inList);
        if (inList)
            continue;
        if (!Inside(*rect, window))
            faults.push_back(Format("{0} is cut by the window at {1}", where, Describe(*rect)));
        for (const Rect& clip : windows)
            if (!Inside(*rect, clip))
                faults.push_back(Format("{0} is cut by its panel at {1}", where, Describe(*rect)));
    }

    struct Pressable {
        Ref<Button> button;
        Rect rect;
    };
    std::vector<Pressable> pressables;
    for (const Ref<Button>& button : World::FindComponents<Button>()) {
        const Ref<Widget> widget = button->GetComponent<Widget>();
        if (!button->IsInteractable() || !widget || !widget->IsVisible())
            continue;
        bool inList = false;
        ClipWindows(*widget, inList);
        const std::optional<Rect> rect = ScreenRect(*widget);
        // One that fills the window catches the touches that miss the rest, which lie over it.
        const bool isBackdrop = rect && rect->width * rect->height > 0.8f * Screen::Width() * Screen::Height();
        if (!inList && rect && !isBackdrop && IsReached(*button, *rect))
            pressables.push_back({button, *rect});
    }
    for (size_t a = 0; a < pressables.size(); ++a)
        for (size_t b = a + 1; b < pressables.size(); ++b) {
            const Transform& first = pressables[a].button->GetTransform();
            const Transform& second = pressables[b].button->GetTransform();
            if (first.IsChildOf(second) || second.IsChildOf(first))
                continue;
            if (Overlaps(pressables[a].rect, pressables[b].rect))
                faults.push_back(Format("{0} and {1} overlap", first.GetObject().Path(), second.GetObject().Path()));
        }
    return faults;
}

// The screens that show one of several layouts by what they are given, each way that they are shown. The others are
// shown as they are.
struct Showing {
    std::string_view what;
    std::function<void()> show;
};

std::vector<Showing> WaysToShow(const UIScreen& screen)
{
    if (&screen == Message::Instance().Get())
        return {{"a simple message",
                 [] { Message::Instance()->DisplaySimpleMessage(Localise("Error"), Localise("Disclaimer_Message")); }},
                {"a question",
                 [] { Message::Instance()->DisplayYesNoMessage(Localise("AreYouSure"), Localise("Error_NoCoins")); }}};
    return {{"", [&screen] { const_cast<UIScreen&>(screen).ShowMenu(); }}};
}

// Every screen and pop-up of the interface, laid out in each window, in one language.
class LayoutTest : public GameTest, public testing::WithParamInterface<std::string_view> {
protected:
    void Check(std::string_view what, std::set<std::string>& seen)
    {
        for (const std::string& fault : LayoutFaults())
            if (seen.insert(fault).second)
                ADD_FAILURE() << GetParam() << " " << Screen::Width() << "x" << Screen::Height() << " " << what
                              << ": " << fault;
    }
};

TEST_P(LayoutTest, EveryScreenFitsEveryWindow)
{
    Prefs::SetString(LocalisationManager::kLanguageKey, GetParam());
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Boot();
    RunSeconds(2);

    std::set<std::string> seen;
    const auto checkEveryWindow = [&](std::string_view what) {
        for (const Display& display : kWindows) {
            host.display = display;
            RunFrames(2);
            Check(what, seen);
        }
    };
    checkEveryWindow("MainMenu");
    for (const Ref<UIScreen>& screen : World::FindComponents<UIScreen>(Inactive::Include)) {
        if (screen.Get() == MainMenuScreen::Instance().Get())
            continue;
        for (const Showing& way : WaysToShow(*screen)) {
            const std::string name = screen->DebugName() + (way.what.empty() ? "" : ", " + std::string(way.what));
            try {
                way.show();
                RunSeconds(0.6f);
                checkEveryWindow(name);
            } catch (const std::exception& error) {
                // The crafted token's pop-up is shown only with its token, and its layout is that of the reveal.
                if (!Contains(name, "CraftedTokenPopup"))
                    ADD_FAILURE() << name << " cannot be shown: " << error.what();
            }
        }
        // Some fade out before they leave the stack.
        screen->HideMenu();
        RunSeconds(0.5f);
        UIScreen::ClearStack();
        MainMenuScreen::Instance()->ShowMenu();
        RunSeconds(0.3f);
        TakeErrors();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, testing::Values("en", "de", "ru", "ja"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace grumm
