#include "TessNet/config/TessNetTime.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/popups/CraftedTokenPopup.h"
#include "crafting/popups/CraftingPopups.h"
#include "crafting/popups/MineralRevealPopup.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/RecipeTiles.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/widgets/CurrencyContainer.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Space.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/display/Graphic.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/input/EventCamera.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "kits/widgets/text/Text3D.h"
#include "kits/widgets/tween/Tween.h"
#include "kits/widgets/tween/Tweens.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "metagame/missions/Mission.h"
#include "metagame/missions/MissionGroup.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/results/BossUnlockEndScreen.h"
#include "metagame/results/GoalsEndScreen.h"
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/revive/SaveMeGemsPopup.h"
#include "metagame/revive/SaveMeScreen.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/LocalGameService.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "store/discounts/CanAffordPopup.h"
#include "store/discounts/DiscountManager.h"
#include "store/discounts/DiscountPopup.h"
#include "store/discounts/PromoPopups.h"
#include "store/shop/PriceRewardLabel.h"
#include "store/shop/ShopMain.h"
#include "support/GameTest.h"
#include "track/objects/scenery/StartLine.h"
#include "ui/screens/DeathCutsceneScreen.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/InterfaceAtlasPages.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/UI.h"
#include "ui/screens/cloud/CloudConflictScreen.h"
#include "ui/screens/service/PrivacyMessage.h"
#include "ui/screens/themes/ThemeLoadingScreen.h"
#include "ui/screens/themes/ThemeSelectScreen.h"
#include "ui/screens/toasts/ToastManager.h"
#include "ui/screens/wardrobe/Character.h"
#include "ui/widgets/FancyLabel.h"

#include <map>
#include <ranges>
#include <set>
#include <span>

namespace grumm {
namespace {

// Windows of phones held upright, from 3:4 to 9:25.
constexpr Display kWindows[] = {{540, 960}, {432, 960},  {405, 960}, {720, 960},
                                {411, 960}, {450, 1000}, {600, 800}, {360, 1000}};
// Morwen on the page that announces her, and a treasure's prize, are still framed for windows no narrower than 9:21:
// in one of 9:25 she comes in over the heading and the prize stands over its button.
constexpr std::span<const Display> kWindowsOfTheDioramas(kWindows, 7);

// A text may shrink to fit its box, but not below this share of its size, and no text is drawn smaller than the least
// that reads on a phone held at arm's length: 14 of the window's own pixels to the em, in every window.
constexpr float kLeastShare = 0.6f;
constexpr float kLeastPixels = 14;
// Edges that touch are not an overlap, nor an outline's pixel beyond the window.
constexpr float kSlack = 2;
// The room that a card leaves around what it carries, in the units of the layout, beyond the slack of an edge; a
// button's face, whose rim is raised, leaves more on either side of its label.
constexpr float kCardMargin = 4;
// A card's lip, the thicker rim along its foot, on which a text reads as sitting on the edge.
constexpr float kCardLip = 2;
constexpr float kFaceMargin = 8;
// The sprites of the bars and cards that carry what a player reads.
const std::set<std::string, std::less<>> kBars = {"Plank", "Pill", "Inset", "Card"};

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

// Whether two rectangles share their centre, within the slack of an edge.
bool IsOnePlace(const Rect& a, const Rect& b)
{
    const Vec2 apart = glm::abs(a.Center() - b.Center());
    return apart.x <= kSlack && apart.y <= kSlack;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
           inner.YMax() <= outer.YMax() + kSlack;
}

// The clipping panels above an element that do not scroll (a list's items may be scrolled out of sight), as windows.
std::vector<Rect> ClipWindows(const Element& element, bool& inList, std::vector<Rect>* lists = nullptr)
{
    std::vector<Rect> windows;
    for (Ref<Panel> panel = element.GetComponentInParents<Panel>(); panel;) {
        if (panel->HasWindow()) {
            if (panel->GetComponent<ScrollCore>() || panel->GetComponentInParents<ScrollCore>()) {
                inList = true;
                if (const std::optional<Rect> rect = ScreenRect(*panel); rect && lists)
                    lists->push_back(*rect);
            } else if (const std::optional<Rect> rect = ScreenRect(*panel))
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
    for (const Vec2 at :
         {Vec2(0.5f, 0.5f), Vec2(0.15f, 0.15f), Vec2(0.85f, 0.15f), Vec2(0.15f, 0.85f), Vec2(0.85f, 0.85f)}) {
        const Vec2 point = rect.Min() + rect.Size() * at;
        const Ref<SceneObject> hit = EventCamera::HitAt(point).object;
        if (hit && hit->GetTransform().IsChildOf(button.GetTransform()))
            return true;
    }
    return false;
}

// What a press in the middle of a rectangle lands on.
std::string HitIn(const Rect& rect)
{
    const Ref<SceneObject> hit = EventCamera::HitAt(rect.Center()).object;
    return hit ? hit->Path() : "nothing";
}

std::string Describe(const Rect& rect)
{
    return Format("[{0:f0}, {1:f0}, {2:f0}, {3:f0}]", rect.x, rect.y, rect.XMax(), rect.YMax());
}

// Where the glyphs of a label lie on the screen: its box less the room that the text leaves empty.
Rect PrintedRect(const Label& label, const Rect& onScreen)
{
    const Rect box = label.LocalRect();
    const Vec2 printed = glm::min(label.PrintedSize(), box.Size());
    const Vec2 pivot = PivotOffset(label.GetPivot());
    const float alignment = AlignmentFraction(label.Alignment(), pivot);
    const Vec2 empty = box.Size() - printed;
    const Vec2 from(empty.x * alignment, empty.y * pivot.y);
    const Vec2 scale = onScreen.Size() / glm::max(box.Size(), Vec2(1));
    return {onScreen.Min() + from * scale, printed * scale};
}

// Where a label draws on the screen: its glyphs, with their outline and shadow.
Rect InkRect(const Label& label, const Rect& onScreen)
{
    const Rect box = label.LocalRect();
    const Rect ink = label.InkRect();
    const Vec2 scale = onScreen.Size() / glm::max(box.Size(), Vec2(1));
    return {onScreen.Min() + (ink.Min() - box.Min()) * scale, ink.Size() * scale};
}

// Whether it, or what holds it, is still springing into place: it is measured once it rests.
bool IsArriving(const Element& element)
{
    for (const Transform* each = &element.GetTransform(); each; each = each->Parent().Get())
        for (const std::unique_ptr<Component>& component : each->GetObject().Components())
            if (const auto* tween = dynamic_cast<const Tween*>(component.get());
                tween && !dynamic_cast<const TweenAlpha*>(tween) && tween->IsActiveAndEnabled() &&
                tween->GetStyle() == Tween::Style::Once)
                return true;
    return false;
}

// A text on a card keeps clear of the card's edge, or it reads as squeezed against it, and so does the label on a
// button's face (a caption on its foot is meant to hang over its edge): the card that holds it, a few objects up, or
// the button, and where the glyphs touch its margin; nothing when it lies clear or on neither.
std::optional<std::string> PressedToItsCard(const Label& label, const Rect& box, const Rect& printed)
{
    Ref<Transform> holder = label.GetTransform().Parent();
    for (int up = 0; holder && up < 4; ++up, holder = holder->Parent()) {
        const Ref<Sprite> card = holder->GetComponent<Sprite>();
        const bool isFace = up == 0 && label.GetObject().Name() == "Label" && card && card->GetComponent<Button>();
        if (!card || (card->SpriteName() != "Card" && !isFace) || !card->IsVisible())
            continue;
        const std::optional<Rect> rect = ScreenRect(*card);
        // An outlined title whose box reaches past the card's edge is a badge pinned over it, as a tile's count is;
        // ink on the card, or on a button's face, keeps within it.
        const bool isBadge = label.GetEffect() != Label::Effect::None && !isFace;
        if (!rect || (isBadge && (glm::any(glm::lessThan(box.Min(), rect->Min())) ||
                                  glm::any(glm::greaterThan(box.Max(), rect->Max())))))
            return std::nullopt;
        // A face's label sits up off the button's foot, and is kept clear of its sides.
        const Vec2 margin = (isFace ? Vec2(kFaceMargin, -kSlack) : Vec2(kCardMargin)) * WidgetRoot::PixelsPerUnit();
        const float foot = isFace ? margin.y : (kCardMargin + kCardLip) * WidgetRoot::PixelsPerUnit();
        const Rect inner(rect->Min() + Vec2(margin.x, foot), rect->Size() - Vec2(2 * margin.x, margin.y + foot));
        if (Inside(printed, inner))
            return std::nullopt;
        return Format(" lies against the edge of its {0} {1} at {2}", isFace ? "button" : "card",
                      card->GetObject().Path(), Describe(printed));
    }
    return std::nullopt;
}

// A window's wooden frame: what it holds lies on its parchment, within the wood.
constexpr float kFrameWood = 15;

// Where a window's parchment lies on the screen, within the wood of its frame.
std::optional<Rect> ParchmentOf(const Sprite& frame)
{
    const std::optional<Rect> rect = ScreenRect(frame);
    if (!rect || frame.Size().x <= 0)
        return std::nullopt;
    const float wood = kFrameWood * rect->width / frame.Size().x;
    return Rect(rect->Min() + Vec2(wood), rect->Size() - Vec2(2 * wood));
}

// Where a button of a window stands on or beyond the wood of its frame. Only the window's close button may sit on the
// end of its ribbon.
std::optional<std::string> OutOfItsFrame(const Button& button, const Rect& rect)
{
    Ref<Sprite> frame;
    for (Ref<Transform> above = button.GetTransform().Parent(); above && !frame; above = above->Parent())
        if (const Ref<Sprite> sprite = above->GetComponent<Sprite>(); sprite && sprite->SpriteName() == "Frame")
            frame = sprite;
    const std::optional<Rect> parchment = frame ? ParchmentOf(*frame) : std::nullopt;
    if (!parchment)
        return std::nullopt;
    if (const Ref<Transform> heading = frame->GetTransform().Find("Heading"))
        if (const Ref<Sprite> ribbon = heading->GetComponent<Sprite>())
            if (const std::optional<Rect> at = ScreenRect(*ribbon); at && Overlaps(rect, *at))
                return std::nullopt;
    if (Inside(rect, *parchment))
        return std::nullopt;
    return Format(" stands on its frame's wood at {0}, the parchment being {1}", Describe(rect), Describe(*parchment));
}

// A button on the end of a window's ribbon, its close button, keeps an em of the title clear of it, or the title seems
// to run into it.
std::optional<std::string> CrowdsItsTitle(const Rect& rect)
{
    for (const Ref<Sprite>& ribbon : World::FindComponents<Sprite>()) {
        const Ref<Transform> title = ribbon->SpriteName() == "Ribbon" ? ribbon->GetTransform().Find("Label") : nullptr;
        const Ref<Label> label = title ? title->GetComponent<Label>() : nullptr;
        const std::optional<Rect> at = ribbon->IsVisible() ? ScreenRect(*ribbon) : std::nullopt;
        if (!label || !label->IsVisible() || !at || !Overlaps(rect, *at))
            continue;
        const Rect ink = InkRect(*label, ScreenRect(*label).value());
        const float em = label->Layout().FontSize() * WidgetRoot::PixelsPerUnit();
        const float apart = std::max(rect.x - ink.XMax(), ink.x - rect.XMax());
        if (apart < em - kSlack)
            return Format(" stands {0:f0} pixels from the title \"{1}\", which is {2:f0} to the em", apart,
                          label->Text(), em);
    }
    return std::nullopt;
}

// A button on a card keeps its rim clear of the card's edge, or the two read as one edge.
constexpr float kButtonOnCard = 8;

// Where a button stands against the edge of the card that it lies on: one that holds it, or one beside it that lies
// under it, as a mission's card lies under its skip button.
std::optional<std::string> AgainstItsCard(const Button& button, const Rect& rect)
{
    Ref<Transform> holder = button.GetTransform().Parent();
    for (int up = 0; holder && up < 3; ++up, holder = holder->Parent()) {
        std::vector<Ref<Sprite>> cards = {holder->GetComponent<Sprite>()};
        for (const Transform& child : holder->Children())
            cards.push_back(child.GetComponent<Sprite>());
        for (const Ref<Sprite>& card : cards) {
            const std::optional<Rect> at =
                card && card->SpriteName() == "Card" && card->IsVisible() ? ScreenRect(*card) : std::nullopt;
            if (!at || !Inside(Rect(rect.Center(), Vec2(0)), *at))
                continue;
            const float margin = kButtonOnCard * WidgetRoot::PixelsPerUnit();
            if (Inside(rect, Rect(at->Min() + Vec2(margin), at->Size() - Vec2(2 * margin))))
                return std::nullopt;
            return Format(" at {0} stands against the edge of its card {1} at {2}", Describe(rect),
                          card->GetObject().Path(), Describe(*at));
        }
    }
    return std::nullopt;
}

int PanelDepth(const Element& element)
{
    const Ref<Panel> panel = element.GetComponentInParents<Panel>();
    return panel ? panel->Depth() : 0;
}

// The depth of the topmost panel whose shade or backdrop fills the window at least so opaque: a shade dims what lies
// in the panels under it, and a backdrop hides it wholly.
int DepthOfTopCover(float leastAlpha)
{
    int top = std::numeric_limits<int>::min();
    for (const Ref<Graphic>& graphic : World::FindComponents<Graphic>()) {
        if (!graphic->IsVisible() || graphic->GetColor().a < leastAlpha)
            continue;
        const std::optional<Rect> rect = ScreenRect(*graphic);
        if (rect && rect->width >= Screen::Width() - kSlack && rect->height >= Screen::Height() - kSlack)
            top = std::max(top, PanelDepth(*graphic));
    }
    return top;
}
constexpr float kShade = 0.3f;
constexpr float kBackdrop = 0.95f;

bool IsDrawnOver(const Widget& over, const Widget& under);

// Whether a pill lies on a plate of its own, or wholly on the parchment of a window drawn under it, either of which
// hides what is beneath it.
bool IsBacked(const Sprite& pill, const Rect& rect)
{
    Ref<Transform> holder = pill.GetTransform().Parent();
    for (int up = 0; holder && up < 2; ++up, holder = holder->Parent())
        if (const Ref<Sprite> plate = holder->GetComponent<Sprite>(); plate && plate->IsVisible())
            return true;
    for (const Ref<Sprite>& frame : World::FindComponents<Sprite>())
        if (frame->IsVisible() && frame->SpriteName() == "Frame" && !IsArriving(*frame) && IsDrawnOver(pill, *frame))
            if (const std::optional<Rect> parchment = ParchmentOf(*frame); parchment && Inside(rect, *parchment))
                return true;
    return false;
}

// A see-through pill of a pop-up, over a text of the page that its shade only dims: the two read as one blur.
void ShowThroughFaults(int shadeDepth, const Rect& window, std::vector<std::string>& faults)
{
    std::vector<std::pair<Ref<Sprite>, Rect>> pills;
    for (const Ref<Sprite>& pill : World::FindComponents<Sprite>())
        if (pill->IsVisible() && pill->SpriteName() == "Pill" && PanelDepth(*pill) >= shadeDepth && !IsArriving(*pill))
            if (const std::optional<Rect> rect = ScreenRect(*pill); rect && !IsBacked(*pill, *rect))
                pills.emplace_back(pill, *rect);
    const int backdropDepth = DepthOfTopCover(kBackdrop);
    for (const Ref<Label>& label : World::FindComponents<Label>()) {
        const int depth = PanelDepth(*label);
        if (!label->IsVisible() || Trim(label->Text()).empty() || depth >= shadeDepth || depth < backdropDepth)
            continue;
        const std::optional<Rect> rect = ScreenRect(*label);
        if (!rect || !Overlaps(*rect, window))
            continue;
        for (const auto& [pill, at] : pills)
            if (PanelDepth(*pill) > backdropDepth && Overlaps(PrintedRect(*label, *rect), at))
                faults.push_back(Format("{0} \"{1}\" shows through {2}", label->GetObject().Path(), label->Text(),
                                        pill->GetObject().Path()));
    }
}

// A text or a plate that lies over the window of a list that scrolls up and down, and is not part of it: the list's
// rows pass under it as it scrolls, and its first row is hidden at the start.
template <typename Readables>
void ListWindowFaults(const Readables& readables, int shadeDepth, std::vector<std::string>& faults)
{
    for (const Ref<ScrollCore>& list : World::FindComponents<ScrollCore>()) {
        const Panel& panel = list->GetPanel();
        if (!list->IsActiveAndEnabled() || !list->CanMoveVertically() || !panel.HasWindow() ||
            PanelDepth(panel) < shadeDepth)
            continue;
        const std::optional<Rect> at = ScreenRect(panel);
        if (!at || at->width <= kSlack || at->height <= kSlack)
            continue;
        for (const auto& each : readables) {
            const Transform& read = each.element->GetTransform();
            if (each.list || read.IsChildOf(list->GetTransform()) || list->GetTransform().IsChildOf(read))
                continue;
            if (Overlaps(each.rect, *at))
                faults.push_back(Format("{0} lies over the list {1} at {2}", each.where, list->GetObject().Path(),
                                        Describe(IntersectionOf(each.rect, *at))));
        }
    }
}

// The labels of one name on the buttons that stand side by side under one object, in a row or in a column: a menu's
// buttons, a pair of tabs. They read as one group: none is shrunk to fit its button where a neighbour is drawn larger.
// A label authored smaller than its neighbours, as a second choice beside the first, is no fault.
void GroupFaults(std::vector<std::string>& faults)
{
    struct Member {
        Ref<Label> label;
        Vec2 at;  // the button's middle on the screen
    };
    std::map<std::pair<const Transform*, std::string>, std::vector<Member>> groups;
    for (const Ref<Button>& button : World::FindComponents<Button>()) {
        const Ref<Widget> widget = button->GetComponent<Widget>();
        const Ref<Transform> holder = button->GetTransform().Parent();
        const std::optional<Rect> rect = widget && widget->IsVisible() ? ScreenRect(*widget) : std::nullopt;
        if (!holder || !rect)
            continue;
        for (const Transform& child : button->GetTransform().Children())
            if (const Ref<Label> label = child.GetComponent<Label>();
                label && label->IsVisible() && !Trim(label->Text()).empty())
                groups[{holder.Get(), child.Name()}].push_back({label, rect->Center()});
    }
    for (const auto& [key, members] : groups)
        for (const int axis : {0, 1})  // those in one column share their x, those in one row their y
            for (const Member& first : members) {
                const Label& label = *first.label;
                for (const Member& other : members)
                    if (&other != &first && std::abs(other.at[axis] - first.at[axis]) <= kSlack &&
                        label.Layout().FontSize() < float(label.FontSize()) - 0.01f &&
                        other.label->Layout().FontSize() > label.Layout().FontSize() + 0.01f)
                        faults.push_back(Format("{0} \"{1}\" is drawn at {2:f1} beside \"{3}\" at {4:f1}",
                                                label.GetObject().Path(), label.Text(), label.Layout().FontSize(),
                                                other.label->Text(), other.label->Layout().FontSize()));
            }
}

// A window's close button may lie on the end of its ribbon: a button of the ribbon's own screen, whose middle lies
// beyond the middle half of the ribbon.
template <typename Readable>
bool IsOnTheEndOfItsRibbon(const Readable& button, const Readable& ribbon)
{
    if (button.element->template GetComponentInParents<UIScreen>() !=
        ribbon.element->template GetComponentInParents<UIScreen>())
        return false;
    const float fromMiddle = std::abs(button.rect.Center().x - ribbon.rect.Center().x);
    return fromMiddle >= ribbon.rect.width / 4;
}

// A price in coins or gems on top, with no counter of that currency in sight beside it: the player cannot tell whether
// he can pay it. A counter under a backdrop, as the menu's under a page that hides the menu, is out of sight.
void PurseFaults(const Rect& window, std::vector<std::string>& faults)
{
    const int backdropDepth = DepthOfTopCover(kBackdrop);
    std::set<std::string> shown;  // the icons of the counters in sight
    for (const Ref<CurrencyContainerBase>& counter : World::FindComponents<CurrencyContainerBase>()) {
        const Ref<Sprite> pill = counter->GetComponent<Sprite>();
        const Ref<Transform> icon = counter->GetTransform().Find("Icon");
        const std::optional<Rect> at = pill && pill->IsVisible() ? ScreenRect(*pill) : std::nullopt;
        if (at && icon && PanelDepth(*pill) >= backdropDepth && Inside(*at, window))
            shown.insert(icon->GetComponent<Sprite>()->SpriteName());
    }
    for (const Ref<PriceRewardLabel>& price : World::FindComponents<PriceRewardLabel>()) {
        const Ref<Transform> currency = price->GetTransform().Find("Currency");
        const Ref<Sprite> icon = currency ? currency->GetComponent<Sprite>() : nullptr;
        if (!icon || !icon->IsVisible() || PanelDepth(*icon) < backdropDepth || IsArriving(*icon))
            continue;
        const std::optional<Rect> at = ScreenRect(*icon);
        const std::string& kind = icon->SpriteName();
        if (at && Overlaps(*at, window) && (kind == "Icon_Graphic_Coin" || kind == "Icon_Graphic_Gem") &&
            !shown.contains(kind))
            faults.push_back(
                Format("{0} asks a price in {1}, but no counter shows the player's", price->GetObject().Path(), kind));
    }
}

// The faults of what is shown now, one line each.
std::vector<std::string> LayoutFaults()
{
    std::vector<std::string> faults;
    const Rect window(Vec2(0), Vec2(Screen::Width(), Screen::Height()));
    const int shadeDepth = DepthOfTopCover(kShade);

    // What a player must read: a text, and the plate that carries it, a ribbon, a pill or a strip. Nothing else may lie
    // over it, and a plate must be whole.
    struct Readable {
        Ref<Element> element;
        Rect rect;
        std::string where;
        bool isPlate = false;
        bool isButton = false;
        std::string text;  // of a label
        bool isBar = false;
        // The list that it lies in, and whether it is scrolled into sight: what lies out of sight meets only its
        // neighbours in the list, beside which it comes into sight.
        const ScrollCore* list = nullptr;
        bool inSight = true;
        // Where a label draws, with its outline and shadow: no other button may touch that, or a caption seems to
        // name the button that it touches, nor another label of its screen, or the two read as one.
        std::optional<Rect> ink;
        const UIScreen* screen = nullptr;
        bool isRibbon = false;  // a plate that is a window's ribbon
    };
    std::vector<Readable> readables;

    for (const Ref<Label>& label : World::FindComponents<Label>()) {
        if (!label->IsVisible() || Trim(label->Text()).empty())
            continue;
        const std::optional<Rect> rect = ScreenRect(*label);
        // What lies wholly beyond the window is put away, as the power-ups' row slides out of it.
        if (!rect || rect->width <= 0 || !Overlaps(*rect, window))
            continue;
        const std::string where = label->GetObject().Path() + " \"" + label->Text() + "\"";
        const TextLayout& layout = label->Layout();
        // In the window's pixels, and in the units of the layout, which a window narrower than 9:16 shrinks as a whole.
        const float pixels = layout.FontSize() * rect->height / std::max(label->LocalRect().height, 1.0f);
        const float units = pixels / WidgetRoot::PixelsPerUnit();
        if (units < kLeastShare * label->FontSize() - 0.01f || pixels < kLeastPixels - 0.01f)
            faults.push_back(Format("{0} is drawn at {1:f1} pixels to the em, {2:f1} units from {3}", where, pixels,
                                    units, label->FontSize()));
        if (!layout.ShowsAll())
            faults.push_back(where + " loses some of its text");
        // A ribbon is one line high: a title wrapped in it is squeezed into two small ones.
        if (const Ref<Transform> above = label->GetTransform().Parent(); above && layout.LineCount() > 1)
            if (const Ref<Sprite> ribbon = above->GetComponent<Sprite>(); ribbon && ribbon->SpriteName() == "Ribbon")
                faults.push_back(Format("{0} is wrapped onto {1} lines in its ribbon", where, layout.LineCount()));
        bool inList = false;
        std::vector<Rect> lists;
        const std::vector<Rect> windows = ClipWindows(*label, inList, &lists);
        // A card scrolls with what it carries, so a list's texts keep clear of their cards' edges wherever they lie.
        if (const std::optional<std::string> edge = PressedToItsCard(*label, *rect, PrintedRect(*label, *rect)))
            faults.push_back(where + *edge);
        // A list's items may be scrolled out of its window; those wholly in it are read.
        if (inList) {
            if (PanelDepth(*label) >= shadeDepth && !IsArriving(*label))
                readables.push_back({label, PrintedRect(*label, *rect), where, false, false, label->Text(), false,
                                     label->GetComponentInParents<ScrollCore>().Get(),
                                     std::ranges::all_of(lists, [&](const Rect& list) { return Inside(*rect, list); }),
                                     InkRect(*label, *rect), label->GetComponentInParents<UIScreen>().Get()});
            continue;
        }
        if (!Inside(*rect, window))
            faults.push_back(Format("{0} is cut by the window at {1}", where, Describe(*rect)));
        for (const Rect& clip : windows)
            if (!Inside(*rect, clip))
                faults.push_back(Format("{0} is cut by its panel at {1}", where, Describe(*rect)));
        if (PanelDepth(*label) < shadeDepth || IsArriving(*label))
            continue;
        readables.push_back({label, PrintedRect(*label, *rect), where, false, false, label->Text(), false, nullptr,
                             true, InkRect(*label, *rect), label->GetComponentInParents<UIScreen>().Get()});

        const Ref<Transform> parent = label->GetTransform().Parent();
        const Ref<Sprite> plate = parent ? parent->GetComponent<Sprite>() : Ref<Sprite>();
        if (!plate || !plate->IsVisible() || plate->GetComponent<Button>())
            continue;
        const std::optional<Rect> plateRect = ScreenRect(*plate);
        // A window's frame holds texts too, but is no plate.
        if (!plateRect || plateRect->height > 3 * rect->height + 40 * WidgetRoot::PixelsPerUnit())
            continue;
        const std::string plateWhere = plate->GetObject().Path();
        if (std::ranges::any_of(readables, [&](const Readable& each) { return each.element == plate; }))
            continue;
        if (!Inside(*plateRect, window))
            faults.push_back(Format("{0} is cut by the window at {1}", plateWhere, Describe(*plateRect)));
        for (const Rect& clip : windows)
            if (!Inside(*plateRect, clip))
                faults.push_back(Format("{0} is cut by its panel at {1}", plateWhere, Describe(*plateRect)));
        readables.push_back({plate, *plateRect, plateWhere, true});
        readables.back().isRibbon = plate->SpriteName() == "Ribbon";
    }

    // A bar that a player reads, though it holds no text of its own, with the pictures it shows, which may stand out of
    // it: the chest at the end of the score's bar. What lies wholly on it is what it carries.
    for (const Ref<Sprite>& bar : World::FindComponents<Sprite>()) {
        if (!bar->IsVisible() || bar->GetComponent<Button>() || !kBars.contains(bar->SpriteName()) ||
            std::ranges::any_of(readables, [&](const Readable& each) { return each.element == bar; }))
            continue;
        bool inList = false;
        ClipWindows(*bar, inList);
        std::optional<Rect> rect = ScreenRect(*bar);
        if (inList || !rect || PanelDepth(*bar) < shadeDepth || IsArriving(*bar) ||
            rect->width * rect->height > 0.5f * Screen::Width() * Screen::Height())
            continue;
        for (const Ref<Sprite>& picture : bar->GetComponentsInChildren<Sprite>())
            if (picture->IsVisible() && picture->SpriteName().starts_with("Icon_"))
                if (const std::optional<Rect> at = ScreenRect(*picture))
                    rect = UnionOf(*rect, *at);
        readables.push_back({bar, *rect, bar->GetObject().Path(), true, false, {}, true});
    }

    struct Pressable {
        Ref<Button> button;
        Rect rect;
    };
    std::vector<Readable> covers = readables;
    std::vector<Pressable> pressables;
    for (const Ref<Button>& button : World::FindComponents<Button>()) {
        const Ref<Widget> widget = button->GetComponent<Widget>();
        if (!button->IsInteractable() || !widget || !widget->IsVisible())
            continue;
        bool inList = false;
        std::vector<Rect> lists;
        ClipWindows(*widget, inList, &lists);
        const std::optional<Rect> rect = ScreenRect(*widget);
        // One that fills the window catches the touches that miss the rest, which lie over it.
        const bool isBackdrop = rect && rect->width * rect->height > 0.8f * Screen::Width() * Screen::Height();
        if (!rect || isBackdrop)
            continue;
        // One of a list that is scrolled out of its sight is reached once it comes in.
        const bool inSight = std::ranges::all_of(lists, [&](const Rect& list) { return Inside(*rect, list); });
        // Under the shade of a pop-up a button is out of reach, as it is meant to be; on top it must be pressed.
        if (inSight && !IsReached(*button, *rect)) {
            if (PanelDepth(*widget) >= shadeDepth && !IsArriving(*widget))
                faults.push_back(Format("{0} at {1} is out of reach: a press lands on {2}", button->GetObject().Path(),
                                        Describe(*rect), HitIn(*rect)));
            continue;
        }
        if (!inList)
            pressables.push_back({button, *rect});
        if (PanelDepth(*widget) >= shadeDepth && !IsArriving(*widget))
            covers.push_back({widget,
                              *rect,
                              button->GetObject().Path(),
                              false,
                              true,
                              {},
                              false,
                              widget->GetComponentInParents<ScrollCore>().Get(),
                              inSight});
    }
    for (const Pressable& pressable : pressables) {
        if (const std::optional<std::string> edge = OutOfItsFrame(*pressable.button, pressable.rect))
            faults.push_back(pressable.button->GetObject().Path() + *edge);
        if (const std::optional<std::string> close = CrowdsItsTitle(pressable.rect))
            faults.push_back(pressable.button->GetObject().Path() + *close);
        if (const std::optional<std::string> edge = AgainstItsCard(*pressable.button, pressable.rect))
            faults.push_back(pressable.button->GetObject().Path() + *edge);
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

    // A button, a text or a plate over a text or a plate of another.
    for (size_t a = 0; a < readables.size(); ++a)
        for (size_t b = 0; b < covers.size(); ++b) {
            if (b < readables.size() && b <= a)
                continue;
            const Transform& read = readables[a].element->GetTransform();
            const Transform& over = covers[b].element->GetTransform();
            if (read.IsChildOf(over) || over.IsChildOf(read) ||
                (readables[a].isRibbon && covers[b].isButton && IsOnTheEndOfItsRibbon(covers[b], readables[a])))
                continue;
            if ((!readables[a].inSight || !covers[b].inSight) && readables[a].list != covers[b].list)
                continue;
            // One text drawn twice in one place is one text: a shadow copy, or a letter drawn over itself as it is
            // collected.
            if (!readables[a].text.empty() && readables[a].text == covers[b].text &&
                IsOnePlace(readables[a].rect, covers[b].rect))
                continue;
            if ((readables[a].isBar && Inside(covers[b].rect, readables[a].rect)) ||
                (covers[b].isBar && Inside(readables[a].rect, covers[b].rect)))
                continue;
            const bool labelsOfOneScreen = readables[a].ink && covers[b].ink && readables[a].screen == covers[b].screen;
            const Rect& drawn =
                (covers[b].isButton || labelsOfOneScreen) && readables[a].ink ? *readables[a].ink : readables[a].rect;
            const Rect& other = labelsOfOneScreen ? *covers[b].ink : covers[b].rect;
            if (Overlaps(drawn, other))
                faults.push_back(Format("{0} and {1} cover each other at {2}", readables[a].where, covers[b].where,
                                        Describe(IntersectionOf(drawn, other))));
        }
    ListWindowFaults(readables, shadeDepth, faults);
    ShowThroughFaults(shadeDepth, window, faults);
    GroupFaults(faults);
    PurseFaults(window, faults);
    return faults;
}

// The screens that show one of several layouts by what they are given, or that a player meets only with their data,
// each way that they are shown. The others are shown as they are. One that is given its data must show.
struct Showing {
    std::string what;
    std::function<void()> show;
    bool isGiven = true;
};

// A save of the player's, as the cloud's conflict screen sums it up: saved `daysAgo` before today.
Shared<CloudDocument> Save(int daysAgo, TessNetClient::WireMap content)
{
    auto save = std::make_shared<CloudDocument>();
    save->Name = "GameData";
    save->Timestamp = TessNetTime::ConvertToEpoch(TessNetTime::UtcNow() - TimeSpan(daysAgo, 0, 0, 0), true);
    save->Content = std::make_shared<TessNetClient::WireMap>(std::move(content));
    return save;
}

// The packs of gems that a revive's sale may offer in place of those of the shop, by their items' numbers.
constexpr std::pair<int64_t, int64_t> kReviveSales[] = {{3006, 10001}, {3007, 10002}, {3008, 10003}};

// A sale of the starter pack, and one of a pack of gems at the revive, running from an hour ago for a day, as the
// server's configuration sends them.
void RunSales(std::pair<int64_t, int64_t> revive = kReviveSales[0])
{
    const auto milliseconds = [](double hours) {
        const DateTime local = DateTime::Now() + TimeSpan::FromHours(hours);
        return (local.Ticks() - DateTime::Epoch().Ticks()) / TimeSpan::kTicksPerMillisecond;
    };
    const auto pair = [](int64_t original, int64_t discounted) {
        return Json::Object({{"OriginalItem", original}, {"DiscountedItem", discounted}});
    };
    Json sales = Json::Array(), promotions = Json::Array();
    for (const auto& [name, type, list, pack] :
         {std::tuple{"Starter", "ItemSaleData", "HardDiscountItems", pair(4001, 4002)},
          {"Revive", "ReviveSaleData", "ReviveDiscountItems", pair(revive.first, revive.second)}}) {
        sales.Append(Json::Object(
            {{"SaleIdentifier", name}, {"Type", type}, {"Data", Json::Object({{list, Json::Array({pack})}})}}));
        promotions.Append(Json::Object(
            {{"Name", name},
             {"StartDateLocal", milliseconds(-1)},
             {"EndDateLocal", milliseconds(24)},
             {"MidwayNotificationDateLocal", int64_t(0)},
             {"NotifTextStart", Json()},
             {"NotifTextMidway", ""},
             {"NotifTextEnd", ""},
             {"ABTests", Json::Array({Json::Object(
                             {{"GroupName", "Everyone"}, {"Weight", int64_t(1)}, {"SaleIdentifier", name}})})}}));
    }
    Json config = *GRR2GlobalConfig::Instance()->Dictionary();
    config.Set("DiscountMgr",
               Json::Object({{"SaleDataList", std::move(sales)}, {"Promotions", std::move(promotions)}}));
    GRR2GlobalConfig::Instance()->SetDictionary(std::move(config));
    DiscountManager::Instance()->SetSalesDataFromServer();
}

// The sales over, as a configuration that lists none says.
void EndSales()
{
    Json config = *GRR2GlobalConfig::Instance()->Dictionary();
    config.Set("DiscountMgr", Json::Object({{"SaleDataList", Json::Array()}, {"Promotions", Json::Array()}}));
    GRR2GlobalConfig::Instance()->SetDictionary(std::move(config));
    DiscountManager::Instance()->SetSalesDataFromServer();
}

// The catalogue with the double coins on sale, as a server that promotes them sends it.
void SellDoubleCoins()
{
    StoreManager& store = *StoreManager::Instance();
    if (store.GetStoreFront("Discounts"))
        return;
    auto sale = std::make_shared<StoreFront>();
    sale->StoreFrontId = 12;
    sale->Name = "Discounts";
    auto coins = std::make_shared<StoreItem>();
    coins->ItemId = 12001;
    coins->Name = "DoubleCoins_Discount";
    coins->ItemEnabled = true;
    sale->Items.push_back(coins);
    std::vector<StoreFrontPtr> fronts = store.StoreFrontList();
    fronts.push_back(sale);
    store.Init(std::move(fronts));
}

std::vector<Showing> WaysToShow(const UIScreen& screen)
{
    // The score page shows the friends' scores, or the way to sign in, or why it has neither.
    if (&screen == ScoreEndFlow::Instance().Get()) {
        std::vector<Showing> ways;
        for (const std::string_view group : {"FriendsStrip", "FriendsLogin", "FriendsError"})
            ways.push_back(
                {std::string(group), [group] {
                     ScoreEndFlow::Instance()->ShowMenu();
                     const Ref<Transform> friends = ScoreEndFlow::Instance()->GetTransform().FindDescendant("Friends");
                     for (Transform& each : friends->Children())
                         each.GetObject().SetActive(each.Name() == group);
                     // The doubling of the coins is offered where an advert may pay for it.
                     ScoreEndFlow::Instance()->GetTransform().FindDescendant("Double")->GetObject().SetActive(true);
                 }});
        return ways;
    }
    if (&screen == Message::Instance().Get())
        return {{"a simple message",
                 [] { Message::Instance()->DisplaySimpleMessage(Localise("Error"), Localise("Disclaimer_Message")); }},
                {"a question",
                 [] { Message::Instance()->DisplayYesNoMessage(Localise("AreYouSure"), Localise("Error_NoCoins")); }}};
    // The cloud's conflict comes with the two saves, of one day or of two, and the player's choice.
    if (&screen == CloudConflictScreen::Instance().Get()) {
        const auto conflict = [](int daysApart) {
            CloudConflictScreen::Instance()->HideMenu();
            CloudConflictScreen::Instance()->Initialise(
                Save(0, {{"TutorialComplete", true}, {"Currency_Coins", 25}}),
                Save(daysApart, {{"TutorialComplete", true},
                                 {"Currency_Coins", 70000},
                                 {"Currency_Gems", 1200},
                                 {"BestScore", 987654},
                                 {"MissionLevel", 14},
                                 {"OwnedItems", std::string(R"({"Items":[6003,6004,6005]})")}}),
                [](const Shared<CloudDocument>&) {});
            CloudConflictScreen::Instance()->ShowMenu();
        };
        return {{"saves of one day", [conflict] { conflict(0); }}, {"saves of two days", [conflict] { conflict(3); }}};
    }
    // The wardrobe tells of the tokens of the outfit that it shows; a craft tells of the token that it made.
    if (const auto* lesson = dynamic_cast<const TokenTutorial*>(&screen))
        return {{"the knight's tokens", [lesson] {
                     auto& popup = const_cast<TokenTutorial&>(*lesson);
                     popup.InitialiseWithTokenType(TokenMgr::Instance()->GetTokenType("grummcharacter_knight_outfit"));
                     popup.ShowMenu();
                 }}};
    if (&screen == CraftedTokenPopup::Instance().Get())
        return {{"the knight's token", [] {
                     CraftedTokenPopup::Instance()->ShowTokenCrafted(
                         TokenMgr::Instance()->GetTokenType("grummcharacter_knight_outfit"));
                 }}};
    if (&screen == DoubleCoinsPromoPopup::Instance().Get())
        return {{"on sale", [] {
                     SellDoubleCoins();
                     DoubleCoinsPromoPopup::Instance()->ShowMenu();
                 }}};
    // The news of a recipe comes with the recipe that the player can now make.
    if (&screen == NewRecipeAvailable::Instance().Get())
        return {
            {"the first recipe", [] {
                 NewRecipeAvailable& news = *NewRecipeAvailable::Instance();
                 news.MessageSetup(
                     {.messageData = GrummCraftingManager::Instance()->Recipes()->Item(0).As<GrummCraftingRecipe>()});
                 news.ShowMenu();
             }}};
    // An outfit's offer comes with the outfit, priced in coins or in gems.
    if (const auto* offer = dynamic_cast<const CanAffordPopup*>(&screen)) {
        std::vector<Showing> ways;
        for (const std::string_view outfit :
             {"grummcharacter_potionmaster_outfit", "grummlinacharacter_eldainty_outfit"})
            ways.push_back({std::string(outfit), [offer, outfit] {
                                auto& popup = const_cast<CanAffordPopup&>(*offer);
                                popup.HideMenu();
                                popup.MessageSetup({.messageData = StoreManager::Instance()->GetStoreItem(outfit)});
                                popup.ShowMenu();
                            }});
        return ways;
    }
    // A sale's pop-up comes while its sale runs: the revive's with each pack of gems that it may offer.
    if (const auto* sale = dynamic_cast<const DiscountPopup*>(&screen)) {
        auto& popup = const_cast<DiscountPopup&>(*sale);
        if (screen.Name() != "ReviveDiscountPopup")
            return {{"a sale", [&popup] {
                         RunSales();
                         popup.ShowMenu();
                     }}};
        std::vector<Showing> ways;
        for (const auto& pack : kReviveSales)
            ways.push_back({Format("a sale of item {0}", pack.second), [&popup, pack] {
                                popup.HideMenu();
                                RunSales(pack);
                                popup.ShowMenu();
                            }});
        return ways;
    }
    // An offer's pop-up comes over the menu, which shows the sales' tiles while they run.
    if (const auto* promo = dynamic_cast<const PromoPopup*>(&screen)) {
        auto& popup = const_cast<PromoPopup&>(*promo);
        return {{"", [&popup] { popup.ShowMenu(); }, false}, {"while a sale runs", [&popup] {
                                                                  popup.HideMenu();
                                                                  RunSales();
                                                                  popup.ShowMenu();
                                                              }}};
    }
    // While a sale runs, the shop lists it on a tab of its own, on which the menu opens it.
    if (&screen == ShopMain::Instance().Get())
        return {{"", [] { ShopMain::Instance()->ShowMenu(); }, false},
                {"a sale", [] {
                     RunSales();
                     ShopMain::Instance()->ShowMenuWithOptions(
                         ShopMain::OpenOptions{.openTab = ETabs::Sales, .isPopup = false});
                 }}};
    // The page that buys a jump to a world comes with the world and its price.
    if (&screen == ThemeLoadingScreen::Instance().Get())
        return {{"a world for sale", [] {
                     ThemeLoadingScreen::Instance()->Initialise(
                         EndlessThemeDescriptor::CreateTheme(1, 0, false),
                         ThemeSelectScreen::GetStoreItem("Themes", "ChangeThemeGeneric"), {});
                     ThemeLoadingScreen::Instance()->ShowMenu();
                 }}};
    // A treasure's page comes with the prize that it holds.
    if (&screen == MysteryBoxRewardsPage::Instance().Get())
        return {{"a treasure of coins", [] {
                     MysteryBoxRewardsPage& page = *MysteryBoxRewardsPage::Instance();
                     page.AddPendingMysteryBoxPrize(MysteryBoxManager::Instance()->SpecificPrize(
                         "MysteryBox_Coin", 200, EMysteryBoxType::Tier1, EMysteryBoxStyle::Default));
                     page.ShowMenu();
                 }}};
    // The revive's gem pop-up says how to earn gems in place of a pack that cannot be paid.
    if (const auto* gems = dynamic_cast<const SaveMeGemsPopup*>(&screen); gems && gems->Name() == "SaveMeGemsPopup")
        return {{"", [&screen] { const_cast<UIScreen&>(screen).ShowMenu(); }},
                {"a pack out of reach", [&screen] {
                     auto& popup = static_cast<SaveMeGemsPopup&>(const_cast<UIScreen&>(screen));
                     popup.HideMenu();
                     User::Instance()->SetSettingCloud("Currency_Coins", 0);
                     User::Instance()->SetSettingCloud("Currency_Gems", 0);
                     popup.ShowMenu(1, nullptr, {}, nullptr);
                 }}};
    // Its sale's twin comes at the revive while a revive's sale runs, with each pack that the sale may offer.
    if (const auto* gems = dynamic_cast<const SaveMeGemsPopup*>(&screen)) {
        auto& popup = const_cast<SaveMeGemsPopup&>(*gems);
        std::vector<Showing> ways;
        for (const auto& pack : kReviveSales)
            ways.push_back({Format("a sale of item {0}", pack.second), [&popup, pack] {
                                popup.HideMenu();
                                RunSales(pack);
                                popup.ShowMenu(1, nullptr, {},
                                               DiscountManager::Instance()->GetFirstActiveSale<ReviveSale>());
                            }});
        return ways;
    }
    return {{"", [&screen] { const_cast<UIScreen&>(screen).ShowMenu(); }, false}};
}

// Every screen and pop-up of the interface, laid out in each window, in one language.
class LayoutTest : public GameTest, public testing::WithParamInterface<std::string_view> {
protected:
    void Check(std::string_view what, std::set<std::string>& seen)
    {
        for (const std::string& fault : LayoutFaults())
            if (seen.insert(fault).second)
                ADD_FAILURE() << GetParam() << " " << Screen::Width() << "x" << Screen::Height() << " " << what << ": "
                              << fault;
    }

    // The game of a player past the tutorial, in the language under test, settled on its menu.
    void BootInTheLanguage()
    {
        Prefs::Set(keys::kGameLanguage, std::string(GetParam()));
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
        RunSeconds(2);
    }

    // While a run is on, the interface atlas's page of the rest is off the graphics device, and its first sight
    // would pause the run.
    void CheckEveryWindow(std::string_view what, std::set<std::string>& seen)
    {
        if (m_IsInRun)
            for (const Ref<Sprite>& sprite : World::FindComponents<Sprite>()) {
                const AtlasSprite* found = sprite->IsVisible() && sprite->GetAtlas()
                                               ? sprite->GetAtlas()->Find(sprite->SpriteName())
                                               : nullptr;
                if (found && sprite->GetAtlas()->PageOf(*found) == InterfaceAtlasPages::kRestPage &&
                    seen.insert("rest " + sprite->SpriteName()).second)
                    ADD_FAILURE() << what << " draws " << sprite->SpriteName()
                                  << ", which lies on the atlas's page of the rest and not on the run's";
            }
        for (const Display& display : kWindows) {
            host.display = display;
            RunFrames(2);
            Check(what, seen);
        }
    }

    // A craft under way, due in ten minutes, as the workshop saves it.
    static void StartCraft()
    {
        GrummCraftingManager& manager = *GrummCraftingManager::Instance();
        for (const auto& recipe : *manager.Recipes())
            if (recipe->CraftingTimeSeconds > 0) {
                const int64_t due = TessNetTime::ConvertToEpoch(TessNetTime::UtcNow(), true) + 600'000;
                User::Instance()->SetSettingCloud(
                    GrummCraftingManager::PENDING_KEY,
                    Format(R"([{{"RecipeName":"{0}","Ingredients":null,"CompletesTimeStamp":{1}}}])",
                           recipe->Identifier, due));
                manager.ReloadPendingCraftables();
                return;
            }
    }

    bool m_IsInRun = false;
};

// The screens that a run shows, from its start to the death cutscene: they draw from the interface atlas's pages of
// the menu and of the run alone. The pages after it, the results among them, may draw from all, since the rest goes up
// while the hero falls.
const std::set<std::string, std::less<>> kRunsScreens{
    "HUD",          "PauseMenu",       "DeathCutsceneScreen", "BoostStartOverlay",
    "SaveMeScreen", "SaveMeGemsPopup", "SaveMeGemsSalePopup", "ReviveDiscountPopup"};

TEST_P(LayoutTest, EveryScreenFitsEveryWindow)
{
    BootInTheLanguage();

    std::set<std::string> seen;
    CheckEveryWindow("MainMenu", seen);
    for (const Ref<UIScreen>& screen : World::FindComponents<UIScreen>(Inactive::Include)) {
        if (screen.Get() == MainMenuScreen::Instance().Get())
            continue;
        for (const Showing& way : WaysToShow(*screen)) {
            const std::string name = screen->DebugName() + (way.what.empty() ? "" : ", " + std::string(way.what));
            m_IsInRun = kRunsScreens.contains(screen->Name());
            try {
                way.show();
                RunSeconds(0.6f);
                CheckEveryWindow(name, seen);
            } catch (const std::exception& error) {
                ADD_FAILURE() << name << " cannot be shown: " << error.what();
            }
            if (way.isGiven && !screen->IsScreenActive())
                ADD_FAILURE() << name << " does not show";
        }
        // Some fade out before they leave the stack. A sale that a way ran ends with it, or its pop-ups would come
        // over the next screens.
        screen->HideMenu();
        EndSales();
        RunSeconds(0.5f);
        UIScreen::ClearStack();
        MainMenuScreen::Instance()->ShowMenu();
        RunSeconds(0.3f);
        for (const std::string& error : TakeErrors())
            ADD_FAILURE() << screen->DebugName() << " logs: " << error;
    }
}

// A button that lies wholly under another is out of every press's reach: here the menu's shop button, under a larger
// copy of itself laid over it.
TEST_P(LayoutTest, AButtonWhollyUnderAnotherIsAFault)
{
    BootInTheLanguage();
    host.display = kWindows[0];
    RunFrames(2);
    const Ref<MainMenuScreen> menu = MainMenuScreen::Instance();
    const Ref<Transform> shop = menu->GetTransform().FindDescendant("ShopButton");
    ASSERT_TRUE(shop);
    const Ref<SceneObject> cover = Instantiate(Ref<SceneObject>(&shop->GetObject()), menu->GetTransform().Child(0));
    cover->SetName("Cover");
    cover->GetTransform().SetPosition(shop->Position());
    cover->GetTransform().SetLocalScale(Vec3(2));
    RunFrames(2);
    EXPECT_THAT(LayoutFaults(), testing::Contains(testing::AllOf(testing::StartsWith(shop->GetObject().Path() + " at"),
                                                                 testing::HasSubstr("out of reach"),
                                                                 testing::HasSubstr(cover->Path()))));
}

// A pop-up's see-through pill on its window's parchment hides the page under it, here the menu's timers of the sales
// under the season's clock; with the window taken away, they show through it.
TEST_P(LayoutTest, APillShowsThePageThroughOnlyOffItsWindowsParchment)
{
    BootInTheLanguage();
    host.display = kWindows[1];
    RunSales();
    const Ref<SeasonalPackPromoPopup> offer = World::FindComponent<SeasonalPackPromoPopup>();
    ASSERT_TRUE(offer);
    offer->ShowMenu();
    RunSeconds(0.6f);
    const Ref<Transform> window = offer->GetTransform().FindDescendant("Window");
    ASSERT_TRUE(window && World::Find("ReviveDiscountTile")->IsActiveInHierarchy());
    const auto showsThrough = testing::AllOf(testing::HasSubstr("ReviveDiscountTile/Time/Label"),
                                             testing::HasSubstr("shows through"), testing::EndsWith("Offer/Clock"));
    EXPECT_THAT(LayoutFaults(), testing::Not(testing::Contains(showsThrough)));
    window->GetObject().SetActive(false);
    RunFrames(2);
    EXPECT_THAT(LayoutFaults(), testing::Contains(showsThrough));
    offer->HideMenu();
    EndSales();
}

// A sale's pop-up names its item beside the picture of what it gives, and the picture hides none of the name, for
// each item on sale, in every window.
TEST_P(LayoutTest, ASalesNameStandsClearOfThePictureOfItsReward)
{
    BootInTheLanguage();
    for (const auto& pack : kReviveSales) {
        RunSales(pack);
        for (const Ref<DiscountPopup>& popup : World::FindComponents<DiscountPopup>(Inactive::Include)) {
            popup->ShowMenu();
            RunSeconds(0.6f);
            const Transform& offer = *popup->GetTransform().Find("Offer");
            const Label& name = *offer.Find("ItemName")->GetComponent<Label>();
            const Sprite& reward = *offer.Find("Reward")->GetComponent<Sprite>();
            ASSERT_TRUE(reward.IsVisible()) << popup->Name();
            for (const Display& display : kWindows) {
                host.display = display;
                RunFrames(2);
                const Rect ink = InkRect(name, ScreenRect(name).value()), picture = ScreenRect(reward).value();
                EXPECT_FALSE(Overlaps(ink, picture))
                    << popup->Name() << " at " << display.width << "x" << display.height << ": \"" << name.Text()
                    << "\" at " << Describe(ink) << " under " << reward.SpriteName() << " at " << Describe(picture);
            }
            popup->HideMenu();
            RunSeconds(0.5f);
        }
    }
    EndSales();
}

// What the walk above cannot show by opening a screen: the menu with a craft under way and a free video, the
// workshop's shop, and a run with its HUD, its hints, a toast and the pause menu.
TEST_P(LayoutTest, WhatARunAndTheMenuShowMeanwhileFits)
{
    BootInTheLanguage();
    std::set<std::string> seen;

    // The counters write their numbers as the language does.
    Profile().SetSettingCloud("Currency_Coins", 2500);
    Profile().SetSettingCloud("Currency_Gems", 1200);
    RunFrames(2);
    const std::map<std::string_view, std::string_view> grouped = {
        {"en", "2,500"}, {"de", "2.500"}, {"ru", "2 500"}, {"ja", "2,500"}};
    EXPECT_EQ(World::Find("TopRightBar/Coins/Label Coins")->GetComponent<Label>()->Text(), grouped.at(GetParam()));

    // The free video comes when an advert is ready, and the buttons beside it stay where they were.
    const Ref<MainMenuScreen> menu = MainMenuScreen::Instance();
    const Ref<Transform> right = menu->GetTransform().FindDescendant("RightButtons");
    ASSERT_TRUE(right);
    const Ref<SceneObject> video = &right->Find("WatchVideoButton")->GetObject();
    host.display = kWindows[0];
    RunFrames(2);
    const auto places = [&] {
        std::vector<Vec3> at;
        for (const std::string_view name : {"HuntButton", "WorldsButton", "CraftingButton"})
            at.push_back(right->Find(name)->Position());
        return at;
    };
    StartCraft();
    const Ref<SceneObject> timer = &right->Find("CraftingButton/Timer")->GetObject();
    timer->SetActive(false);
    timer->SetActive(true);
    RunFrames(2);
    const std::vector<Vec3> before = places();
    video->SetActive(true);
    right->GetComponent<Grid>()->RepositionLater();
    RunFrames(3);
    EXPECT_EQ(places(), before) << "the free video moves the buttons beside it";
    EXPECT_TRUE(right->Find("CraftingButton/Timer/Pill")->GetObject().IsActiveInHierarchy());
    CheckEveryWindow("MainMenu, crafting and a free video", seen);
    video->SetActive(false);

    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Store);
    RunSeconds(1);
    CheckEveryWindow("the workshop's shop", seen);
    CraftingPage::Instance()->HideMenu();
    RunSeconds(0.5f);

    host.display = kWindows[0];
    RunSeconds(0.5f);
    Strike(Key::Enter);
    Await(State::Endless);
    m_IsInRun = true;
    // The world stands still while the run's screens are laid out, or a hero with no hand on him would meet an
    // obstacle; what the screens show moves in unscaled time.
    Time::SetScale(0);
    // The toasts that a run begins with come before the hints of the tutorial, not over them.
    ToastManager::Instance()->ClearAllToasts();
    RunUntil([] { return !ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy(); }, 10);
    CheckEveryWindow("the HUD", seen);
    for (const std::string_view hint :
         {"Tutorial_Left", "Tutorial_Right", "Tutorial_Jump", "Tutorial_Duck", "Tutorial_Slam", "Tutorial_End"}) {
        UI::Instance()->TutorialDisplay(hint);
        RunSeconds(0.4f);
        CheckEveryWindow(Format("the hint {0}", hint), seen);
        UI::Instance()->TutorialHide(hint);
    }

    // A progress toast writes its numbers as the language does.
    ToastManager::Instance()->QueueToast(
        ToastMessageData::CreateMessage(Localise("Missions"), {}, {}, nullptr, {}, 2500, 1200));
    RunUntil([] { return ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy(); }, 5);
    EXPECT_EQ(World::Find("Toaster/Slide/Progress/Count")->GetComponent<Label>()->Text(),
              Format("{0}/{1}", LocaliseNumber(1200), grouped.at(GetParam())));
    // The missions' first toasts come as the tutorial's last hint shows, and lie clear of it.
    UI::Instance()->TutorialDisplay("Tutorial_End");
    RunSeconds(0.4f);
    CheckEveryWindow("the tutorial's last hint under a toast", seen);
    UI::Instance()->TutorialHide("Tutorial_End");
    RunUntil([] { return !ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy(); }, 10);

    // A mission's progress, as a run shows it.
    const auto& groups = MissionManager::Instance()->GetActiveMissions();
    ASSERT_FALSE(groups.empty());
    groups.front().TopMission()->PushToast();
    RunUntil([] { return ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy(); }, 5);
    RunSeconds(0.5f);
    CheckEveryWindow("the HUD under a toast", seen);
    Strike(Key::Escape);
    RunSeconds(0.6f);
    CheckEveryWindow("the pause menu under a toast", seen);

    // The pages that end the run, with the hero standing on them, each once it has come in.
    Strike(Key::Escape);
    RunSeconds(4);
    Await(State::Endless);

    // A toast under way when the hero crashes lies wholly under the revive offer, or wholly clear of it: never half
    // hidden under its ribbon.
    groups.front().TopMission()->PushToast();
    RunUntil([] { return ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy(); }, 5);
    SaveMeScreen::Instance()->ShowMenu();
    RunSeconds(0.4f);
    ASSERT_TRUE(ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy());
    const Transform& offer = *SaveMeScreen::Instance()->GetTransform().FindDescendant("Offer");
    const Ref<Sprite> slide = World::Find("Toaster/Slide")->GetComponent<Sprite>();
    for (const Display& display : kWindows) {
        host.display = display;
        RunFrames(2);
        const Rect toast = ScreenRect(*slide).value();
        const Ref<Widget> frame = offer.GetComponent<Widget>();
        const Rect whole =
            UnionOf(ScreenRect(*frame).value(), ScreenRect(*offer.Find("Heading")->GetComponent<Widget>()).value());
        EXPECT_TRUE(!Overlaps(toast, whole) ||
                    (Inside(toast, ScreenRect(*frame).value()) && IsDrawnOver(*frame, *slide)))
            << "the toast peeks out from under the revive offer at " << display.width << "x" << display.height << ": "
            << Describe(toast) << " and " << Describe(whole);
    }
    host.display = kWindows[0];
    SaveMeScreen::Instance()->HideMenu();
    RunFrames(2);

    // A mission done in the run, which the missions' page credits.
    const MissionPtr done = groups.front().TopMission();
    done->SkipMission();
    MissionManager::Instance()->IncrementMissionScore(done->m_ObjectiveType);
    ASSERT_FALSE(MissionManager::Instance()->GetCompletedLastRun().empty());

    Time::SetScale(1);
    GrummController::Instance()->RunEnd();
    GrummController::Instance()->EndGame();
    UI::Instance()->SetupEndGameFlow();
    const std::pair<std::string_view, Ref<UIScreen>> pages[] = {{"the death cutscene", DeathCutsceneScreen::Instance()},
                                                                {"the missions' page", GoalsEndScreen::Instance()},
                                                                {"the score page", ScoreEndFlow::Instance()}};
    for (const auto& [what, page] : pages) {
        RunUntil([&] { return UIScreen::TopScreen().Get() == page.Get(); }, 15);
        ASSERT_EQ(UIScreen::TopScreen().Get(), page.Get()) << what << " does not come";
        m_IsInRun = page.Get() == DeathCutsceneScreen::Instance().Get();
        RunSeconds(m_IsInRun ? 0.3f : 3);
        CheckEveryWindow(what, seen);
        // The missions' page is moved on to the score, as a tap on it does.
        if (page.Get() == GoalsEndScreen::Instance().Get())
            for (int tap = 0; tap < 5 && UIScreen::TopScreen().Get() == page.Get(); ++tap) {
                GoalsEndScreen::Instance()->Next();
                RunSeconds(1);
            }
    }
}

// What a run's toast must keep clear of: the counters, the score and the pause button at the top of the HUD, the bars
// of the power-ups under way below them, and the boss's ring of hearts in their place, each drawn piece on the screen.
// The friend that is chased comes only online, further down.
std::vector<std::pair<std::string, Rect>> HudCounters()
{
    std::vector<std::pair<std::string, Rect>> counters;
    const Ref<SceneObject> hud = World::Find("UI Root/HUD");
    if (!hud)
        return counters;
    std::vector<Transform*> groups;
    for (const std::string_view corner : {"Left", "Centre", "Right"})
        for (Transform& group : hud->GetTransform().Find("HUDInternal")->Find(corner)->Children())
            if (group.Name() != "FriendChaseAnchor")
                groups.push_back(&group);
    groups.push_back(hud->GetTransform().Find("Boss/Corner").Get());
    for (const Transform* group : groups)
        for (const Ref<Graphic>& piece : group->GetComponentsInChildren<Graphic>())
            if (piece->IsVisible())
                if (const std::optional<Rect> rect = ScreenRect(*piece))
                    counters.emplace_back(piece->GetObject().Path(), *rect);
    return counters;
}

// A mission's toast, from the moment it comes to the moment it has gone, never lies over nor against a counter of the
// HUD, nor the bar of a power-up under way, nor the boss's hearts: not as it slides in or out, and not where it rests,
// in any window.
TEST_P(LayoutTest, TheRunsToastKeepsClearOfTheHudsCounters)
{
    BootInTheLanguage();
    Strike(Key::Enter);
    Await(State::Endless);
    const Ref<HUDEndlessPage> page = HUDEndlessPage::Instance();
    const Ref<SceneObject> hud = World::Find("UI Root/HUD/HUDInternal");
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return hud->GetTransform().Find("Left")->GetObject().IsActiveInHierarchy(); }, 8))
        << "the HUD's counters do not come";
    Time::SetScale(0);
    ToastManager::Instance()->ClearAllToasts();
    RunUntil([] { return !ToastManager::Instance()->GetActiveToast().m_Root->IsActiveInHierarchy(); }, 10);
    const auto& groups = MissionManager::Instance()->GetActiveMissions();
    ASSERT_FALSE(groups.empty());
    // Two power-ups under way, whose bars stand in a column on the left; the world stands still, so they last.
    for (const std::string_view pickup : {"Pickup_Magnet", "Pickup_DoubleJump"})
        PickupManager::Instance()->OnPickup({}, pickup, false);
    RunSeconds(0.5f);

    std::set<std::string> seen;
    const auto watchAToast = [&](const Display& display, std::span<const std::string_view> shown) {
        host.display = display;
        RunFrames(2);
        const std::vector<std::pair<std::string, Rect>> counters = HudCounters();
        for (const std::string_view counter : shown)
            EXPECT_TRUE(std::ranges::any_of(counters, [&](const auto& each) { return Contains(each.first, counter); }))
                << counter << " is not shown";
        groups.front().TopMission()->PushToast();
        const ToastManager::ToastInstance& toast = ToastManager::Instance()->GetActiveToast();
        ASSERT_TRUE(RunUntil([&] { return toast.m_Root->IsActiveInHierarchy(); }, 5));
        const Ref<Sprite> card = toast.m_Tween->GetComponent<Sprite>();
        ASSERT_TRUE(card);
        const float margin = kCardMargin * WidgetRoot::PixelsPerUnit();
        for (int frame = 0; frame < 600 && toast.m_Root->IsActiveInHierarchy(); ++frame) {
            if (const std::optional<Rect> at = ScreenRect(*card)) {
                const Rect around(at->Min() - Vec2(margin), at->Size() + Vec2(2 * margin));
                for (const auto& [where, rect] : counters)
                    if (Overlaps(around, rect) &&
                        seen.insert(Format("{0}x{1} {2}", display.width, display.height, where)).second)
                        ADD_FAILURE() << GetParam() << " " << display.width << "x" << display.height
                                      << ": the toast at " << Describe(*at) << " meets " << where << " at "
                                      << Describe(rect);
            }
            RunFrames(1);
        }
        EXPECT_FALSE(toast.m_Root->IsActiveInHierarchy()) << "the toast does not go";
    };
    constexpr std::string_view kRun[] = {"Left/Coins", "Left/HuntCounter", "Centre/Multiplier", "Left/Bars/"};
    for (const Display& display : kWindows)
        watchAToast(display, kRun);

    // In a battle with the boss, her hearts take the bars' place, over the bar of her life.
    page->PickupUI(false);
    page->BossUI(true);
    page->BossUISegments(6);
    constexpr std::string_view kBattle[] = {"Left/Coins", "Centre/Multiplier", "Segments/6/Heart", "Life/Back"};
    const Transform& corner = *World::Find("UI Root/HUD")->GetTransform().Find("Boss/Corner");
    for (const Display& display : kWindows) {
        watchAToast(display, kBattle);
        for (const Ref<Sprite>& heart : corner.Find("Segments")->GetObject().GetComponentsInChildren<Sprite>())
            for (const std::string_view part : {"Life/Back", "Life/Name"}) {
                const Rect at = ScreenRect(*heart).value(),
                           life = ScreenRect(*corner.Find(part)->GetComponent<Widget>()).value();
                EXPECT_FALSE(Overlaps(at, life))
                    << display.width << "x" << display.height << ": " << heart->GetObject().Path() << " at "
                    << Describe(at) << " meets " << part << " at " << Describe(life);
            }
    }
}

// The first start's notice, before it is accepted, and with its note that no browser opened a page.
TEST_P(LayoutTest, TheFirstStartsNoticeFits)
{
    Prefs::Set(keys::kPrivacyDone, 0);
    Prefs::Set(keys::kGameLanguage, std::string(GetParam()));
    Launch();
    Boot();
    RunSeconds(2);
    std::set<std::string> seen;
    CheckEveryWindow("the first start's notice", seen);
    host.shell.hasBrowser = false;
    World::Find("PrivacyNotice")->GetComponent<PrivacyMessage>()->TermsCallback();
    RunFrames(2);
    ASSERT_TRUE(World::Find("PrivacyNotice/Window/Unopened")->IsActiveInHierarchy());
    CheckEveryWindow("the first start's notice, a page unopened", seen);
}

// The names of the settings' rows read as one list: none is shrunk to fit where the others are not, by more than the
// one unit that no eye tells apart.
TEST_P(LayoutTest, TheSettingsRowsNamesAreDrawnAtOneSize)
{
    BootInTheLanguage();
    host.display = kWindows[0];
    SettingsScreen::Instance()->ShowMenu();
    RunSeconds(0.6f);
    std::map<std::string, float> sizes, buttons;
    for (const Transform& row : SettingsScreen::Instance()->GetTransform().FindDescendant("Rows")->Children()) {
        const Ref<Transform> name = row.Find("Name");
        if (row.GetObject().IsActiveInHierarchy() && name)
            sizes[name->GetComponent<Label>()->Text()] = name->GetComponent<Label>()->Layout().FontSize();
        // The buttons' words read as one column too: "Choose" no smaller than "Replay".
        const Ref<Transform> button = row.Find("Button/Label");
        if (row.GetObject().IsActiveInHierarchy() && button && button->GetObject().IsActiveInHierarchy())
            buttons[button->GetComponent<Label>()->Text()] = button->GetComponent<Label>()->Layout().FontSize();
    }
    ASSERT_GE(sizes.size(), 4u);
    const float largest = std::ranges::max(sizes | std::views::values);
    for (const auto& [text, size] : sizes)
        EXPECT_GE(size, largest - 1) << text;
    ASSERT_GE(buttons.size(), 2u);
    for (const auto& [text, size] : buttons)
        EXPECT_EQ(size, std::ranges::min(buttons | std::views::values)) << text;

    // Offline the rows of the services are not listed, and leave no gap under the ribbon: the first row follows it.
    const Transform& window = *SettingsScreen::Instance()->GetTransform().FindDescendant("Window");
    const Rect ribbon = ScreenRect(*window.Find("Heading")->GetComponent<Sprite>()).value();
    const Rect first = ScreenRect(*window.Find("Rows")->Child(0).GetComponent<Sprite>()).value();
    EXPECT_LT(ribbon.y - first.YMax(), 0.25f * first.height) << Describe(ribbon) << " over " << Describe(first);
    // Nor at the list's end: the window fits the rows it lists, and Back follows the last, still inside the window.
    const Transform& rows = *window.Find("Rows");
    const Rect last = ScreenRect(*rows.Child(rows.ChildCount() - 1).GetComponent<Sprite>()).value();
    const Rect back = ScreenRect(*window.Find("Close")->GetComponent<Widget>()).value();
    const Rect frame = ScreenRect(*window.GetComponent<Sprite>()).value();
    EXPECT_LT(last.y - back.YMax(), last.height) << Describe(last) << " over " << Describe(back);
    EXPECT_GT(back.y, frame.y) << Describe(back) << " in " << Describe(frame);
    SettingsScreen::Instance()->HideMenu();
    RunSeconds(0.5f);
}

// A game service at hand, as it is against a server.
class ServiceAtHand : public LocalGameService {
public:
    InstallState Availability() const override { return InstallState::SUCCESS; }
};

// With a game service, the settings list its row, whose name is the longest in some languages, before the player signs
// in to it and after.
TEST_P(LayoutTest, TheSettingsFitWithAGameService)
{
    BootInTheLanguage();
    QWAchievementManager& achievements = *QWAchievementManager::Instance();
    achievements.SetService(std::make_unique<ServiceAtHand>());
    std::set<std::string> seen;
    for (const bool signedIn : {false, true}) {
        if (signedIn) {
            ASSERT_TRUE(achievements.SignIn());
        }
        RunFrames(2);
        SettingsScreen::Instance()->ShowMenu();
        RunSeconds(0.6f);
        bool listed = false;
        for (const Transform& row : SettingsScreen::Instance()->GetTransform().FindDescendant("Rows")->Children())
            listed |= row.GetObject().IsActiveInHierarchy() &&
                      row.Find("Name")->GetComponent<Label>()->Text() == Localise("Settings_GameService");
        ASSERT_TRUE(listed);
        // A row's name and the state of its switch stand half an em of the state apart, or they read as one phrase.
        for (const Display& display : kWindows) {
            host.display = display;
            RunFrames(2);
            for (const Transform& row : SettingsScreen::Instance()->GetTransform().FindDescendant("Rows")->Children()) {
                const Ref<Transform> caption = row.Find("Toggle/Caption");
                if (!row.GetObject().IsActiveInHierarchy() || !caption || !caption->GetObject().IsActiveInHierarchy())
                    continue;
                const Label& name = *row.Find("Name")->GetComponent<Label>();
                const Label& state = *caption->GetComponent<Label>();
                const Rect nameInk = InkRect(name, ScreenRect(name).value());
                const Rect stateInk = InkRect(state, ScreenRect(state).value());
                const float apart = stateInk.x - nameInk.XMax();
                const float least = 0.5f * state.Layout().FontSize() * WidgetRoot::PixelsPerUnit();
                EXPECT_GE(apart, least) << display.width << "x" << display.height << ": \"" << name.Text() << "\" ends "
                                        << apart << " pixels before \"" << state.Text() << "\"";
            }
        }
        CheckEveryWindow(signedIn ? "the settings, signed in to the game service" : "the settings with a game service",
                         seen);
        SettingsScreen::Instance()->HideMenu();
        RunSeconds(0.5f);
    }
    achievements.SignOut();
    achievements.SetService(std::make_unique<LocalGameService>());
}

// The captions under the menu's buttons, and those of the shop's tabs, read as one row each: none is shrunk to fit
// where its neighbours are not, by more than the one unit that no eye tells apart, in the narrowest windows too.
TEST_P(LayoutTest, TheMenusCaptionsAndTheShopsTabsAreDrawnAtOneSize)
{
    BootInTheLanguage();
    const auto captionSizes = [](const Transform& root) {
        std::map<std::string, float> sizes;
        for (const Ref<Label>& label : root.GetObject().GetComponentsInChildren<Label>())
            if (label->GetTransform().Name() == "Caption" && label->IsVisible() && !Trim(label->Text()).empty())
                sizes[label->Text()] = label->Layout().FontSize();
        return sizes;
    };
    const auto expectOneSize = [](const std::map<std::string, float>& sizes, std::string_view what) {
        ASSERT_GE(sizes.size(), 4u) << what;
        const float largest = std::ranges::max(sizes | std::views::values);
        for (const auto& [text, size] : sizes)
            EXPECT_GE(size, largest - 1) << what << " at " << Screen::Width() << ": \"" << text << "\"";
    };
    for (const Display& display : {kWindows[4], kWindows[2], kWindows[0]}) {
        host.display = display;
        RunFrames(2);
        expectOneSize(captionSizes(MainMenuScreen::Instance()->GetTransform()), "the menu");
        ShopMain::Instance()->ShowMenu();
        RunSeconds(0.6f);
        expectOneSize(captionSizes(*ShopMain::Instance()->GetTransform().FindDescendant("Tabs")), "the shop's tabs");
        ShopMain::Instance()->HideMenu();
        RunSeconds(0.5f);
    }
}

// The rows of a list read as one: the names of the shop's items on every tab, and of the worlds, are drawn at one size
// each, and the wardrobe's tabs too, in the narrowest windows as well.
TEST_P(LayoutTest, TheRowsOfEachListAreDrawnAtOneSize)
{
    BootInTheLanguage();
    const auto expectOneSize = [](const Transform& list, std::string_view path, std::string_view what) {
        std::map<std::string, float> sizes;
        for (const Transform& row : list.Children())
            for (const Ref<Label>& label : row.GetObject().GetComponentsInChildren<Label>())
                if (label->GetTransform().Name() == path && label->IsVisible())
                    sizes[label->Text()] = label->Layout().FontSize();
        ASSERT_GE(sizes.size(), 2u) << what;
        const float least = std::ranges::min(sizes | std::views::values);
        for (const auto& [text, size] : sizes)
            EXPECT_EQ(size, least) << what << " at " << Screen::Width() << ": \"" << text << "\"";
    };
    const Ref<ShopMain> shop = ShopMain::Instance();
    for (const Display& display : {kWindows[2], kWindows[0]}) {
        host.display = display;
        RunFrames(2);
        shop->ShowMenu();
        RunSeconds(0.6f);
        const Transform& tiles = *shop->GetTransform().FindDescendant("Tiles");
        for (const auto& [tab, open] : std::initializer_list<std::pair<std::string_view, void (ShopMain::*)()>>{
                 {"boosts", &ShopMain::OpenBoostsCallback},
                 {"coins", &ShopMain::OpenCurrencyCoinsCallback},
                 {"gems", &ShopMain::OpenCurrencyGemsCallback}}) {
            ((*shop).*open)();
            RunSeconds(0.6f);
            expectOneSize(tiles, "Name", Format("the shop's {0}", tab));
        }
        shop->HideMenu();
        RunSeconds(0.5f);

        const Ref<ThemeSelectScreen> worlds = ThemeSelectScreen::Instance();
        worlds->ShowMenu();
        RunSeconds(0.6f);
        expectOneSize(*worlds->GetTransform().FindDescendant("Tiles"), "Title", "the worlds");
        worlds->HideMenu();
        RunSeconds(0.5f);
        UIScreen::ClearStack();
        MainMenuScreen::Instance()->ShowMenu();
        RunSeconds(0.3f);
    }
}

// A row of tiles on a plank shows them as far as the plank reaches, or to the window's sides: a tile cut off in
// mid-plank reads as broken. The workshop's shelf, in every window.
TEST_P(LayoutTest, TheWorkshopsShelfShowsItsTilesAlongItsPlank)
{
    BootInTheLanguage();
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(1);
    const Ref<Transform> shelf = CraftingPage::Instance()->GetTransform().FindDescendant("Shelf");
    ASSERT_TRUE(shelf);
    for (const Display& display : kWindows) {
        host.display = display;
        RunFrames(2);
        const Rect plank = ScreenRect(*shelf->Find("Plank")->GetComponent<Sprite>()).value();
        const Rect strip = ScreenRect(*shelf->Find("Strip")->GetComponent<Panel>()).value();
        const float from = std::max(plank.x, 0.0f), to = std::min(plank.XMax(), float(Screen::Width()));
        EXPECT_TRUE(strip.x <= from + kSlack && strip.XMax() >= to - kSlack)
            << display.width << "x" << display.height << ": the tiles show within " << Describe(strip)
            << ", the plank runs from " << from << " to " << to;
    }
    // It opens on its first mineral, whole in the middle, with the second beside it.
    const auto& minerals = GrummCraftingManager::Instance()->AllIngredients();
    ASSERT_GE(minerals.size(), 2u);
    const auto centreOf = [&](const auto& mineral) {
        const Ref<Transform> tile = shelf->FindDescendant("Tile_" + mineral->Identifier);
        return ScreenRect(*tile->GetComponent<Sprite>()).value().Center().x;
    };
    EXPECT_NEAR(centreOf(minerals[0]), Screen::Width() / 2.0f, kSlack);
    EXPECT_GT(centreOf(minerals[1]), centreOf(minerals[0]));
    CraftingPage::Instance()->HideMenu();
    RunSeconds(0.5f);
}

// Where an element lies on the screen, in the units of the layout, from the window's top and from its foot.
std::pair<float, float> FromTopAndFoot(const Element& element)
{
    const Rect at = ScreenRect(element).value();
    return {(Screen::Height() - at.YMax()) / WidgetRoot::PixelsPerUnit(), at.y / WidgetRoot::PixelsPerUnit()};
}

// The workshop's frame fills the window as the menu does, however tall: its title as near the window's top, and its
// tabs and the shelf over them as near its foot, as in a window of 9:16, on each of its pages; centred as a whole, it
// leaves bare track under the tabs of a tall window.
TEST_P(LayoutTest, TheWorkshopsFrameReachesFromTheWindowsTopToItsFoot)
{
    Prefs::Set(keys::kGameLanguage, std::string(GetParam()));
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Profile().Set(keys::kCraftingTutorialComplete, true);
    Boot();
    RunSeconds(2);
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(1);
    const Transform& frame = *CraftingPage::Instance()->GetTransform().FindDescendant("Frame");
    const struct {
        const char* name;
        const Widget* element;
        bool toTop;
    } parts[] = {{"title", frame.Find("Title")->GetComponent<Sprite>().Get(), true},
                 {"counters", frame.FindDescendant("Coins")->GetComponent<Sprite>().Get(), true},
                 {"tabs", frame.FindDescendant("RecipeTab")->GetComponent<Sprite>().Get(), false},
                 {"shelf", frame.FindDescendant("Shelf")->Find("Plank")->GetComponent<Sprite>().Get(), false}};
    host.display = kWindows[0];
    RunFrames(2);
    std::map<std::string, float> usual;
    for (const auto& part : parts) {
        ASSERT_TRUE(part.element->IsVisible()) << "the " << part.name;
        const auto [top, foot] = FromTopAndFoot(*part.element);
        usual[part.name] = part.toTop ? top : foot;
    }
    for (const Display& display : kWindows) {
        host.display = display;
        RunFrames(2);
        for (const auto& part : parts) {
            const auto [top, foot] = FromTopAndFoot(*part.element);
            EXPECT_NEAR(part.toTop ? top : foot, usual[part.name], 1)
                << display.width << "x" << display.height << ": the " << part.name << ", from the "
                << (part.toTop ? "top" : "foot") << " of the window";
        }
    }
    CraftingPage::Instance()->HideMenu();
    RunSeconds(0.5f);
}

// The wardrobe's shelf runs under its wheel and its tabs from side to side of the window and down to its foot, in
// every window: in a tall one the sky showed under it as a bare band.
TEST_P(LayoutTest, TheWardrobesShelfReachesTheWindowsFoot)
{
    BootInTheLanguage();
    Character::Instance()->ShowMenu();
    RunSeconds(1.5f);
    const Ref<Transform> shelf = Character::Instance()->GetTransform().FindDescendant("Shelf");
    ASSERT_TRUE(shelf && shelf->GetObject().IsActiveInHierarchy());
    const Ref<Transform> tab = Character::Instance()->GetTransform().FindDescendant("OutfitTab");
    for (const Display& display : kWindows) {
        host.display = display;
        RunFrames(2);
        const Rect at = ScreenRect(*shelf->GetComponent<Sprite>()).value();
        EXPECT_TRUE(at.x <= kSlack && at.y <= kSlack && at.XMax() >= Screen::Width() - kSlack)
            << display.width << "x" << display.height << ": the shelf lies at " << Describe(at);
        EXPECT_TRUE(Inside(ScreenRect(*tab->GetComponent<Sprite>()).value(), at))
            << display.width << "x" << display.height << ": the tabs stand off the shelf";
    }
    Character::Instance()->HideMenu();
    RunSeconds(0.5f);
}

// Whether a widget is drawn after another, and so over it where they meet.
bool IsDrawnOver(const Widget& over, const Widget& under)
{
    const Ref<Panel> overPanel = over.GetComponentInParents<Panel>(), underPanel = under.GetComponentInParents<Panel>();
    if (overPanel != underPanel)
        return PanelDepth(over) > PanelDepth(under) ||
               (PanelDepth(over) == PanelDepth(under) && underPanel && overPanel &&
                overPanel->GetTransform().IsChildOf(underPanel->GetTransform()));
    return over.Depth() > under.Depth() ||
           (over.Depth() == under.Depth() && PrecedesInHierarchy(under.GetTransform(), over.GetTransform()));
}

// The workshop's counters stand in its top corner on every page, one for each currency that its shop's prices are in,
// each with the player's amount, and clear of the frames of its recipes and of its shop, whose top border they would
// otherwise hide, in every window.
TEST_P(LayoutTest, TheWorkshopsCountersShowWhatItsShopCostsClearOfItsFrames)
{
    BootInTheLanguage();
    Profile().SetSettingCloud("Currency_Coins", 2500);
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Store);
    RunSeconds(1);
    const Transform& page = CraftingPage::Instance()->GetTransform();
    const Ref<Transform> corner = page.FindDescendant("TopRight");
    const Ref<Transform> store = page.FindDescendant("Store");
    ASSERT_TRUE(corner && store && store->GetObject().IsActiveInHierarchy());

    std::map<std::string, const Transform*> counters;  // by the icon of their currency
    for (const Transform& counter : corner->Children())
        if (const Ref<Transform> icon = counter.Find("Icon"); icon && counter.GetObject().IsActiveInHierarchy())
            counters[icon->GetComponent<Sprite>()->SpriteName()] = &counter;
    std::set<std::string> prices;
    for (const Ref<Sprite>& currency : store->GetObject().GetComponentsInChildren<Sprite>())
        if (currency->IsVisible() && currency->GetTransform().Name() == "Currency")
            prices.insert(currency->SpriteName());
    ASSERT_FALSE(prices.empty());
    for (const std::string& currency : prices)
        EXPECT_TRUE(counters.contains(currency))
            << "the shop's prices are in " << currency << ", which no counter shows";
    ASSERT_TRUE(counters.contains("Icon_Graphic_Coin"));
    EXPECT_EQ(counters.at("Icon_Graphic_Coin")->Find("Number")->GetComponent<Label>()->Text(), LocaliseNumber(2500));

    for (const auto& [name, shown] :
         {std::pair{"Store", CraftingPage::Page::Store}, {"Recipes", CraftingPage::Page::Recipes}}) {
        CraftingPage::Instance()->ShowPage(shown);
        RunSeconds(1);
        const Sprite& frame = *page.FindDescendant(name)->Find("Window")->GetComponent<Sprite>();
        ASSERT_TRUE(frame.IsVisible()) << name;
        for (const Display& display : kWindows) {
            host.display = display;
            RunFrames(2);
            for (const auto& [currency, counter] : counters)
                for (const Ref<Sprite>& part : counter->GetObject().GetComponentsInChildren<Sprite>()) {
                    const Rect at = ScreenRect(*part).value(), border = ScreenRect(frame).value();
                    EXPECT_FALSE(Overlaps(at, border))
                        << display.width << "x" << display.height << ": " << part->GetObject().Path() << " at "
                        << Describe(at) << " lies on the frame of the " << name << " at " << Describe(border);
                }
        }
    }
    CraftingPage::Instance()->HideMenu();
    RunSeconds(0.5f);
}

// The workshop's recipes, each crafted once so that its card tells how long it takes, and the bench with each of its
// lines that say where a craft went, past the bench's tour.
TEST_P(LayoutTest, TheWorkshopsRecipesAndTheBenchsLinesFit)
{
    Prefs::Set(keys::kGameLanguage, std::string(GetParam()));
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Profile().Set(keys::kCraftingTutorialComplete, true);
    Profile().SetSettingCloud("Currency_Coins", 2500);
    Boot();
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    for (const auto& recipe : *manager.Recipes())
        manager.PrefsAdaptor()->SetBool(Quillwort::Crafting::CraftingManager::GetPreviouslyCraftedPrefsKey(*recipe),
                                        true);
    RunSeconds(2);
    std::set<std::string> seen;
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Recipes);
    RunSeconds(1);
    const Ref<Transform> book = CraftingPage::Instance()->GetTransform().FindDescendant("Recipes");
    std::set<std::string> times;
    for (const Ref<GrummRecipeTile>& tile : book->GetObject().GetComponentsInChildren<GrummRecipeTile>())
        if (const Ref<Transform> time = tile->GetTransform().Find("Time"); time && tile->IsActiveAndEnabled())
            times.insert(time->GetComponent<Label>()->Text());
    EXPECT_GE(times.size(), 4u) << "the recipes' cards tell their times";
    EXPECT_FALSE(times.contains("???"));
    CheckEveryWindow("the workshop's recipes", seen);

    CraftingPage::Instance()->ShowPage(CraftingPage::Page::Crafting);
    RunSeconds(1);
    const Ref<Transform> bench = CraftingPage::Instance()->GetTransform().FindDescendant("Bench");
    for (const auto& [prompt, text] : {std::pair{"Prompt", Localise("Crafting_Collected_Inventory")},
                                       {"AlternatePrompt", Localise("Crafting_Collected_NextStart")}}) {
        bench->Find(prompt)->GetComponent<FancyLabel>()->Show(text, 0);
        RunSeconds(0.5f);
        CheckEveryWindow(Format("the workshop's bench, saying \"{0}\"", text), seen);
        bench->Find(prompt)->GetComponent<FancyLabel>()->HideImmediate();
    }
    CraftingPage::Instance()->HideMenu();
    RunSeconds(0.5f);
}

// The notice of a recipe found at the bench names it above the recipe's card, whole, for every recipe: a name that
// takes two lines runs under the card.
TEST_P(LayoutTest, ANewRecipesNoticeNamesItClearOfItsCard)
{
    BootInTheLanguage();
    std::set<std::string> seen;
    NewRecipeCraftedPopup& popup = *NewRecipeCraftedPopup::Instance();
    for (const auto& recipe : *GrummCraftingManager::Instance()->Recipes()) {
        popup.ShowForRecipe(recipe.As<GrummCraftingRecipe>(), {}, {});
        RunSeconds(0.6f);
        CheckEveryWindow(Format("the notice of the new recipe {0}", recipe->Identifier), seen);
        popup.Cancel();
        RunSeconds(0.5f);
    }
}

// The name of a mineral that a pack gave, large in the middle of the window, keeps clear of its sides, in every
// language and window: run from side to side it reads as spilling out of the window.
TEST_P(LayoutTest, AMineralThatAPackGaveIsNamedClearOfTheWindowsSides)
{
    BootInTheLanguage();
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    MineralRevealPopup& reveal = *MineralRevealPopup::Instance();
    const Label& title = *reveal.GetTransform().FindDescendant("MineralReveal")->Find("Title")->GetComponent<Label>();
    constexpr float kSides = 16;  // in the units of the layout
    for (const auto& mineral : manager.AllIngredients()) {
        reveal.Initialise({{mineral, 2}}, "Icon_Mystery", "");
        reveal.ShowMenu();
        RunSeconds(1);
        ASSERT_EQ(title.Text(), GrummCraftingManager::GetCraftableNameLocalised(*mineral));
        for (const Display& display : kWindows) {
            host.display = display;
            RunFrames(2);
            const Rect ink = InkRect(title, ScreenRect(title).value());
            const float room = std::min(ink.x, Screen::Width() - ink.XMax()) / WidgetRoot::PixelsPerUnit();
            EXPECT_GE(room, kSides) << display.width << "x" << display.height << ": \"" << title.Text() << "\" leaves "
                                    << room << " at the window's side";
        }
        reveal.HideMenu();
        RunSeconds(0.5f);
    }
}

// Where the meshes below a transform are drawn by a camera, in pixels, y up: around their corners. Its shadow on the
// ground and the trails behind it are not the model.
std::optional<Rect> ModelRect(const Transform& root, const Camera& camera)
{
    std::optional<Rect> drawn;
    for (const Ref<MeshRenderer>& renderer : root.GetObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || !renderer->SharedMesh())
            continue;
        for (const Vec3& corner : renderer->SharedMesh()->Data().positions) {
            const Rect at(Vec2(camera.WorldToScreenPoint(renderer->GetTransform().TransformPoint(corner))), Vec2(0));
            drawn = drawn ? UnionOf(*drawn, at) : at;
        }
    }
    return drawn;
}

// On the page that announces her, Morwen stands between the heading and the word, in every window, as she comes in
// and once she stands.
TEST_P(LayoutTest, MorwenStandsBetweenTheHeadingAndTheWord)
{
    BootInTheLanguage();
    const Ref<BossUnlockEndScreen> page = BossUnlockEndScreen::Instance();
    const Ref<Transform> morwen = Morwen::Instance()->m_Morwen;
    for (const Display& display : kWindowsOfTheDioramas) {
        host.display = display;
        page->ShowMenu();
        RunSeconds(0.6f);
        const Ref<Transform> panel = page->GetTransform().FindDescendant("BossUnlockEndFlowInner");
        const Rect heading = ScreenRect(*panel->Find("Heading")->GetComponent<Sprite>()).value();
        const Rect word = ScreenRect(*panel->Find("Word")->GetComponent<Sprite>()).value();
        for (int look = 0; look < 8; ++look) {
            const Rect drawn = ModelRect(*morwen, *CutsceneManager::Instance()->CutsceneCamera()).value();
            const std::string where = Format("{0}x{1} after {2:f1} s: she is at {3}", display.width, display.height,
                                             0.6f + 0.4f * float(look), Describe(drawn));
            EXPECT_FALSE(Overlaps(drawn, heading)) << where << ", the heading at " << Describe(heading);
            EXPECT_FALSE(Overlaps(drawn, word)) << where << ", the word at " << Describe(word);
            RunSeconds(0.4f);
        }
        page->HideMenu();
        RunSeconds(0.5f);
    }
}

// On the score page the hero stands between the board and the friends' strip, clear of the strip, the note that takes
// its place and the way to sign in, of the board and of the chest's bar, in every window.
TEST_P(LayoutTest, TheHeroStandsClearOfTheScorePagesTexts)
{
    BootInTheLanguage();
    const Ref<ScoreEndFlow> page = ScoreEndFlow::Instance();
    const Transform& inner = *page->GetTransform().FindDescendant("ScoreEndFlowInner");
    const Ref<Transform> friends = inner.Find("Friends");
    ASSERT_TRUE(friends);
    const Ref<Transform> hero = GrummController::Instance()->m_GrummTransform;
    for (const Display& display : kWindows) {
        host.display = display;
        page->ShowMenu();
        RunSeconds(1.5f);
        for (const std::string_view group : {"FriendsStrip", "FriendsLogin", "FriendsError"}) {
            for (Transform& each : friends->Children())
                each.GetObject().SetActive(each.Name() == group);
            RunFrames(2);
            const Rect drawn = ModelRect(*hero, *CutsceneManager::Instance()->CutsceneCamera()).value();
            std::vector<std::pair<std::string, Rect>> clear;
            if (group == "FriendsStrip")
                clear.emplace_back(group, ScreenRect(*friends->Find(group)->GetComponent<Panel>()).value());
            else
                clear.emplace_back(group, ScreenRect(*friends->Find(group)->GetComponent<Sprite>()).value());
            inner.FindDescendant("Double")->GetObject().SetActive(true);
            for (const std::string_view name : {"Board", "Progress", "Double"})
                if (const Ref<Transform> part = inner.FindDescendant(name);
                    part && part->GetObject().IsActiveInHierarchy() && part->GetComponent<Widget>())
                    clear.emplace_back(name, ScreenRect(*part->GetComponent<Widget>()).value());
            ASSERT_GE(clear.size(), 4u);
            for (const auto& [name, rect] : clear)
                EXPECT_FALSE(Overlaps(drawn, rect))
                    << display.width << "x" << display.height << ": the hero at " << Describe(drawn) << " covers "
                    << name << " at " << Describe(rect);
        }
        page->HideMenu();
        RunSeconds(0.5f);
        UIScreen::ClearStack();
    }
}

// Where a model drawn by a camera stands over a widget of a page, in a window: a line for each that it meets.
void ExpectClear(const Rect& drawn, std::string_view model,
                 const std::vector<std::pair<std::string, Ref<Widget>>>& parts, std::string_view when)
{
    for (const auto& [name, part] : parts) {
        if (!part || !part->IsVisible())
            continue;
        const Rect rect = ScreenRect(*part).value();
        EXPECT_FALSE(Overlaps(drawn, rect))
            << Screen::Width() << "x" << Screen::Height() << " " << when << ": " << model << " at " << Describe(drawn)
            << " covers " << name << " at " << Describe(rect);
    }
}

// The crash's diorama, the hero sitting on his ground, is drawn over the interface: it keeps clear of the hint's
// plank below it in every window, as the camera comes in and once it rests.
TEST_P(LayoutTest, TheCrashsDioramaStandsClearOfItsHint)
{
    BootInTheLanguage();
    Strike(Key::Enter);
    Await(State::Endless);
    GrummController::Instance()->RunEnd();
    GrummController::Instance()->EndGame();
    UI::Instance()->SetupEndGameFlow();
    const Ref<DeathCutsceneScreen> page = DeathCutsceneScreen::Instance();
    ASSERT_TRUE(RunUntil([&] { return UIScreen::TopScreen().Get() == page.Get(); }, 15));
    const Ref<Transform> plank = page->GetTransform().FindDescendant("Plank");
    const Ref<SceneObject> cutscene = World::Find("Cutscenes/Death01");
    ASSERT_TRUE(plank && cutscene);
    const std::vector<std::pair<std::string, Ref<Widget>>> parts = {
        {"the hint's plank", plank->GetComponent<Widget>()}};
    int looks = 0;
    for (; UIScreen::TopScreen().Get() == page.Get() && looks < 400; ++looks) {
        const Display& display = kWindows[looks % std::size(kWindows)];
        host.display = display;
        RunFrames(1);
        const std::pair<std::string_view, Ref<Transform>> models[] = {
            {"the hero", GrummController::Instance()->m_GrummTransform},
            {"his ground", cutscene->GetTransform().Find("Ground")}};
        for (const auto& [name, model] : models) {
            // The cutscene's props are put away as it ends.
            if (const std::optional<Rect> drawn = ModelRect(*model, *CutsceneManager::Instance()->CutsceneCamera()))
                ExpectClear(*drawn, name, parts, Format("after {0} frames", looks));
        }
    }
    EXPECT_GE(looks, 2 * int(std::size(kWindows)));
}

// The prize that grows out of a treasure stands between the heading and the word that says what it is, clear of the
// button that doubles it, in every window.
TEST_P(LayoutTest, ATreasuresPrizeStandsClearOfItsButtons)
{
    BootInTheLanguage();
    const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
    for (const std::string_view prize :
         {"MysteryBox_Coin", "MysteryBox_Gem", "MysteryBox_StartBoost", "MysteryBox_BoostScore"}) {
        page->AddPendingMysteryBoxPrize(MysteryBoxManager::Instance()->SpecificPrize(
            std::string(prize), 200, EMysteryBoxType::Tier1, EMysteryBoxStyle::Default));
        page->ShowMenu();
        RunFrames(2);
        page->MysteryBoxCollect();
        RunSeconds(1.5f);
        const Transform& box = *page->GetTransform().FindDescendant("MysteryBox");
        // The doubling is offered where an advert may pay for it; it must have room wherever it shows.
        box.Find("Double")->GetObject().SetActive(true);
        std::vector<std::pair<std::string, Ref<Widget>>> parts;
        for (const std::string_view name : {"Heading", "Double", "Reward", "Continue"})
            parts.emplace_back(name, box.Find(name)->GetComponent<Widget>());
        const Transform& stage = GrummController::Instance()->m_CutsceneMysteryBox->GetTransform();
        for (const Display& display : kWindowsOfTheDioramas) {
            host.display = display;
            RunFrames(2);
            // The rays behind it fill the window, and are no part of it.
            std::optional<Rect> drawn;
            for (const Transform& each : stage.Children())
                if (each.Name() != "StarburstMysteryBox")
                    if (const std::optional<Rect> at = ModelRect(each, *CutsceneManager::Instance()->CutsceneCamera()))
                        drawn = drawn ? UnionOf(*drawn, *at) : *at;
            ASSERT_TRUE(drawn) << prize;
            ExpectClear(*drawn, prize, parts, "the prize");
        }
        page->MysteryBoxTapToContinue();
        RunSeconds(1);
        UIScreen::ClearStack();
        MainMenuScreen::Instance()->ShowMenu();
        RunSeconds(0.5f);
    }
}

// The workshop's bench stands in front of the menu's world, and the menu's board of the best score does not show
// through behind it, in any window.
TEST_P(LayoutTest, TheWorkshopsBenchHidesNoBoardOfTheMenu)
{
    BootInTheLanguage();
    const Ref<SceneObject> board = World::Find("BestScore");
    ASSERT_TRUE(board);
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
    RunSeconds(1.5f);
    const Ref<SceneObject> bench = World::Find("Cutscenes/CameraPivot/CutsceneCamera/Bench");
    ASSERT_TRUE(bench);
    for (const Display& display : kWindows) {
        host.display = display;
        RunFrames(2);
        const Rect drawn = ModelRect(bench->GetTransform(), *CutsceneManager::Instance()->CutsceneCamera()).value();
        std::optional<Rect> behind;
        for (const Ref<Text3D>& text : board->GetComponentsInChildren<Text3D>())
            for (const Vec3& corner : text->WorldBounds().Corners()) {
                const Rect at(Vec2(Camera::Main()->WorldToScreenPoint(corner)), Vec2(0));
                behind = behind ? UnionOf(*behind, at) : at;
            }
        ASSERT_TRUE(behind);
        EXPECT_FALSE(board->IsActiveInHierarchy() && Overlaps(drawn, *behind))
            << display.width << "x" << display.height << ": the bench at " << Describe(drawn)
            << " stands before the board at " << Describe(*behind);
    }
    CraftingPage::Instance()->HideMenu();
    RunSeconds(0.5f);
    EXPECT_TRUE(board->IsActiveInHierarchy()) << "the menu shows its board again";
}

// A row of friends' scores shorter than the strip that shows them stands in the strip's middle, in every window.
TEST_P(LayoutTest, AShortRowOfFriendsStandsInTheMiddleOfItsStrip)
{
    BootInTheLanguage();
    const Ref<ScoreEndFlow> page = ScoreEndFlow::Instance();
    page->ShowMenu();
    RunSeconds(1.5f);
    const Transform& friends = *page->GetTransform().FindDescendant("Friends");
    for (Transform& each : friends.Children())
        each.GetObject().SetActive(each.Name() == "FriendsStrip");
    const Transform& strip = *friends.Find("FriendsStrip");
    for (const int count : {1, 2}) {
        LeaderboardHelper::Entries entries;
        for (int i = 0; i < count; ++i) {
            entries.push_back(std::make_shared<LeaderboardHelper::LeaderboardEntry>());
            entries.back()->User = std::make_shared<TessNetClient::UserAccount::Common::BasicSocialUserInformation>();
            entries.back()->User->DisplayName = Format("miner{0}", i);
            entries.back()->Score = 500 - i;
            entries.back()->IsMe = i == 0;
        }
        page->OnFriendsLeaderboard(entries);
        RunFrames(4);
        for (const Display& display : kWindows) {
            host.display = display;
            RunFrames(2);
            std::optional<Rect> row;
            for (const Ref<Sprite>& piece : strip.GetObject().GetComponentsInChildren<Sprite>())
                if (const std::optional<Rect> at = piece->IsVisible() ? ScreenRect(*piece) : std::nullopt)
                    row = row ? UnionOf(*row, *at) : *at;
            ASSERT_TRUE(row) << count;
            const Rect window = ScreenRect(*strip.GetComponent<Panel>()).value();
            EXPECT_NEAR(row->Center().x, window.Center().x, kSlack)
                << display.width << "x" << display.height << ": " << count << " tiles at " << Describe(*row)
                << " in the strip at " << Describe(window);
        }
    }
    page->HideMenu();
    RunSeconds(0.5f);
}

// How tall an em of a text in the scene is drawn by a camera, in pixels.
float EmOnScreen(const Text3D& text, const Camera& camera)
{
    const float em = float(text.FontSize()) * text.CharacterSize() / 10;
    const Vec3 foot = camera.WorldToScreenPoint(text.GetTransform().TransformPoint(Vec3(0)));
    const Vec3 head = camera.WorldToScreenPoint(text.GetTransform().TransformPoint(Vec3(0, em, 0)));
    return glm::length(Vec2(head - foot));
}
constexpr float kLeastWordEm = 14;

// The notice of the day's word, on the doors behind the hero, shows whole on the menu in every window, large enough to
// read, and clear of every button and text that the menu draws over the world.
TEST_P(LayoutTest, TheMenusNoticeOfTheWordShowsWholeClearOfItsButtons)
{
    BootInTheLanguage();
    const Ref<StartLineTextController> notice = World::FindComponent<StartLineTextController>();
    ASSERT_TRUE(notice);
    const Ref<Camera> camera = Camera::Main();
    for (const Display& display : kWindows) {
        host.display = display;
        RunFrames(2);
        const Rect drawn = ModelRect(notice->GetTransform(), *camera).value();
        const Rect window(Vec2(0), Vec2(Screen::Width(), Screen::Height()));
        const std::string where = Format("{0}x{1}: the notice at {2}", display.width, display.height, Describe(drawn));
        EXPECT_TRUE(Inside(drawn, window)) << where;
        // Its word reads from where the player holds the phone: its letters are no smaller than a label may be, 14
        // pixels to the em in a window 960 high.
        const Ref<Transform> word = notice->GetTransform().Find("Word");
        ASSERT_TRUE(word && word->GetObject().IsActiveInHierarchy());
        const std::vector<Ref<Text3D>> letters = word->GetObject().GetComponentsInChildren<Text3D>();
        ASSERT_FALSE(letters.empty());
        for (const Ref<Text3D>& letter : letters)
            EXPECT_GE(EmOnScreen(*letter, *camera), kLeastWordEm * float(Screen::Height()) / 960 - 0.01f)
                << where << ": \"" << letter->Text() << "\"";
        const Transform& menu = MainMenuScreen::Instance()->GetTransform();
        std::vector<Ref<Widget>> covers;
        for (const Ref<Button>& button : menu.GetObject().GetComponentsInChildren<Button>())
            if (const Ref<Widget> widget = button->GetComponent<Widget>(); widget && widget->IsVisible())
                covers.push_back(widget);
        for (const Ref<Label>& label : menu.GetObject().GetComponentsInChildren<Label>())
            if (label->IsVisible() && !Trim(label->Text()).empty())
                covers.push_back(label);
        ASSERT_GE(covers.size(), 8u);
        for (const Ref<Widget>& cover : covers) {
            const std::optional<Rect> rect = ScreenRect(*cover);
            EXPECT_FALSE(rect && Overlaps(drawn, *rect))
                << where << " lies under " << cover->GetObject().Path() << " at " << Describe(*rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutTest, testing::Values("en", "de", "ru", "ja"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace grumm
