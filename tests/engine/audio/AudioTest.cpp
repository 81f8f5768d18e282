/*
 * Checks sound synthesis, the volume conversion and playback through AudioSystem. Synthesis and
 * conversion are called directly, while playback runs in a world whose frames advance the sources.
 * Loopback output lets a test measure the rendered samples, and Silent output shows that timing
 * goes on without a device.
 */
#include "engine/audio/Audio.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AudioSystem;

engine::SoundRecipe Beep() {
    engine::SoundRecipe recipe;
    recipe.duration = 0.5;
    recipe.layers.push_back({.wave = "sine", .frequency = 440, .attack = 0.01, .decay = 1.0, .sustain = 1.0});
    return recipe;
}

// Root mean square level. Squaring keeps positive and negative samples from cancelling, so {1, -1}
// gives 1. Empty input gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

struct AudioFixture : testing::Test {
    // Must stay declared before scene, whose initialiser calls it.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Test");
};

TEST(Synthesize, IsRepeatableAndNeverClips) {
    auto recipe = Beep();
    recipe.volume = 3.0;  // asks for more than full scale
    recipe.layers.push_back({.wave = "noise", .gain = 5.0, .lowpass = 2000});
    const auto first = engine::Synthesize(recipe, 44100);
    EXPECT_EQ(first, engine::Synthesize(recipe, 44100));
    // Half a second at 44100 samples per second is 22050 samples.
    ASSERT_EQ(first.size(), 22050u);
    for (float sample : first) ASSERT_LE(std::abs(sample), 1.0f);
}

// The expected values follow 20 * ln(volume / 100): 50 gives 20 * -0.6931 = -13.8629, where a
// base-10 logarithm would give about -6.02. Volume 0 shares the result of 1, which avoids the
// logarithm of zero.
TEST(VolumeToDecibels, UsesTheNaturalLogarithmAndTreatsZeroAsOne) {
    struct Case {
        int volume;
        float decibels;
    };
    for (auto [volume, decibels] : {Case{100, 0.0f},
                                    {75, -5.7536f},
                                    {50, -13.8629f},
                                    {25, -27.7259f},
                                    {10, -46.0517f},
                                    {1, -92.1034f},
                                    {0, -92.1034f}}) {
        SCOPED_TRACE(volume);
        EXPECT_NEAR(engine::VolumeToDecibels(volume), decibels, 1e-3);
    }
}

TEST_F(AudioFixture, TheMixerParametersChangeWhatIsHeard) {
    AudioSystem audio(world, AudioSystem::Output::Loopback);
    if (!audio.Audible()) GTEST_SKIP() << "no loopback device";
    auto& source = scene.CreateObject("Source").AddComponent<engine::AudioSource>();
    source.clip = audio.ClipFromRecipe("beep", Beep());
    // Looping keeps the half-second clip from running out during the later renders.
    source.loop = true;
    source.Play();
    world.Frame(1.0 / 60);
    const double full = Rms(audio.Render(4410));
    EXPECT_GT(full, 0.05);

    ASSERT_TRUE(audio.Mixer().SetFloat("sfxVol", -40.0f));
    world.Frame(1.0 / 60);
    audio.Render(4410);  // the device glides to a new level over a few milliseconds
    const double quiet = Rms(audio.Render(4410));
    // A change of -40 dB is an amplitude factor of 10^(-40/20) = 0.01.
    EXPECT_NEAR(quiet / full, 0.01, 0.005);

    audio.Mixer().SetFloat("musicVol", -80.0f);  // another group: the effects are unchanged
    world.Frame(1.0 / 60);
    audio.Render(4410);
    EXPECT_NEAR(Rms(audio.Render(4410)), quiet, quiet * 0.2);
    EXPECT_FALSE(audio.Mixer().SetFloat("nosuchVol", 0.0f));
}

TEST_F(AudioFixture, WithoutADeviceSourcesStillKeepTime) {
    AudioSystem audio(world, AudioSystem::Output::Silent);
    EXPECT_FALSE(audio.Audible());
    auto& source = scene.CreateObject("Source").AddComponent<engine::AudioSource>();
    source.clip = audio.ClipFromRecipe("beep", Beep());
    source.PlayDelayed(0.2);
    world.Frame(0.1);
    EXPECT_FALSE(source.IsPlaying());
    world.Frame(0.15);
    EXPECT_TRUE(source.IsPlaying());
    // Forty frames add about 0.67 s to the 0.25 s already passed, well beyond 0.7 s, where a 0.5 s
    // clip started at 0.2 s ends.
    for (int i = 0; i < 40; ++i) world.Frame(1.0 / 60);
    EXPECT_FALSE(source.IsPlaying()) << "a half-second clip has ended";
    source.PlayOneShot(source.clip);  // harmless without a device
    source.Owner().Destroy();
    world.Frame(1.0 / 60);
}

}  // namespace
