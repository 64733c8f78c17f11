/*
 * Plays sequences written in YAML and checks which events fire, in what order, and how the scene
 * stands at a given time. Play adds a test's events to kStage, spawns it and starts it; the test
 * then steps time with Update, frames or a seek. Events leave words in the Diary beside the
 * Sequence, and Take empties it, so each check sees only what is new.
 */
#include "kits/sequencer/Sequence.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "support/WorldTest.h"

namespace kits {

class Diary : public Component {
    TYPE(Diary, Component);

public:
    void Note(std::string_view entry) { text += std::string(entry) + " "; }
    void Restart()
    {
        GetComponent<Sequence>()->Stop();
        GetComponent<Sequence>()->Play();
    }

    std::string text;
    // Stays at -1 until a DiaryEvent is updated.
    float runningTime = -1;
};

class DiaryEvent : public SequenceEvent {
    TYPE(DiaryEvent, SequenceEvent);

    void OnFired() override { m_Diary->Note("fired"); }
    void OnUpdated(float runningTime) override { m_Diary->runningTime = runningTime; }
    void OnEnded() override { m_Diary->Note("ended"); }
    void OnStopped() override { m_Diary->Note("stopped"); }
    void OnUndone() override { m_Diary->Note("undone"); }

    Ref<Diary> m_Diary;
};

DESCRIBE(Diary)
{
    METHOD(Note);
    METHOD(Restart);
}
DESCRIBE(DiaryEvent)
{
    FIELD(m_Diary);
}

namespace {

// Keys are [time, x, y, z]: Prop moves one unit a second in x for 4 seconds, and Rise lifts Actor
// one a second in y. The open m_Events at the end takes the lines that Play appends.
constexpr std::string_view kStage = R"(
children:
  Prop: {active: false}
  Actor: {components: {AnimationPlayer: {m_Clips: {Rise: {m_Tracks: {.: {position: {linear: [[0, 0], [9, 0, 9, 0]]}}}}}}}}
components:
  Diary: {}
  AudioSource: {}
  Sequence:
    m_Tracks: [{target: Prop, position: {linear: [[0, 0], [4, 4, 0, 0]]}}]
    m_Events:
)";

class SequenceTest : public WorldTest {
protected:
    void Play(std::initializer_list<std::string> events)
    {
        std::string yaml(kStage);
        for (const std::string& event : events)
            yaml += "      - " + event + "\n";
        m_Sequence = Spawn(yaml)->GetComponent<Sequence>();
        m_Sequence->Play();
    }

    static std::string Call(float time, std::string_view call)
    {
        return fmt::format("{{type: CallEvent, m_Time: {}, m_Call: {}}}", time, call);
    }
    static std::string Note(float time, std::string_view entry)
    {
        return Call(time, fmt::format("{{call: Note, args: [{}]}}", entry));
    }

    std::string Take() { return std::exchange(m_Sequence->GetComponent<Diary>()->text, {}); }
    Transform& Part(std::string_view name) { return *m_Sequence->GetTransform().Find(name); }

    Ref<Sequence> m_Sequence;
};

TEST_F(SequenceTest, PlaysToItsEndAndStaysThere)
{
    Play({Note(4, "last"), Note(0, "first")});
    // Fires what stands at time 0, by time and not by the order of the list.
    m_Sequence->Update(0);
    EXPECT_EQ(Take(), "first ");
    RunSeconds(2);
    EXPECT_NEAR(Part("Prop").LocalPosition().x, 2, 0.02f);
    RunSeconds(2.1f);
    EXPECT_FALSE(m_Sequence->IsPlaying());
    // Play at the end does not begin again, or "first" would be heard once more.
    m_Sequence->Play();
    RunFrames();
    EXPECT_EQ(Take(), "last ");
}

TEST_F(SequenceTest, AnEventThatPausesHoldsEverythingAtItsTime)
{
    Play({Note(1, "before"), Call(1, "Pause"), Note(1, "after"), Note(2, "later")});
    // Pause cuts the step of 3 short at 1: Prop stands at x = 1, and "after", due at the same
    // time, waits for Play.
    m_Sequence->Update(3);
    RunFrames(5);
    EXPECT_EQ(Take(), "before ");
    EXPECT_FLOAT_EQ(Part("Prop").LocalPosition().x, 1);
    m_Sequence->Play();
    m_Sequence->Update(1);
    EXPECT_EQ(Take(), "after later ");
}

TEST_F(SequenceTest, AnEventMayRestartItsOwnSequence)
{
    Play({Note(0, "start"), Call(1, "Restart"), Note(2, "never")});
    // Restart at 1 drops the other 8 seconds, so time stands at 0 and "start" waits for the next
    // Update.
    m_Sequence->Update(9);
    EXPECT_TRUE(m_Sequence->IsPlaying());
    EXPECT_EQ(m_Sequence->RunningTime(), 0);
    m_Sequence->Update(9);
    EXPECT_EQ(Take(), "start start ");
}

TEST_F(SequenceTest, ASeekSetsTheSceneAndLeavesWhatFollowsToFire)
{
    Play({Note(0, "skipped"), Note(2, "at"), Note(3, "after"), "{type: ActivateEvent, m_Time: 1, m_Target: Prop}",
          "{type: ClipEvent, m_Time: 0.5, m_Player: Actor, m_Clip: Rise}",
          "{type: SoundEvent, m_Time: 1, m_Source: ., m_Clip: {m_Length: 5}}"});
    const Ref<AudioSource> source = m_Sequence->GetComponent<AudioSource>();
    // Earlier events set their state but give no note or sound: Actor is 2 - 0.5 = 1.5 seconds
    // into its clip. What stands exactly at 2 is left to Update.
    m_Sequence->SetRunningTime(2);
    EXPECT_TRUE(Part("Prop").GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(Part("Actor").LocalPosition().y, 1.5f);
    EXPECT_FALSE(source->IsPlaying());
    m_Sequence->Update(1);
    EXPECT_EQ(Take(), "at after ");

    m_Sequence->SetRunningTime(0);
    EXPECT_FALSE(Part("Prop").GetObject().IsActiveSelf());
    m_Sequence->Update(1);
    EXPECT_EQ(Take(), "skipped ");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SequenceTest, ALastingEventHearsAllItsMoments)
{
    Play({"{type: DiaryEvent, m_Time: 1, m_Duration: 2, m_Diary: .}",
          "{type: ActivateEvent, m_Time: 1, m_Duration: 2, m_Target: Prop}"});
    const Ref<Diary> diary = m_Sequence->GetComponent<Diary>();
    m_Sequence->Update(1.5f);
    EXPECT_EQ(diary->runningTime, 0.5f);
    EXPECT_TRUE(Part("Prop").GetObject().IsActiveSelf());
    // Time reaches 3.5, but the event ends at 3, so its last update gets 2 and not 2.5.
    m_Sequence->Update(2);
    EXPECT_EQ(diary->runningTime, 2);
    EXPECT_FALSE(Part("Prop").GetObject().IsActiveSelf());
    EXPECT_EQ(Take(), "fired ended ");

    // Back inside the event, it is undone and fired anew, at 2 - 1 = 1.
    m_Sequence->SetRunningTime(2);
    EXPECT_EQ(diary->runningTime, 1);
    m_Sequence->Stop();
    EXPECT_EQ(Take(), "undone fired stopped ");
    EXPECT_FALSE(Part("Prop").GetObject().IsActiveSelf());
}

TEST_F(SequenceTest, AFaultyEventCostsAnErrorLineOnly)
{
    // Actor has no clip Fall; the event at 1 must fire all the same.
    Play({"{type: ClipEvent, m_Player: Actor, m_Clip: Fall}", Note(1, "on_it_goes")});
    m_Sequence->Update(2);
    ExpectErrors({"has no clip Fall"});
    EXPECT_EQ(Take(), "on_it_goes ");
}

}  // namespace
}  // namespace kits
