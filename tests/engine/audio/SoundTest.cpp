/*
 * Checks sounds written as XML, from the samples they are turned into up to a source that plays
 * them. Describe writes a description as an asset and parses it; Between, Hertz and Peak then
 * measure stretches of the synthesized samples, so pitch, timing and loudness are tested without
 * listening. The later tests measure the sounds that ship with the game and play a source with and
 * without a mixer.
 */
#include "engine/audio/AudioSource.h"
#include "engine/storage/Resources.h"
#include "support/AppTest.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class SoundTest : public AppTest {
protected:
    // Numbers the assets so that each description in a test gets a name of its own.
    Sound Describe(std::string_view xml) {
        const std::string name = fmt::format("Sound{}", ++described);
        WriteAsset(name + ".xml", xml);
        return Sound::Parse(name);
    }

    int described = 0;
};

// The result points into the samples, so the vector must outlive it, and both times must lie
// within its length.
std::span<const int16_t> Between(const std::vector<int16_t>& samples, float from, float to) {
    return {samples.begin() + RoundToInt(from * Sound::SampleRate),
            samples.begin() + RoundToInt(to * Sound::SampleRate)};
}

// Counts the rises through zero, one for each wave. One wave more or less in half a second is 2
// Hz, within the 3 that the tests allow.
float Hertz(std::span<const int16_t> samples) {
    int rises = 0;
    for (size_t index = 1; index < samples.size(); ++index) rises += samples[index - 1] < 0 && samples[index] >= 0;
    return static_cast<float>(rises) * Sound::SampleRate / static_cast<float>(samples.size());
}

// Needs at least one sample. The negation is done as an int, because the lowest int16_t has no
// positive counterpart in its own type.
float Peak(std::span<const int16_t> samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    return static_cast<float>(std::max<int>(-low, high)) / INT16_MAX;
}

TEST_F(SoundTest, PlaysNotesInTimeAndInTuneOnEveryWave) {
    for (const char* wave : {"sine", "triangle", "square", "saw"}) {
        SCOPED_TRACE(wave);
        const Sound sound = Describe(fmt::format(
            R"(<Sound tempo="120" level="0.5"><Voice wave="{}" gate="1">A4 - | Bb5:2</Voice></Sound>)", wave));
        // A beat is half a second at tempo 120: A4 until 0.5, a rest until 1, then Bb5 for two
        // beats until 2. The last 0.05 seconds are the note's fading tail, so silence is measured
        // from 0.6 and not from 0.5.
        const auto samples = sound.Synthesize();
        EXPECT_FLOAT_EQ(sound.Length(), 2.05f);
        EXPECT_NEAR(Hertz(Between(samples, 0, 0.5f)), 440, 3);
        EXPECT_EQ(Peak(Between(samples, 0.6f, 0.99f)), 0);
        EXPECT_NEAR(Hertz(Between(samples, 1, 2)), 932, 3);
        EXPECT_NEAR(Peak(samples), 0.5f, 0.001f);
    }
}

TEST_F(SoundTest, SweepsThroughAFilterAndWrapsALoopsTail) {
    const auto sweep = Describe(R"(<Sound><Voice pitch="100 4000" length="1" lowpass="400"/></Sound>)").Synthesize();
    // The pitch rises evenly, so around the middle it is (100 + 4000) / 2 = 2050. Near the end it
    // is far above the filter's 400 and almost gone.
    EXPECT_NEAR(Hertz(Between(sweep, 0.4f, 0.6f)), 2050, 20);
    EXPECT_LT(Peak(Between(sweep, 0.9f, 1)), 0.02f);

    const auto loop =
        Describe(R"(<Sound loopBeats="2"><Voice step="0.5" release="0.3">- C4</Voice></Sound>)").Synthesize();
    // The one-beat pattern is repeated to fill two beats of a second each. C4 ends at 1 and at 2,
    // and the tail of the second must wrap to the start, making it equal to the stretch after 1.
    ASSERT_EQ(loop.size(), 2 * Sound::SampleRate);
    EXPECT_GT(Peak(Between(loop, 0, 0.1f)), 0.2f);
    EXPECT_TRUE(std::ranges::equal(Between(loop, 0, 0.2f), Between(loop, 1, 1.2f)));
}

TEST_F(SoundTest, MistakesAreReported) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<Sound><Voice>H4</Voice></Sound>", "no note"},
        {"<Sound><Voice>C4:0</Voice></Sound>", "no length"},
        {R"(<Sound loopBeats="4"><Voice>C4 D4 E4</Voice></Sound>)", "do not divide"},
        {R"(<Sound><Voice lowpass="0"/></Sound>)", "above 0"},
        {R"(<Sound><Voice like="Tuba"/></Sound>)", "Tuba"}};
    for (const auto& test : cases) {
        EXPECT_THAT([&] { Describe(test.first); }, ThrowsMessage<ContentError>(HasSubstr(test.second)));
    }
}

TEST_F(SoundTest, TheGamesSoundsAreAudibleAndNeitherClipNorClick) {
    const auto paths = Resources::List("Sounds", ".xml");
    // Without any paths the loop would pass with nothing checked.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto samples = Sound::Parse(path).Synthesize();
        double energy = 0;
        // Taken as double, since the sum of the squares would soon overflow an int.
        for (const double sample : samples) energy += sample * sample;
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())) / INT16_MAX, 0.02);
        EXPECT_LT(Peak(samples), 0.99f);
        // A jump of more than a twentieth of full scale from the last sample to the first would be
        // heard as a click when looped.
        EXPECT_LT(std::abs(samples.back() - samples.front()), INT16_MAX / 20);
    }
}

TEST_F(SoundTest, ASourcePlaysForItsLengthWithOrWithoutADevice) {
    // Has OpenAL Soft play to no real device. It must be set before Restart opens one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    for (const bool headless : {true, false}) {
        options.headless = headless;
        Restart();
        EXPECT_EQ(Mixer::Current() == nullptr, headless);
        const auto source = SceneObject::Create()->Add<AudioSource>();
        source->clip = Describe(R"(<Sound><Voice length="0.95"/></Sound>)");
        // The sound lasts 0.95 seconds and a tail of 0.05; at double pitch that is half a second,
        // between the two checks.
        source->pitch = 2;
        source->Play();
        Wait(0.45f);
        EXPECT_TRUE(source->IsPlaying());
        Wait(0.1f);
        EXPECT_FALSE(source->IsPlaying());

        source->loop = true;
        source->Play();
        Wait(3);
        EXPECT_TRUE(source->IsPlaying());
        source->SetEnabled(false);
        // Play on a disabled source is dropped, not kept until it is enabled.
        source->Play();
        source->SetEnabled(true);
        EXPECT_FALSE(source->IsPlaying());

        if (headless) continue;
        // Start may give no channel at first, so frames pass until it does.
        std::optional<Mixer::Channel> channel;
        while (!(channel = Mixer::Current()->Start(source->clip, {}))) Step();
        Mixer::Current()->Release(*channel);
    }
}

TEST_F(SoundTest, APositionedSourceFadesWithDistanceAndComesFromItsSide) {
    // The listener has turned around, so a source at positive x is on its left, where pan is
    // negative.
    Spawn(R"(<Object rot="0 180 0"><AudioListener/></Object>)");
    const auto source =
        Spawn(R"(<Object pos="25 0 0"><AudioSource volume="0.5" maxDistance="100"/></Object>)")->Get<AudioSource>();
    EXPECT_EQ(source->HeardLevels().gain, 0.5f);
    source->spatialBlend = 1;
    // A quarter of the way to maxDistance leaves 0.75 of the volume 0.5. The curve set below falls
    // to 0 at half the distance, so it leaves half of the volume there.
    EXPECT_FLOAT_EQ(source->HeardLevels().gain, 0.375f);
    EXPECT_LT(source->HeardLevels().pan, -0.5f);
    source->rolloff = Curve::Parse("0:1 0.5:0");
    EXPECT_FLOAT_EQ(source->HeardLevels().gain, 0.25f);
}

}  // namespace
