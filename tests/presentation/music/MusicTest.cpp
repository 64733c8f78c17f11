#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "presentation/music/AudioController.h"
#include "presentation/music/MusicBehaviour.h"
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
        return source.IsPlaying() && source.Volume() > 0 ? source.Clip() : nullptr;
    }

    static Ref<AudioClip> Clip(const std::string& name) { return Resources::Load<AudioClip>("Core/Audio/" + name); }
};

TEST_F(MusicTest, OnlyTheLastRequestStartsAndAPauseFadesWhileTimeStandsStill)
{
    EXPECT_EQ(Heard(), Clip("Music/Menu"));
    Player().SetPlaying(Music::Boss);
    RunFrames(5);
    Player().SetPlaying(Music::Theme1);
    EXPECT_EQ(Heard(), Clip("Music/Theme1"));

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
    EXPECT_EQ(Heard(), Clip("Ambience/Menu"));
    Switches().SetSfxEnabled(false);
    EXPECT_FALSE(Heard());

    Reboot();
    EXPECT_FALSE(Heard());
    Switches().SetMusicEnabled(true);
    EXPECT_EQ(Heard(), Clip("Music/Menu"));
    EXPECT_EQ(AudioListener::Volume(), 0);
}

TEST_F(MusicTest, InARunTheMusicSwitchWaits)
{
    StartRun();
    EXPECT_EQ(Heard(), Clip("Music/Theme0"));
    Switches().SetMusicEnabled(false);
    EXPECT_FALSE(Profile().GetBool("Music", true));
    EXPECT_TRUE(Player().OnOff());
}

}  // namespace
}  // namespace grumm
