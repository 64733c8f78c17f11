/*
 * Follows what the music player lets be heard as requests, pauses and the player's sound switches
 * change, and when a sound on the track goes off. Heard waits out the fades before it looks, so
 * the music tests compare settled states and not moments in between. The switches are saved
 * settings, checked again after a reboot. The last test measures distance in seconds of running,
 * because that is how a timed sound decides to play.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "game/hero/GrummController.h"
#include "presentation/music/AudioController.h"
#include "presentation/music/MusicBehaviour.h"
#include "presentation/music/SoundTriggers.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using Music = MusicBehaviour::Music;

class MusicTest : public GameTest {
protected:
    void SetUp() override { Boot(); }

    static MusicBehaviour& Player() { return *MusicBehaviour::Instance(); }
    static AudioController& Switches() { return *AudioController::Instance(); }

    // The clip that can be heard once the fades are over, or nothing.
    Ref<AudioClip> Heard()
    {
        RunSeconds(2);
        const AudioSource& source = *Player().GetComponent<AudioSource>();
        // A source that plays at zero volume counts as silence, and so does one that is stopped.
        return source.IsPlaying() && source.Volume() > 0 ? source.Clip() : nullptr;
    }

    static Ref<AudioClip> Clip(const std::string& name) { return Resources::Load<AudioClip>("Core/Audio/" + name); }
};

TEST_F(MusicTest, OnlyTheLastRequestStartsAndAPauseFadesWhileTimeStandsStill)
{
    EXPECT_EQ(Heard(), Clip("Music/Menu"));
    Player().SetPlaying(Music::Boss);
    // Too few frames for the menu's music to fade out, so Boss is still waiting when Theme1 takes
    // its place.
    RunFrames(5);
    Player().SetPlaying(Music::Theme1);
    EXPECT_EQ(Heard(), Clip("Music/Theme1"));

    // With the time scale at zero, a fade on scaled time would never move and the clip would still
    // be heard.
    Time::SetScale(0);
    Player().PauseMusic(true);
    EXPECT_FALSE(Heard());
    Player().PauseMusic(false);
    EXPECT_EQ(Heard(), Clip("Music/Theme1"));

    Player().SetPlaying(Music::None);
    EXPECT_FALSE(Heard());
    Player().SetPlaying(Music::Theme1);
    EXPECT_EQ(Heard(), Clip("Music/Theme1"));
}

TEST_F(MusicTest, TheSwitchesChooseBetweenMusicAmbienceAndSilenceAndAreKept)
{
    Switches().SetMusicEnabled(false);
    // Without music the menu's ambience takes over. It belongs to the sound effects, so the second
    // switch silences it as well.
    EXPECT_EQ(Heard(), Clip("Ambience/Menu"));
    Switches().SetSfxEnabled(false);
    EXPECT_FALSE(Heard());

    Reboot();
    EXPECT_FALSE(Heard());
    Switches().SetMusicEnabled(true);
    EXPECT_EQ(Heard(), Clip("Music/Menu"));
    // The effects are still switched off, which keeps the listener at zero, yet the music's own
    // source plays.
    EXPECT_EQ(AudioListener::Volume(), 0);
}

TEST_F(MusicTest, InARunTheMusicSwitchWaits)
{
    StartRun();
    EXPECT_EQ(Heard(), Clip("Music/Theme0"));
    Switches().SetMusicEnabled(false);
    // The choice is saved at once, but during a run the player leaves its music on.
    EXPECT_FALSE(Profile().GetBool("Music", true));
    EXPECT_TRUE(Player().OnOff());
}

// A timed sound waits for the hero to come within its time, plays once, and again when its object is used anew.
TEST_F(MusicTest, ATimedTrackSoundPlaysAsTheHeroComesNearOnceEachTimeItIsPlaced)
{
    StartRun();
    const GrummController& hero = *GrummController::Instance();
    // Placed three seconds of running ahead, with a target of one second, so it must stay silent
    // for about two.
    const Ref<SceneObject> object =
        Instantiate(MakeTemplate("{components: {AudioSource: {m_SpatialBlend: 1},"
                                 " PlayPoolSFX: {m_Audio: {m_Clips: [{m_Clip: Core/Audio/Track/TrainWhistle}]},"
                                 " m_AudioSource: ., playMode: Timed, targetTime: 1}}}"),
                    hero.GetGrummCollisionFront() + Vec3(0, 0, 3 * hero.CurrentVelocity()), kNoRotation);
    const AudioSource& source = *object->GetComponent<AudioSource>();
    const auto heardAt = [&] {
        RunUntil([&] { return source.IsPlaying(); }, 4);
        // The distance left when the sound starts, divided by the speed, gives the seconds until
        // the hero arrives.
        return (object->GetTransform().Position().z - hero.m_GrummTransform->Position().z) / hero.CurrentVelocity();
    };

    EXPECT_NEAR(heardAt(), 1, 0.1f);
    // The first playing has to end, or the second wait would stop at once on the old sound.
    RunUntil([&] { return !source.IsPlaying(); }, 4);
    EXPECT_LT(source.MaxDistance(), 50);

    // Switched off, moved and switched on again, as an object that is used anew. Being enabled
    // restores the range of 50, which playing had reduced, and lets the sound play once more.
    object->SetActive(false);
    object->GetTransform().SetPosition(hero.GetGrummCollisionFront() + Vec3(0, 0, 3 * hero.CurrentVelocity()));
    object->SetActive(true);
    EXPECT_EQ(source.MaxDistance(), 50);
    EXPECT_NEAR(heardAt(), 1, 0.1f);
}

}  // namespace
}  // namespace grumm
