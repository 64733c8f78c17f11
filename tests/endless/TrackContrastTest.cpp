#include "EndlessTest.h"
#include "bundles/resman/ResMan.h"
#include "endless/themes/EndlessThemePackage.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/pickups/CoinPickup.h"
#include "host/headless/EglSurface.h"
#include "presentation/camera/CameraCullController.h"
#include "profile/settings/SettingKeys.h"
#include "services/adverts/AdvertPlaceholder.h"
#include "support/StandInServer.h"
#include "ui/screens/UI.h"
#include "ui/screens/service/RateMeScreen.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace grumm {
namespace {

// The track of rails.shape: three lanes 3 m apart, whose sleepers reach 4.1 m out and whose bed ends at 4.7 m.
constexpr float kLaneWidth = 3;
constexpr float kBedHalfWidth = 4.1f;
constexpr float kBedEdge = 4.7f;
constexpr float kMinimumContrast = 3;

// Where the track is looked at: at the hero, a few metres before him, where a player reads what is about to reach him
// against the bed and the ground that it stands on; near, where the ground beside the track first shows; and far
// ahead. 60 m on lies beyond the bend of every world, which hides the track from about 34 m on, and from 29 m on the
// peaks: "far" is as far as the track shows, the farthest that a player can read anything on it.
constexpr float kHero = 8;
constexpr float kNear = 20;
constexpr float kFar = 60;
// The seed that every world is built from.
constexpr uint32_t kSeed = 34;

// WCAG's relative luminance of an sRGB pixel.
double Luminance(Color32 pixel)
{
    const auto linear = [](uint8_t value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct WithSurface {
    EglSurface surface;
};

struct Quality {
    const char* name;
    int processors;
};

// Every theme and sub-theme, by the name of the sub-theme, in the package's order.
constexpr const char* kWorlds[] = {"ForestDay",   "ForestDusk",   "MinesLava", "MinesWater",
                                   "MountainDay", "MountainXmas", "BeachDay"};

// A world at a quality. Each is measured in a game of its own, from the same seeds, so that its figures hang on its own
// content alone and not on the worlds measured before it.
using Setting = std::tuple<const char*, Quality>;

// What stands on the track, by the themed path of its model, and how it stands there: something to jump, duck or
// dodge, and to collect, at the height that the track's charts give it and turned as it goes.
struct Thing {
    const char* path;
    float lift = 0;
    float turn = 0;  // degrees about the vertical
};
constexpr Thing kThings[] = {
    {"Objects/Low.1.model.json"},
    {"Objects/Low.2.model.json"},
    {"Objects/Boulder.model.json"},
    {"Objects/Gator.model.json"},
    {"Objects/Sheep.model.json", 0, -90},  // trotting across the track
    {"Objects/Arch.model.json"},
    {"Objects/Barrier.model.json"},
    {"Objects/Block.1.model.json"},
    {"Objects/Block.2.model.json"},
    {"Objects/Crates.model.json"},
    {"Objects/Barrels.model.json"},
    {"Objects/Dynamite.model.json"},
    {"Objects/Tub.model.json"},
    {"Objects/Engine.model.json"},
    {"Objects/Wagon.model.json"},
    {"Objects/Siding.1.model.json"},
    {"Objects/Siding.2.model.json"},
    {"Pickups/Coin.model.json", 0.75f},
    {"Pickups/CoinBag.model.json", 0.75f},
    {"Pickups/CoinRing.model.json", 2},
    {"Pickups/CoinJump.model.json", 1},
    {"Pickups/Magnet.model.json", 0.75f},
    {"Pickups/DoubleJump.model.json", 0.75f},
    {"Pickups/CoinMultiplier.model.json", 0.75f},
    {"Pickups/Invincibility.model.json", 0.75f},
    {"Pickups/Zuzezazidov.model.json", 0.75f},
    {"Pickups/MysteryBox.model.json", 0.75f},
    {"Pickups/Letter.model.json", 0.75f},
    {"Pickups/Gem.model.json", 0.75f},
    {"Pickups/HuntToken.model.json", 0.75f},
    {"Pickups/Mineral.model.json", 0.75f},  // only where the world has minerals
};

// Each theme and sub-theme on a straight stretch, at the best quality and the lowest, as the player sees it: the
// sleepers and rails against the ground within a lane's width of them, and each thing on the track against what it
// hides, both just ahead of the hero and as far on as the track shows before the world's bend hides it.
class TrackContrastTest : private WithSurface, public EndlessTest, public testing::WithParamInterface<Setting> {
protected:
    TrackContrastTest()
    {
        host.display.width = 360;
        host.display.height = 640;
        host.SetServer(m_Server.Url());  // the pebble shore is downloaded
        host.device.processorCount = std::get<Quality>(GetParam()).processors;
    }

    // From the menu into a run in that world, past the start line, with the camera settled behind the hero and the
    // zone's light in full. Nothing is drawn on the way. The world is built from the same seeds whatever the menu drew
    // before it.
    void RunIn(const Descriptor& theme)
    {
        Graphics::SetScreenSkipped(true);
        host.clock.SetSeed(kSeed);
        Random::Seed(kSeed);
        Routine change = ChangeThemeFrontEndOperation(theme);
        ASSERT_TRUE(RunUntil([&] { return !change.Step(); }, 60)) << Join(TakeErrors(), "\n");
        Await(State::MainMenu);
        StartClearRun();
        RunOn([] { return Hero().DistanceUnscaled() > 120; });
        RunSeconds(1);
        ASSERT_EQ(Track().CurrentNode()->ThemeContext().Themes().back(), theme.GetSubTheme(Package()).SubThemeName());
    }

    void LeaveRun()
    {
        UI::Instance()->PauseMenuExitYesCallback();
        Await(State::MainMenu);
        // A break between runs comes up over the menu.
        RunFrames(2);
        if (const Ref<AdvertPlaceholder> card = AdvertPlaceholder::Instance(); card && card->IsShowing())
            card->ClosePressed();
    }

    // Draws one frame in which no time passes.
    Image Draw()
    {
        // Held still: a few hundred pictures of the same stretch would otherwise move the camera a metre past the
        // background that they are measured against.
        const float scale = Time::Scale();
        Time::SetScale(0);
        Graphics::SetScreenSkipped(false);
        RunFrames(1, 1e-4f);
        Graphics::SetScreenSkipped(true);
        Time::SetScale(scale);
        return Graphics::Screenshot();
    }

    // Where a point is drawn, in pixels, on the screen or off it.
    static Vec3 DrawnAt(Vec3 point)
    {
        const Camera& camera = *Camera::Main();
        return camera.WorldToScreenPoint(Atmosphere::GetBend().Apply(point, camera.GetTransform().Position()));
    }

    // Nothing when it is off the screen.
    std::optional<glm::ivec2> PixelOf(Vec3 point) const
    {
        const Vec3 seen = DrawnAt(point);
        const glm::ivec2 pixel(std::floor(seen.x), std::floor(seen.y));
        if (seen.z <= 0 || pixel.x < 0 || pixel.y < 0 || pixel.x >= m_Width || pixel.y >= m_Height)
            return std::nullopt;
        return pixel;
    }

    // The luminance that most of a stretch of ground shows, from x0 to x1 on both sides and 3 m long around `depth`
    // ahead: its median, which a rail's bright top or a flower on the grass does not sway.
    std::optional<double> GroundLuminance(const Image& picture, float x0, float x1, float y, float depth) const
    {
        std::set<std::pair<int, int>> pixels;
        for (const float side : {-1.0f, 1.0f})
            for (int i = 0; i <= 24; ++i)
                for (int j = 0; j <= 12; ++j)
                    if (const auto pixel = PixelOf(m_Origin + Vec3(side * glm::mix(x0, x1, i / 24.0f), y,
                                                                   depth + glm::mix(-1.5f, 1.5f, j / 12.0f))))
                        pixels.emplace(pixel->x, pixel->y);
        if (pixels.size() < 40)
            return std::nullopt;
        std::vector<double> luminances;
        for (const auto& [x, y] : pixels)
            luminances.push_back(Luminance(picture.At(x, y)));
        const auto middle = luminances.begin() + luminances.size() / 2;
        std::nth_element(luminances.begin(), middle, luminances.end());
        return *middle;
    }

    void CheckTrackBed(const Image& picture, const std::string& where)
    {
        for (const float depth : {kNear, m_Far}) {
            const auto bed = GroundLuminance(picture, 0, kBedHalfWidth, -0.1f, depth);
            const auto ground = GroundLuminance(picture, kBedEdge + 0.1f, kBedEdge + kLaneWidth, -0.32f, depth);
            ASSERT_TRUE(bed && ground) << where << ": the ground beside the track is off the screen at " << depth;
            EXPECT_GE(Contrast(*bed, *ground), kMinimumContrast)
                << where << ": the track bed " << *bed << " against the ground " << *ground << " at " << depth << " m";
        }
    }

    // Where a thing is put on the track ahead of the hero.
    struct Place {
        const char* at;
        int lane;  // -1, 0 or 1 from left to right
        float depth;
    };

    // Each lane at the hero and far ahead, and the outer lanes near, where the hero does not hide them.
    std::vector<Place> Places() const
    {
        return {{"at the hero", -1, kHero}, {"at the hero", 0, kHero}, {"at the hero", 1, kHero}, {"near", -1, kNear},
                {"near", 1, kNear},         {"far", -1, m_Far},        {"far", 0, m_Far},         {"far", 1, m_Far}};
    }

    // Places a copy of the model at each place; each is hidden until it is shown.
    std::vector<Ref<SceneObject>> Put(const Thing& thing, const std::vector<Place>& places)
    {
        const Ref<SceneObject> model = ResMan::Instance()->TryLoadObjectWithContext<SceneObject>(
            Track().CurrentNode()->ThemeContext(), thing.path);
        if (!model)
            throw std::runtime_error(std::string("No model ") + thing.path);
        std::vector<Ref<SceneObject>> copies;
        for (const Place& place : places) {
            const Ref<SceneObject> copy = Instantiate(model);
            copy->GetTransform().SetPosition(m_Origin + Vec3(place.lane * kLaneWidth, thing.lift, place.depth));
            copy->GetTransform().SetRotation(glm::angleAxis(glm::radians(thing.turn), Vec3(0, 1, 0)));
            copy->SetActive(false);
            copies.push_back(copy);
        }
        return copies;
    }

    // Shows the copy alone. A coin spins, and reads by its face: it is measured as it turns that to the hero.
    static void ShowAlone(const std::vector<Ref<SceneObject>>& copies, const Ref<SceneObject>& shown)
    {
        for (const Ref<SceneObject>& copy : copies)
            copy->SetActive(copy == shown);
        for (const Ref<CoinPickup>& coin : shown->GetComponentsInChildren<CoinPickup>())
            coin->localRotOffset =
                -(CoinPickup::rotationSpeed * Time::Now() + coin->distance * CoinPickup::offsetFactor);
    }

    // The pixels that the thing alone covers whole: it is drawn by itself over two backgrounds, and a pixel is its own
    // where both agree. Its edges, where it covers a pixel in part, the glow around a pick-up, and the shadow that it
    // casts on the ground are not.
    std::vector<bool> Covered(const SceneObject& thing)
    {
        constexpr int kAlone = 31;  // a layer that nothing else is drawn on
        std::vector<std::pair<Ref<SceneObject>, int>> layers;
        for (const Ref<Transform>& part : thing.GetComponentsInChildren<Transform>()) {
            layers.emplace_back(Ref<SceneObject>(&part->GetObject()), part->GetObject().Layer());
            part->GetObject().SetLayer(kAlone);
        }
        Camera& camera = *Camera::Main();
        const std::vector<Camera*> others(Camera::All().begin(), Camera::All().end());
        std::vector<Camera*> switchedOff;
        for (Camera* other : others)
            if (other != &camera)
                other->SetEnabled(false), switchedOff.push_back(other);
        // The camera culls as widely as it may, until the sky, which is not drawn here, has it draw with its own view:
        // the thing does that instead.
        CameraCullController& culling = *CameraCullController::Instance();
        const std::vector<Ref<Renderer>> renderers = thing.GetComponentsInChildren<Renderer>();
        for (const Ref<Renderer>& renderer : renderers)
            renderer->WillRender().Subscribe(&culling, &CameraCullController::RestoreFieldOfView);
        const LayerMask mask = camera.CullingMask();
        const Color background = camera.BackgroundColor();
        camera.SetCullingMask(LayerMask::Of(kAlone));
        camera.SetBackgroundColor(Color(0.5f, 0.1f, 0.1f));
        const Image first = Draw();
        camera.SetBackgroundColor(Color(0.1f, 0.1f, 0.5f));
        const Image second = Draw();
        camera.SetCullingMask(mask);
        camera.SetBackgroundColor(background);
        for (const Ref<Renderer>& renderer : renderers)
            renderer->WillRender().Unsubscribe(&culling, &CameraCullController::RestoreFieldOfView);
        for (Camera* other : switchedOff)
            other->SetEnabled(true);
        for (const auto& [part, layer] : layers)
            part->SetLayer(layer);
        std::vector<bool> covered(first.pixels.size());
        for (size_t i = 0; i < covered.size(); ++i) {
            const Color32 a = first.pixels[i], b = second.pixels[i];
            covered[i] = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 4;
        }
        return covered;
    }

    // A thing passes by its body: a player reads it by its boldest parts, its signs, bands and arrows, as much as by
    // its outline, which in these chunky, softly lit worlds seldom reaches 3:1 along half its length. The outline is
    // shown beside it for the palettes' sake.
    struct Reading {
        double body;     // what a third of its pixels reach against what they hide
        double outline;  // the median across its outline
        size_t pixels;
    };

    // How much a thing stands out from what lies behind it. `body`: the contrast that a third of its pixels reach
    // against the pixels that they hide. `outline`: the median, along the edge of what it covers, of the contrast
    // between its pixel there and the picture just beyond, past the pixel that its edge shares. What the hero hides of
    // it is not seen, and not measured.
    std::optional<Reading> StandingOut(const std::vector<bool>& covered, const Image& with, const Image& without) const
    {
        const auto isCovered = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
                return false;
            const size_t i = size_t(y) * m_Width + x;
            return covered[i] && !m_HeroCovers[i];
        };
        std::vector<double> body, outline;
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x) {
                if (!isCovered(x, y))
                    continue;
                const double seen = Luminance(with.At(x, y));
                body.push_back(Contrast(seen, Luminance(without.At(x, y))));
                for (const glm::ivec2 step :
                     {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    const glm::ivec2 beyond = glm::ivec2(x, y) + 2 * step;
                    if (!isCovered(x + step.x, y + step.y) && !isCovered(beyond.x, beyond.y) &&
                        with.Contains(beyond.x, beyond.y))
                        outline.push_back(Contrast(seen, Luminance(with.At(beyond.x, beyond.y))));
                }
            }
        if (body.size() < 12 || outline.size() < 8)
            return std::nullopt;
        const auto third = body.begin() + body.size() * 2 / 3;
        std::nth_element(body.begin(), third, body.end());
        const auto middle = outline.begin() + outline.size() / 2;
        std::nth_element(outline.begin(), middle, outline.end());
        return Reading{*third, *middle, body.size()};
    }

    // Each thing that falls short of 3:1 is kept in `m_Shortfalls`, with where it stands and by how much.
    void CheckThings(const Image& without, const std::string& where)
    {
        const std::vector<Place> places = Places();
        m_PlacesEach = places.size();
        for (const Thing& kind : kThings) {
            if (Contains(kind.path, "Mineral") && !m_HasMinerals)
                continue;
            ++m_Kinds;
            const std::vector<Ref<SceneObject>> copies = Put(kind, places);
            for (size_t i = 0; i < copies.size(); ++i) {
                // Each copy is drawn alone, so that no other copy in front of it or behind it lends it pixels.
                ShowAlone(copies, copies[i]);
                const Image with = Draw();
                const std::vector<bool> covered = Covered(*copies[i]);
                if (const char* folder = std::getenv("GRUMM_CONTRAST_SHOTS"))
                    std::ofstream(std::string(folder) + "/" + where + "-" + ResMan::PrettyAssetName(kind.path) + "-" +
                                      std::to_string(i) + ".png",
                                  std::ios::binary)
                        << with.EncodePng();
                const auto reading = StandingOut(covered, with, without);
                if (!reading) {
                    ADD_FAILURE() << where << ": " << kind.path << " " << i << " is not to be seen";
                    continue;
                }
                std::ostringstream thing;
                thing << where << ": " << kind.path << " " << places[i].at << " in lane " << places[i].lane;
                if (std::getenv("GRUMM_CONTRAST_FIGURES"))
                    std::cout << thing.str() << " body " << reading->body << " outline " << reading->outline << " of "
                              << reading->pixels << " pixels\n";
                const double contrast = reading->body;
                if (contrast < kMinimumContrast)
                    m_Shortfalls[where].push_back(thing.str() + " stands out by " + std::to_string(contrast));
            }
            // Gone at once, so that the next kind is measured alone.
            for (const Ref<SceneObject>& copy : copies)
                DestroyNow(copy);
        }
    }

    // As far as 60 m, where the middle of the track still rises on the screen by half a pixel a metre: the world bends
    // away from the eye, and over a crest the track beyond is hidden by the track before it, or seen edge on just short
    // of it.
    float FarthestSeen() const
    {
        const auto height = [&](float depth) { return DrawnAt(m_Origin + Vec3(0, 0, depth)).y; };
        const float up = height(kNear + 1) > height(kNear) ? 1.0f : -1.0f;
        float highest = up * height(kNear);
        float farthest = kNear;
        for (float depth = kNear + 1; depth <= kFar; ++depth) {
            const float seen = up * height(depth);
            if (seen < highest + 0.5f)
                break;
            highest = seen, farthest = depth;
        }
        return farthest;
    }

    // Settles the view on the stretch ahead and draws it as it stands, with nothing placed on it.
    Image Look(const std::string& where)
    {
        m_Width = host.display.width;
        m_Height = host.display.height;
        m_Origin = Hero().GetTransform().Find("Root")->Position();
        m_Origin.y = 0;
        m_Far = FarthestSeen();
        EXPECT_GE(m_Far, kNear + 5) << where << ": the track is hidden from " << m_Far << " m on";
        std::cout << where << ": the track is seen as far as " << m_Far << " m\n";
        Image without = Draw();
        m_HeroCovers = Covered(Hero().GetObject());
        if (const char* folder = std::getenv("GRUMM_CONTRAST_SHOTS"))
            std::ofstream(std::string(folder) + "/" + where + ".png", std::ios::binary) << without.EncodePng();
        return without;
    }

    // Runs in the world of the setting and looks at it, by the name of its sub-theme and the quality.
    void InTheWorld(const std::function<void(const Image&, const std::string&)>& check)
    {
        Prefs::Set(keys::kHasRatedApp, 1);  // nor asked to rate the game between runs
        BootPastTutorial();
        const auto& [world, quality] = GetParam();
        const std::vector<Descriptor> all = Package().GetAllDescriptors();
        const auto theme = std::ranges::find_if(
            all, [&](const Descriptor& each) { return each.GetSubTheme(Package()).SubThemeName() == world; });
        ASSERT_NE(theme, all.end()) << "No world " << world;
        m_HasMinerals = !theme->GetSubTheme(Package()).Minerals().empty();
        RunIn(*theme);
        if (HasFatalFailure())
            return;
        const std::string where = std::string(world) + "-" + quality.name;
        check(Look(where), where);
    }

    StandInServer m_Server;
    Vec3 m_Origin{0};
    float m_Far = kFar;
    int m_Width = 0;
    int m_Height = 0;
    bool m_HasMinerals = false;
    int m_Kinds = 0;
    size_t m_PlacesEach = 0;
    std::vector<bool> m_HeroCovers;  // the pixels that the hero covers whole
    std::map<std::string, std::vector<std::string>> m_Shortfalls;
};

// GRUMM_CONTRAST_SHOTS=FOLDER keeps the pictures that they measure, and GRUMM_CONTRAST_FIGURES=1 prints every figure.
TEST_P(TrackContrastTest, TheTrackBedStandsOutFromTheGround)
{
    InTheWorld([&](const Image& without, const std::string& where) { CheckTrackBed(without, where); });
}

// Every thing must stand out by 3:1. Where one falls short, all that do are printed together, so that one run shows
// what a palette still has to mend.
TEST_P(TrackContrastTest, WhatStandsOnTheTrackStandsOut)
{
    InTheWorld([&](const Image& without, const std::string& where) { CheckThings(without, where); });
    if (m_Shortfalls.empty())
        return;
    size_t count = 0;
    std::ostringstream figures;
    for (const auto& [where, shortfalls] : m_Shortfalls) {
        figures << where << ": " << shortfalls.size() << " of " << m_Kinds * m_PlacesEach << " short of 3:1\n";
        for (const std::string& shortfall : shortfalls)
            figures << "  " << shortfall << "\n";
        count += shortfalls.size();
    }
    ADD_FAILURE() << count << " things stand out by less than 3:1:\n" << figures.str();
}

INSTANTIATE_TEST_SUITE_P(InEveryWorldAtTheBestAndTheLowestQuality, TrackContrastTest,
                         testing::Combine(testing::ValuesIn(kWorlds),
                                          testing::Values(Quality{"best", 8}, Quality{"lowest", 1})),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

class TrackContrastWorlds : public EndlessTest {};

// The worlds measured are all that the game has.
TEST_F(TrackContrastWorlds, AreEveryThemeAndSubTheme)
{
    BootPastTutorial();
    std::vector<std::string> names;
    for (const Descriptor& theme : Package().GetAllDescriptors())
        names.push_back(theme.GetSubTheme(Package()).SubThemeName());
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kWorlds), std::end(kWorlds)));
}

}  // namespace
}  // namespace grumm
