/*
 * Builds small wave files in memory and follows them through decoding, mixing and playback by a
 * source in a world. The wave and mixer tests call those classes directly and compare exact
 * samples. The source tests put a clip on an AudioSource and either measure how long it plays
 * without a device, or pull samples through a hand-driven one. Everything runs at 1000 frames a
 * second, so one frame is a millisecond and the expected values can be worked out by hand.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

constexpr int kRate = 1000;

// Writes the low bytes of a value, lowest first, as wave files store numbers: Bytes(1000, 2) gives
// e8 03. The count may not exceed the 8 bytes of a size_t, since a wider shift is undefined.
std::string Bytes(size_t value, size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

// The format fields add up to the 16 bytes announced: 2 + 2 + 4 + 6 + 2. The six zeros stand where
// the byte rate and frame size belong, so a reader has to work these out from channels and bits.
// The extra chunk is one byte long plus a padding byte, so a reader that forgets to round odd
// sizes up misses the data chunk.
std::string WaveFile(int encoding, int channels, int bits, const std::string& data)
{
    const std::string format = Bytes(encoding, 2) + Bytes(channels, 2) + Bytes(kRate, 4) + Bytes(0, 6) + Bytes(bits, 2);
    const std::string oddChunk = "note" + Bytes(1, 4) + "x.";
    return "RIFF....WAVEfmt " + Bytes(16, 4) + format + oddChunk + "data" + Bytes(data.size(), 4) + data;
}

TEST(WaveTest, DecodesEachSampleFormat)
{
    const std::vector<int16_t> halves{16384, -16384};
    // Every encoding spells a half and minus a half. Eight-bit samples are unsigned around 128, so
    // c0 gives (192 - 128) * 256 = 16384; 24-bit ones lose their lowest byte; 3f000000 is the
    // float 0.5.
    EXPECT_EQ(Wave(WaveFile(1, 1, 8, "\xc0\x40")).Decode().samples, halves);
    EXPECT_EQ(Wave(WaveFile(1, 2, 16, Bytes(0xc0004000, 4))).Decode().samples, halves);
    EXPECT_EQ(Wave(WaveFile(1, 1, 24, Bytes(0xc00000400000, 6))).Decode().samples, halves);
    EXPECT_EQ(Wave(WaveFile(3, 1, 32, Bytes(0xbf0000003f000000, 8))).Decode().samples, halves);
}

TEST(WaveTest, RefusesWhatItCannotPlayAndSurvivesAnyCut)
{
    for (const std::string& file : {WaveFile(2, 1, 16, "ab"), WaveFile(1, 0, 16, "ab"), WaveFile(1, 1, 0, "ab")})
        EXPECT_THROW(Wave{file}, ContentError);

    const std::string file = WaveFile(1, 2, 16, "abcdefgh");
    // The last 8 bytes are the data, so each of these cuts falls within the headers. Losing a
    // single data byte is allowed: of two 4-byte frames, one whole frame remains.
    for (size_t size = 0; size < file.size() - 8; ++size)
        EXPECT_THROW(Wave(file.substr(0, size)), ContentError) << size;
    EXPECT_EQ(Wave(file.substr(0, file.size() - 1)).Decode().FrameCount(), 1u);
}

TEST(WaveTest, ItsLengthIsToldByTheStartOfItsFileOnceTheStartReachesTheData)
{
    const std::string file = WaveFile(1, 2, 16, std::string(4000, 'a'));  // a second
    const size_t dataStart = file.size() - 4000;
    EXPECT_EQ(Wave::SecondsFromStart(file.substr(0, dataStart)), 1.0f);
    EXPECT_EQ(Wave::SecondsFromStart(file), 1.0f);
    // The cuts fall inside the size of the data chunk, just before that chunk, and right after the
    // header of the format chunk. Too short a start gives no answer yet, whereas a wrong file
    // throws.
    for (const size_t cut : {dataStart - 1, dataStart - 9, size_t(20)})
        EXPECT_EQ(Wave::SecondsFromStart(file.substr(0, cut)), std::nullopt) << cut;
    EXPECT_THROW(Wave::SecondsFromStart("RIFF....WAVX"), ContentError);
    EXPECT_THROW(Wave::SecondsFromStart(WaveFile(2, 1, 16, "ab")), ContentError);
}

TEST(MixerTest, ResamplesByPitchAndLoopsWithoutASeam)
{
    Mixer mixer(kRate);
    // The sound has 250 frames a second and plays at pitch 2, so each output frame moves half a
    // source frame. After one frame of delay the left side reads 0, 0.25, 0.5, and then 0.25
    // again, halfway from the last frame back to the first.
    mixer.Start(std::make_shared<Sound>(Sound{{0, 16384}, 1, kRate / 4}), {Vec2(1, 0), 2, true}, 0.001);
    std::array<float, 14> samples;
    mixer.Fill(samples);
    EXPECT_THAT(samples, testing::ElementsAre(0, 0, 0, 0, 0.25f, 0, 0.5f, 0, 0.25f, 0, 0, 0, 0.25f, 0));
}

TEST(MixerTest, RoundsPeaksAndEasesAStop)
{
    Mixer mixer(kRate);
    const auto loud = std::make_shared<Sound>(Sound{std::vector<int16_t>(kRate, 20000), 1, kRate});
    // Each voice peaks at 20000 / 32768, about 0.61, so the two add up to about 1.22 and have to
    // be bent back below 1.
    const std::array voices{mixer.Start(loud, {}), mixer.Start(loud, {})};
    std::array<float, 40> samples;
    mixer.Fill(samples);
    EXPECT_GT(samples[0], 0.9f);
    EXPECT_LT(samples[0], 1);

    for (const Mixer::VoiceId voice : voices)
        mixer.Stop(voice);
    // This fill covers 20 milliseconds, in which the stopped voices must fade from near their old
    // level down to exactly 0 rather than break off.
    mixer.Fill(samples);
    EXPECT_GT(samples.front(), 0.5f);
    EXPECT_EQ(samples.back(), 0);
}

TEST(MixerTest, AStreamedSoundIsHeardAsTheWholeOneWhileReadingOnlyAFewSecondsAhead)
{
    // Longer than what a stream keeps ahead, so that it wraps round its ring and round the sound.
    const size_t frames = Mixer::kStreamFrames * 2 + 123;
    std::string data;
    // Scattered values make neighbouring frames differ, so a frame read from the wrong place shows
    // up in the comparison.
    for (size_t i = 0; i < frames * 2; ++i)
        data += Bytes((i * 2654435761u) >> 7 & 0x7fff, 2);
    const std::string file = WaveFile(1, 2, 16, data);
    const Wave wave(file);
    size_t mostRead = 0;
    bool isGone = false;
    // Stands in for the file reader of a stream. It refers to the local file and flag, so both
    // must live as long as the streamed sound may read.
    const auto read = [&](size_t offset, size_t count) -> std::optional<std::string> {
        mostRead = std::max(mostRead, count);
        return isGone ? std::nullopt : std::optional(file.substr(offset, count));
    };
    const auto whole = std::make_shared<Sound>(wave.Decode());
    const auto streamed = std::make_shared<Sound>(wave.Streamed(read));
    EXPECT_TRUE(streamed->samples.empty());
    EXPECT_EQ(streamed->FrameCount(), frames);

    Mixer heard(kRate);
    Mixer expected(kRate);
    const Mixer::Controls controls{Vec2(0.5f), 1.5f, true};
    heard.Start(streamed, controls);
    expected.Start(whole, controls);
    std::vector<float> got(2000);
    std::vector<float> want(2000);
    // Counts output frames, two samples each. At pitch 1.5, three lengths of output run through
    // the sound four and a half times. Pump comes before each Fill because it is what reads ahead
    // for the stream.
    for (size_t done = 0; done < frames * 3; done += got.size() / 2) {
        heard.Pump();
        heard.Fill(got);
        expected.Fill(want);
        ASSERT_EQ(got, want) << done;
    }
    // A frame takes 4 bytes here, so no single read asks for more than kStreamFrames frames.
    EXPECT_LE(mostRead, Mixer::kStreamFrames * 4);

    // A game that falls behind hears silence, not old frames; a file that has gone ends in silence too.
    isGone = true;
    // Without Pump nothing new is read, and at pitch 1.5 this many output frames use up more than
    // the stream holds.
    for (size_t done = 0; done < Mixer::kStreamFrames; done += got.size() / 2)
        heard.Fill(got);
    heard.Pump();
    heard.Fill(got);
    EXPECT_THAT(got, testing::Each(0.0f));
}

// A device that the test draws on by hand. It must outlive the world.
struct Speaker : AudioOutput {
    explicit Speaker(bool isPresent)
    {
        if (isPresent)
            provision.emplace(*this);
    }
    int SampleRate() const override { return kRate; }
    void SetFeed(AudioFeed* newFeed) override { feed = newFeed; }

    AudioFeed* feed = nullptr;
    std::optional<Host::Provision<AudioOutput>> provision;
};

// Bases are built in the order listed and destroyed in reverse, so with Speaker first the device
// is there before the world starts and still there while it ends.
class SourceTest : private Speaker, public WorldTest {
protected:
    explicit SourceTest(bool hasDevice) : Speaker(hasDevice)
    {
        // One second of a constant 0.5, so any other level that is heard comes from the volumes
        // alone.
        AddFile("Hum.wav", WaveFile(1, 1, 8, std::string(kRate, '\xc0')));
        m_Source = SpawnWith<AudioSource>("{m_Clip: Hum}");
    }

    // The last left and right samples of the next tenth of a second.
    Vec2 Hear()
    {
        // World and device advance by the same tenth of a second: two frames of 0.05, then 100
        // pairs of samples.
        RunFrames(2, 0.05f);
        std::array<float, kRate / 5> samples;
        feed->Fill(samples);
        return {samples[samples.size() - 2], samples.back()};
    }

    Ref<AudioSource> m_Source;
};

struct SilentSourceTest : SourceTest {
    SilentSourceTest() : SourceTest(false) {}

    // Runs the world until the source stops and returns the unscaled time that took. A source that
    // does not stop is given up after about 5 seconds, which is how the looping case ends.
    float SecondsLeft()
    {
        const float start = Time::UnscaledNow();
        RunUntil([&] { return !m_Source->IsPlaying(); }, 5);
        return Time::UnscaledNow() - start;
    }
};

struct HeardSourceTest : SourceTest {
    HeardSourceTest() : SourceTest(true) {}
};

TEST_F(SilentSourceTest, RunsOutByPitchWhateverTheTimeScale)
{
    Time::SetScale(0);
    m_Source->SetPitch(2);
    m_Source->Play();
    EXPECT_NEAR(SecondsLeft(), 0.5f, 0.02f);
    // A second of waiting counts as playing, so the half second that the clip lasts at pitch 2
    // makes 1.5 in all.
    m_Source->PlayScheduled(AudioSource::ClockTime() + 1);
    EXPECT_NEAR(SecondsLeft(), 1.5f, 0.02f);

    m_Source->SetLoop(true);
    // Looping applies to Play but not to a one-shot, which still ends after half a second.
    m_Source->PlayOneShot(m_Source->Clip());
    EXPECT_NEAR(SecondsLeft(), 0.5f, 0.02f);
    m_Source->Play();
    EXPECT_GT(SecondsLeft(), 4);
    m_Source->GetObject().SetActive(false);
    m_Source->Play();
    EXPECT_FALSE(m_Source->IsPlaying());
}

// A long file is measured by its headers; one shorter than what is read of its start, by the sound that it holds.
TEST_F(SilentSourceTest, AClipLastsAsLongAsItsFileHoldsWhetherLongOrCutShort)
{
    const std::string file = WaveFile(1, 1, 8, std::string(size_t(5 * kRate), '\xc0'));
    AddFile("Long.wav", file);
    // Leaves 500 of the 5000 data bytes, half a second, although the header still promises five.
    AddFile("Cut.wav", file.substr(0, file.size() - size_t(4.5f * kRate)));
    EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("Long")->Length(), 5);
    m_Source->SetClip(Resources::Load<AudioClip>("Cut"));
    EXPECT_FLOAT_EQ(m_Source->Clip()->Length(), 0.5f);
    m_Source->Play();
    EXPECT_NEAR(SecondsLeft(), 0.5f, 0.02f);
}

TEST_F(SilentSourceTest, APausedClipContinuesUnlessItIsSetAnew)
{
    for (const bool setAnew : {false, true}) {
        m_Source->Play();
        RunSeconds(0.75f);
        m_Source->Pause();
        EXPECT_FALSE(m_Source->IsPlaying());
        RunSeconds(2);
        if (setAnew)
            m_Source->SetClip(m_Source->Clip());
        m_Source->Play();
        // After 0.75 of a one-second clip a quarter is left, and the pause uses up nothing.
        // Setting a clip rewinds, even when it is the same one.
        EXPECT_NEAR(SecondsLeft(), setAnew ? 1 : 0.25f, 0.04f);
    }
}

TEST_F(HeardSourceTest, EveryFaderCounts)
{
    m_Source->Play();
    EXPECT_EQ(Hear(), Vec2(0.5f));
    m_Source->SetVolume(0.5f);
    m_Source->SetGroup(CreateAsset<AudioGroup>());
    m_Source->Group()->SetVolume(0.5f);
    m_Source->PlayOneShot(m_Source->Clip(), 2);
    // The clip gives 0.5 * 0.5 * 0.5 = 0.125 through source and group volume, and the one-shot at
    // scale 2 adds 0.25.
    EXPECT_EQ(Hear(), Vec2(0.375f));
    AudioListener::SetVolume(0);
    EXPECT_EQ(Hear(), Vec2(0));
    m_Source->SetIgnoreListenerVolume(true);
    EXPECT_EQ(Hear(), Vec2(0.375f));
    m_Source->Pause();
    EXPECT_EQ(Hear(), Vec2(0));
    m_Source->UnPause();
    EXPECT_EQ(Hear(), Vec2(0.375f));
    DestroyNow(m_Source);
    EXPECT_EQ(Hear(), Vec2(0));
}

TEST_F(HeardSourceTest, A3DSourceIsPannedAndFadesWithDistance)
{
    SpawnWith<AudioListener>();
    m_Source->SetSpatialBlend(1);
    m_Source->GetTransform().SetPosition(Vec3(25.5f, 0, 0));
    // The start lies between the ends of the first and second tenth of a second, so the first Hear
    // is silent and the second is not.
    m_Source->PlayScheduled(AudioSource::ClockTime() + 0.15);
    EXPECT_EQ(Hear(), Vec2(0));
    const Vec2 heard = Hear();
    EXPECT_FLOAT_EQ(heard.y, 0.25f);
    EXPECT_LT(heard.x, heard.y / 2);
    // The source is 25.5 away, so a limit of 12 silences it.
    m_Source->SetMaxDistance(12);
    EXPECT_EQ(Hear(), Vec2(0));
}

}  // namespace
}  // namespace engine
