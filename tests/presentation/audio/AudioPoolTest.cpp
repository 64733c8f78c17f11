/*
 * Plays sounds through a pool of two sources and finds them by name through collections. The pool
 * is spawned with the fixture, so a test can use up both sources and see what a further request
 * gets. Time is run forward, and sometimes stopped, to tell delays and pauses from sounds that
 * have simply ended.
 */
#include "presentation/audio/AudioPoolManager.h"
#include "presentation/audio/QWAudio.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

class AudioPoolTest : public WorldTest {
protected:
    static AudioPoolClip Sound(float delay = 0)
    {
        AudioPoolClip sound;
        sound.m_Clip = CreateAsset<AudioClip>(2.0f);
        sound.m_Delay = delay;
        return sound;
    }

    Ref<AudioPoolManager> pool = SpawnWith<AudioPoolManager>("{m_PreLoatCount: 2}");
};

TEST_F(AudioPoolTest, ADelayedSoundHoldsItsSourceAndOutlivesItsRecord)
{
    // The sound is a temporary that is gone after this statement, so the 0.3 second delay has to
    // live on without it.
    const Ref<AudioSource> reserved = Sound(0.3f).PlayClip();
    EXPECT_NE(Sound().PlayClip(), reserved);
    // One source is waiting out its delay and the other is playing, so a third request gets none.
    EXPECT_FALSE(Sound().PlayClip());

    // The delay counts scaled time: half a second at scale zero uses up none of it, and 0.35
    // seconds at scale one then pass the 0.3.
    Time::SetScale(0);
    RunSeconds(0.5f);
    EXPECT_FALSE(reserved->IsPlaying());
    Time::SetScale(1);
    RunSeconds(0.35f);
    EXPECT_TRUE(reserved->IsPlaying());
}

TEST_F(AudioPoolTest, APauseHoldsWhatWasPlaying)
{
    AudioPoolClip sound = Sound();
    sound.PlayClip();
    pool->Pause();
    // Longer than the two-second clip, so a sound that had run on under the pause would be over by
    // now and could not come back.
    RunSeconds(3);
    EXPECT_FALSE(sound.IsPlaying());
    pool->UnPause();
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(AudioPoolTest, AVariantNeverComesTwiceRunning)
{
    AudioPoolRandomClip set;
    set.m_Clips = {Sound(), Sound(), Sound()};
    std::set<const AudioPoolClip*> seen;
    const AudioPoolClip* last = nullptr;
    for (int i = 0; i < 50; ++i) {
        const AudioPoolClip* chosen = set.GetClip();
        // The exchange stores the new choice and hands back the one before it, so neighbours are
        // compared. On the first pass that is null, which also proves that a clip was chosen.
        ASSERT_NE(chosen, std::exchange(last, chosen));
        seen.insert(chosen);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AudioPoolTest, SoundsAreFoundByName)
{
    AudioPoolRandomClip set;
    set.m_Clips = {Sound()};
    const auto collection = CreateAsset<QWAudio::QWSoundCollection>();
    collection->SetName("Doors");
    const auto manager = SpawnWith<QWAudio::QWSoundManager>();
    manager->AddCollection(collection);
    collection->AddClip("Creak", {});
    collection->AddClip("Slam", {});
    // Adding a name again replaces its entry and moves it to the end, hence Slam before Creak
    // below. The first Creak had no clips to play.
    collection->AddClip("Creak", set);
    EXPECT_THAT(collection->GetSoundNames(), testing::ElementsAre("Slam", "Creak"));

    const QWAudio::QWSoundMarker marker{"Doors", "Creak"};
    EXPECT_TRUE(marker.Play());
    manager->SetSoundsOn(false);
    EXPECT_FALSE(marker.Play());
    // The switch silences markers, while a direct request to the manager still plays.
    EXPECT_TRUE(manager->Play("Doors", "Creak"));

    // Each call is reached only because the one before it returned false.
    EXPECT_FALSE(manager->Play("Doors", "Knock") || manager->Play("Bells", "Creak") || manager->Play("Doors", ""));
    ExpectErrors({"does not contain sound entry with name 'Knock'", "sound collection with name 'Bells'"});
}

}  // namespace
}  // namespace grumm
