/*
 * Tests the states that steer the endless track: the stack that passes focus between them, the
 * triggers that choose a tunnel, the debug starts, queued transitions and the texture swaps of a
 * sub-theme. The stack is tested with a state that writes down its callbacks. Tests that queue
 * track pieces boot the game with BootWithPools first, then call state updates by hand and look at
 * the queue or the nodes. The game's course data is shared and is changed in place, so a change
 * holds for the later starts in the same test.
 */
#include "EndlessTest.h"
#include "bundles/resman/ResMan.h"
#include "endless/themes/ThemeTunnels.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace grumm {
namespace {

using testing::ElementsAre;

// Appends its name and the callback to a text shared by several states, so that one string shows
// the order across them. The pointer must be set before the state is pushed, because Note writes
// through it unchecked.
class NotingState : public EndlessStateBase {
    TYPE(NotingState, EndlessStateBase);

public:
    std::string* notes = nullptr;

private:
    void Note(const char* what) const { *notes += Name() + what; }
    void OnPush() override { Note(":push "); }
    void OnPop() override { Note(":pop "); }
    void OnGainFocus() override { Note(":gain "); }
    void OnLoseFocus() override { Note(":lose "); }
    void UpdateStateForeground() override { Note(":front "); }
    void UpdateStateBackground() override { Note(":back "); }
    bool EnqueueTracks() override { return false; }
};

DESCRIBE(NotingState) {}

class EndlessStates : public EndlessTest {
protected:
    using DebugMode = EndlessState::DebugStartMode;

    // Clears the track, makes the endless state current with the saved theme, and only then queues
    // the pieces for the mode. A test can therefore go through several modes after a single boot.
    static void StartOver(DebugMode mode, const EndlessState::DebugStartData& data = {})
    {
        Track().Reset();
        Bottom().PushState(Saved());
        Bottom().AddStartingTracksDebug(data, 0, mode);
    }

    // Sends the enter message straight to the trigger, with the trigger's own collider as the
    // argument, so no physics step or hero is needed.
    void Enter(std::string_view triggerName)
    {
        const Ref<SceneObject> trigger = Spawn("components: {BoxCollider: {}, ThemeSelectTrigger: {}}", triggerName);
        trigger->SendMessage(kTriggerEnter, trigger->GetComponent<Collider>());
    }
};

TEST_F(EndlessStates, TheStackHandsTheFocusOnInOrder)
{
    std::string notes;
    const auto create = [&](const char* name) {
        const Ref<NotingState> state = SceneObject::Create(name)->AddComponent<NotingState>();
        state->notes = &notes;
        return state;
    };
    EndlessStateStack stack;
    const Ref<NotingState> bottom = create("A");
    stack.PushState(bottom);
    stack.PushState(create("B"));
    // A state that is already on the stack is refused with an error and gets no callback, so
    // nothing is noted for this line.
    stack.PushState(bottom);
    ExpectErrors({"State has already been pushed!"});
    stack.UpdateStates();
    // Clearing pops from the top, and A gains the focus for a moment before it loses it and is
    // popped. The PopState that follows finds an empty stack and does nothing.
    stack.ClearStates();
    stack.PopState();
    EXPECT_EQ(notes, "A:push A:gain A:lose B:push B:gain B:front A:back B:lose B:pop A:gain A:lose A:pop ");
}

TEST_F(EndlessStates, ATriggersNameSaysWhichWayWasTaken)
{
    std::vector<int> ways;
    ThemeSelectTrigger::OnThemeSelected().Subscribe(
        {SceneObject::Create("Listener").Get(), [&](int tunnel) { ways.push_back(tunnel); }});
    for (const char* name : {"Tunnel1", "Tunnel8", "Tunnel9", "TunnelA", "Tunnel1Boss"})
        Enter(name);
    // Five names give four answers. 1 and 8 come from the digit; of the other three names two
    // report 0 and one reports nothing, so a listener cannot count on one call per trigger.
    EXPECT_THAT(ways, ElementsAre(1, 8, 0, 0));
}

TEST_F(EndlessStates, DebugStartsQueueWhatTheyAreGiven)
{
    BootWithPools();
    StartOver(DebugMode::TestLaneItem, {.testLaneitem = "Hedge"});
    EXPECT_EQ(Track().TrackQueueCount(), 32);
    // Index 31 is the last of the 32 queued pieces, so the requested item comes at the end of the
    // queue.
    EXPECT_THAT(Track().GetTrackQueueItem(31).laneitem, testing::HasSubstr("Hedge"));

    Bottom().ForceThemeTransitionASAP();
    // The request alone changes no state; this update acts on it and makes the theme select state
    // current.
    Bottom().UpdateStateForeground();
    EXPECT_TRUE(Track().CurrentState() == Track().GetThemeSelectState());

    StartOver(DebugMode::TestCriteria);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("No debug data provided for debugmode: TestCriteria")));
}

TEST_F(EndlessStates, AForcedModeLaysItsOwnForkAndNeverCountsAsShown)
{
    BootWithPools();
    ThemeSelectStateData& forks = *Track().Data().themeTransitionStateData;
    // Different layers for the two boss entries let the path below show which one was laid. Plain
    // Transition uses neither and gets the usual fork.
    forks.entryTrackBossUnlocked = {.laneItemPathContains = "Hedge"};
    forks.entryTrackBoss = {.laneItemPathContains = "Slalom"};
    for (const auto& [mode, layer] : {std::pair{DebugMode::Transition, "Fork"},
                                      {DebugMode::BossNormal, "Slalom"},
                                      {DebugMode::BossUnlocked, "Hedge"}}) {
        StartOver(mode);
        // CurrentState is asked again for each update, because the first can hand over to another
        // state, and the second must then go to that one.
        for (int frame = 0; frame < 2; ++frame)
            Track().CurrentState()->UpdateStateForeground();
        EXPECT_THAT(Track().GetNextTrackNode()->GetLayerMgr(TrackNode::LayerMgrId::LaneItem).LayerPath(),
                    testing::HasSubstr(layer));
    }
    Enter("Tunnel1");
    EXPECT_TRUE(IsInTunnel());
    // The -1 is the fallback for a key that is not there, so entering the tunnel after a forced
    // BossUnlocked has recorded no day.
    EXPECT_EQ(Profile().GetInt("Endless.ThemeTransitionState.lastBossUnlockedDay", -1), -1);
}

TEST_F(EndlessStates, AFixedTransitionsOutroCarriesTheZonesNodeData)
{
    BootWithPools();
    const auto piece = [](const char* effect, const char* layer) {
        return EndlessTransitionCriteria::TrackData{.trackNodeData = EndlessTrackNodeData(Saved(), effect),
                                                    .trackCriteria = {.laneItemPathContains = layer}};
    };
    const auto transition = SpawnWith<EndlessTransitionCriteria>("{useZoneTracks: true}");
    transition->intro = {piece("In", "Hedge")};
    transition->zone = piece("Zone", "Slalom");
    transition->outro = {piece("Out", "Hedge")};
    // Emptied first, so that index 0 is the transition's first piece.
    Track().ClearQueue();
    // One intro, one zone and one outro piece make 3.
    EXPECT_EQ(Track().EnqueueTransition(*transition, EndlessTrackController::kNoLimit, 1).count, 3);
    EXPECT_EQ(GetEndlessUserData(Track().GetTrackQueueItem(0))->renderTransitionEffectName, "In");
    // The outro keeps its own lane item, "Hedge", but carries the zone's effect, so "Out" is never
    // used.
    EXPECT_EQ(GetEndlessUserData(Track().GetTrackQueueItem(2))->renderTransitionEffectName, "Zone");
    EXPECT_THAT(Track().GetTrackQueueItem(2).laneitem, testing::HasSubstr("Hedge"));
}

TEST_F(EndlessStates, ASubThemeRemembersEachTextureThatItSwapsInOnce)
{
    // The files are added before Boot, and the theme is loaded after it, through the running
    // ResMan.
    AddFile("Paint/Blue.png", Image(2, 2, Color::Blue()).EncodePng());
    AddDocument("Paint/Flat", "{type: Material}");
    AddDocument("Paint/Set", "components: {TextureReplacementData: {materialTheme: Paint, replacementTextureTheme: "
                             "Paint, replacements: [{material: Flat.json, replacementTexture: Blue.png}]}}");
    Boot();
    ResMan::Instance()->LoadThemeFromData("Paint", {.files = {"Blue.png", "Flat.json", "Set.json"}});
    EndlessSubTheme subTheme({.subThemeModifier = Context("Paint"), .textureReplacements = {"Set.json"}},
                             Context("Core"), "Core");
    subTheme.PresentTextureReplacements();
    subTheme.ApplyTextureReplacementsImmediately();
    // Applying again must not list the texture a second time.
    subTheme.ApplyTextureReplacementsImmediately();
    EXPECT_EQ(Resources::Load<Material>("Paint/Flat")->MainTexture()->Name(), "Blue");
    EXPECT_EQ(subTheme.LoadedTextureReplacements().size(), 1u);

    // Finish runs the unloading through to its end, so the list can be checked right away.
    subTheme.UnloadTextureReplacements(YieldTimer::NeverYield()).Finish();
    EXPECT_TRUE(subTheme.LoadedTextureReplacements().empty());
}

}  // namespace
}  // namespace grumm
