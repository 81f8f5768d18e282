/*
 * Covers sound from the request to the rendered samples. AudioServiceFixture uses journal-keeping
 * fake sounds to check buffering, throttling and error reports, where a request made with TryPlay
 * sounds only at the flush in LateTick. AudioKindsFixture plays the real sound kinds on a silent
 * output that still keeps time. The asset tests compare the shipped configuration with the ids
 * that code and templates use, and the last tests check the components that ask for sounds. The
 * static AudioHelper is shared by all tests, so each one that sets it clears it again.
 */
#include "core/Audio/AudioConfig.h"
#include "core/Audio/AudioData.h"
#include "core/Audio/AudioHelper.h"
#include "core/Audio/AudioIds.h"
#include "core/Audio/AudioService.h"
#include "core/Audio/PlaySoundStep.h"
#include "core/Audio/SoundOnClick.h"
#include "core/Audio/SoundOnEnable.h"
#include "core/Audio/SoundOnToggle.h"
#include "core/LogCapture.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using core::AudioService;

/// A sound that notes when it is played, stopped or paused.
class RecordingAudio final : public core::IAudioData {
public:
    explicit RecordingAudio(std::int64_t throttleMs, std::map<std::string, int>& journal, std::string name)
        : _throttleMs(throttleMs), _journal(journal), _name(std::move(name)) {}
    // Entries are keyed by action and name, such as "play Coin", so one journal can serve all the
    // sounds of a test.
    void Play(engine::AudioSource&) override { ++_journal["play " + _name]; }
    void Stop(engine::AudioSource&) override { ++_journal["stop " + _name]; }
    void Pause(engine::AudioSource&) override { ++_journal["pause " + _name]; }
    const core::AudioSourceSettings& GetAudioSource() const override { return _settings; }
    std::int64_t GetThrottleMilliseconds() const override { return _throttleMs; }

private:
    std::int64_t _throttleMs;
    // Held by reference: the journal has to outlive the configuration that owns these sounds, and
    // the fixture declares it first for that.
    std::map<std::string, int>& _journal;
    std::string _name;
    core::AudioSourceSettings _settings;
};

struct AudioServiceFixture : testing::Test {
    std::shared_ptr<engine::SimulatedWallClock> wall =
        std::make_shared<engine::SimulatedWallClock>(1'000'000);
    engine::World world{wall, 1};
    engine::AudioSystem audio{world, engine::AudioSystem::Output::Silent};
    std::map<std::string, int> journal;
    core::AudioConfig config;
    // Declared last so that it is destroyed first, before the configuration and the world it was
    // built with.
    std::unique_ptr<AudioService> service;

    void Configure(std::string id, std::int64_t throttleMs) {
        // The tests call this before Start(), so that the service finds each sound when it sets up
        // its sources.
        config.Add(id, std::make_unique<RecordingAudio>(throttleMs, journal, id));
    }
    void Start() {
        service = std::make_unique<AudioService>(config, world);
        service->Initialize();
    }
    // One frame of `ms` milliseconds: the wall clock moves, then the service flushes.
    void Frame(double ms = 16) {
        wall->Advance(ms / 1000.0);
        world.Frame(ms / 1000.0);
        service->LateTick();
    }
};

TEST_F(AudioServiceFixture, EachDistinctRequestOfAFramePlaysOnce) {
    Configure("ButtonPress", 0);
    Configure("ToggleOn", 0);
    Start();
    // Ten requests for one id within a frame collapse into a single play, while the other id keeps
    // its own.
    for (int i = 0; i < 10; ++i) service->TryPlay("ButtonPress");
    service->TryPlay("ToggleOn");
    EXPECT_TRUE(journal.empty()) << "nothing sounds before the end of the frame";
    Frame();
    // Comparing the whole map also catches an unexpected stop, pause or extra sound, which a look
    // at single entries would miss.
    EXPECT_EQ(journal, (std::map<std::string, int>{{"play ButtonPress", 1}, {"play ToggleOn", 1}}));
    Frame();
    EXPECT_EQ(journal["play ButtonPress"], 1) << "the buffer is emptied by the flush";
    service->TryPlay("ButtonPress");
    Frame();
    EXPECT_EQ(journal["play ButtonPress"], 2) << "a throttle of 0 plays in every frame that asks";
}

TEST_F(AudioServiceFixture, AThrottledRequestIsDroppedAndDoesNotMoveTheLastPlay) {
    Configure("Coin", 100);
    Start();
    service->TryPlay("Coin");
    // Flushes without moving the clock, so the first play is dated at the starting time from which
    // the steps below count.
    Frame(0);
    struct Step {
        double afterMs;
        int plays;
    };
    // Played at 0; asked at 50 (dropped), 100 (plays: counted from 0, not 50), 150 (dropped), 200.
    for (auto [afterMs, plays] : {Step{50, 1}, {50, 2}, {50, 2}, {50, 3}}) {
        SCOPED_TRACE(afterMs);
        // The request goes in before the clock moves and is judged at the flush. The second one is
        // made at 50 and flushed at 100, where the 100 ms since the last play are over, so it
        // sounds; judged when it was made, it would be dropped.
        service->TryPlay("Coin");
        Frame(afterMs);
        EXPECT_EQ(journal["play Coin"], plays);
    }
}

TEST_F(AudioServiceFixture, AnUnknownIdIsReportedOncePerFrameAndHoldsNothingBack) {
    Configure("ButtonPress", 0);
    Start();
    core::testing::LogCapture log;
    // The unknown id comes first on purpose: the flush has to report it and still go on to the
    // known sound behind it. Asking twice gives one error, because repeated ids collapse within a
    // frame.
    service->TryPlay("Nope");
    service->TryPlay("Nope");
    service->TryPlay("ButtonPress");
    Frame();
    EXPECT_EQ(log.Errors("Audio with ID Nope not found in AudioConfig."), 1);
    EXPECT_EQ(journal["play ButtonPress"], 1);

    service->Stop("Nope");
    service->Pause("Nope");
    // The count is cumulative: one error from the flush, one from the stop and one from the pause.
    // These two are not buffered, so each call reports by itself and adds its own warning.
    EXPECT_EQ(log.Errors("Audio with ID Nope not found in AudioConfig."), 3);
    EXPECT_EQ(log.Warnings("Stop request failed, audio with ID Nope is not configured"), 1);
    EXPECT_EQ(log.Warnings("Pause request failed, audio with ID Nope is not configured"), 1);
    // No frame runs between these calls and the checks, so the journal shows that they do not wait
    // for the flush.
    service->Stop("ButtonPress");
    service->Pause("ButtonPress");
    EXPECT_EQ(journal["stop ButtonPress"], 1) << "stop and pause act at once";
    EXPECT_EQ(journal["pause ButtonPress"], 1);
}

TEST_F(AudioServiceFixture, SourcesLiveUnderOneObjectThatOutlivesScenesAndGoesWithTheService) {
    Configure("ButtonPress", 0);
    Configure("ToggleOn", 0);
    Start();
    auto* parent = world.PersistentScene().FindRoot("AudioSources");
    ASSERT_NE(parent, nullptr);
    // One child object per configured sound, named after its id and carrying its own source.
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_NE(parent->FindChild("ToggleOn")->GetComponent<engine::AudioSource>(), nullptr);

    service->Dispose();
    // The object is looked up only after another frame, so the test does not demand that it vanish
    // within Dispose() itself.
    world.Frame(0.016);
    EXPECT_EQ(world.PersistentScene().FindRoot("AudioSources"), nullptr);
}

TEST_F(AudioServiceFixture, TheHelperPlaysThroughTheServiceItWasGivenUntilThatEnds) {
    Configure("ButtonPress", 0);
    Start();
    core::testing::LogCapture log;
    core::AudioHelper::Initialize(service.get());
    core::AudioHelper::Play(core::AudioIds::ButtonPress);
    Frame();
    EXPECT_EQ(journal["play ButtonPress"], 1);

    service->Dispose();
    // The service object still exists here and has only been disposed. The helper must notice
    // that, drop the request and leave one warning that names the sound.
    core::AudioHelper::Play(core::AudioIds::ButtonPress);  // dropped, not sent to an ended service
    EXPECT_EQ(log.Warnings("ButtonPress"), 1);
    // The fixture is about to destroy the service, and the helper would otherwise carry its
    // pointer into the next test.
    core::AudioHelper::Initialize(nullptr);
}

// The sound kinds on real sources. Without a sound device sources still keep time, which is what
// these look at.
struct AudioKindsFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::AudioSystem audio{world, engine::AudioSystem::Output::Silent};
    // Only a reference: the component belongs to its object in the world, which is declared
    // earlier and so lives longer.
    engine::AudioSource& source =
        world.CreateScene("Test").CreateObject("Source").AddComponent<engine::AudioSource>();

    static std::unique_ptr<core::IAudioData> Read(const char* yaml) {
        // The `type` key in the text selects the concrete sound kind, and the remaining keys fill
        // its fields, just as in the configuration asset.
        return engine::assets::ReadAs<std::unique_ptr<core::IAudioData>>(
            engine::assets::ParseYaml(yaml, "test"));
    }
    void Seconds(double seconds) {
        // The margin absorbs the rounding error of adding up hundredths, so Seconds(0.2) runs 20
        // frames and not 21.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) world.Frame(0.01);
    }
};

TEST_F(AudioKindsFixture, ARandomPitchStaysInItsRangeAndAFixedRangeKeepsPitchOne) {
    auto fixed = Read("{type: RandomPitchAudioData, _pitchRange: [1, 1]}");
    // Set to something other than 1 first, so the check passes only if Play() really writes the
    // pitch.
    source.pitch = 0.5f;
    fixed->Play(source);
    EXPECT_EQ(source.pitch, 1.0f);

    auto ranged = Read("{type: RandomPitchAudioData, _pitchRange: [0.8, 1.25]}");
    // Both start outside the range, so the first draw replaces them. With a pitch that never
    // changed they would end up equal, and the spread checked below would be 0.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 50; ++i) {
        ranged->Play(source);
        lowest = std::min(lowest, source.pitch);
        highest = std::max(highest, source.pitch);
    }
    EXPECT_GE(lowest, 0.8f);
    EXPECT_LE(highest, 1.25f);
    EXPECT_GT(highest - lowest, 0.1f) << "the pitch is drawn anew each time";
}

TEST_F(AudioKindsFixture, AStandardSoundStartsItsSourceUnlessItIsAOneShot) {
    engine::SoundRecipe beep;
    // A single layer with default values is enough, since the test looks at whether the source
    // plays and not at how it sounds.
    beep.layers.push_back({});
    source.clip = audio.ClipFromRecipe("beep", beep);
    Read("{type: StandardAudioData, _oneShot: true}")->Play(source);
    EXPECT_FALSE(source.IsPlaying()) << "a one-shot leaves the source's own clip alone";
    auto standard = Read("{type: StandardAudioData}");
    standard->Play(source);
    EXPECT_TRUE(source.IsPlaying());
    standard->Pause(source);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioKindsFixture, AStartLoopEndSoundLoopsAfterItsStartAndEndsBeforeStartingAgain) {
    auto engineSound = Read(R"({type: StartLoopEndAudioData,
        _startClip: {duration: 0.3, layers: [{}]}, _loopClip: {duration: 0.5, layers: [{}]},
        _endClip: {duration: 0.2, layers: [{}]}})");
    // Makes the clips from the recipes and names them after the given id, hence "Engine/loop"
    // below. It has to come before the first Play().
    engineSound->Prepare(audio, "Engine");
    engineSound->Play(source);
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->Name(), "Engine/loop");
    EXPECT_TRUE(source.loop);
    // The start clip lasts 0.3 seconds, so at 0.2 the source, which holds the loop, is not playing
    // yet; at 0.4 it is. The two seconds after that are four lengths of the 0.5 second loop.
    Seconds(0.2);
    EXPECT_FALSE(source.IsPlaying()) << "the start clip sounds first";
    Seconds(0.2);
    EXPECT_TRUE(source.IsPlaying());
    Seconds(2.0);
    EXPECT_TRUE(source.IsPlaying()) << "the loop goes on";

    engineSound->Play(source);  // ends the loop, then begins again with the start
    EXPECT_FALSE(source.IsPlaying());
    // At 0.4 seconds the loop is back. That is past the 0.3 of the start clip but short of the 0.5
    // that the end and start clips would take one after the other, so the new start does not wait
    // for the end clip to finish.
    Seconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    engineSound->Stop(source);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioConfigAsset, HoldsEverySoundTheGameAsksForAndNoneClips) {
    engine::Assets assets;
    auto config = assets.Load<core::AudioConfig>("AudioConfig");
    using namespace core::AudioIds;
    // A missing sound would otherwise show itself only when the game asks for it, as a logged
    // error and silence.
    for (std::string_view id : {ButtonPress, ToggleOn, ToggleOff, RewardUnlock, Purchase, RailLaid, PerkCard,
                                LevelUp, Win, Lose, Music}) {
        SCOPED_TRACE(id);
        EXPECT_NE(config->GetAudio(id), nullptr);
    }
    // Rendered offline as the game renders them at start-up: every one soft, with headroom for
    // several at once, and free of clicks where it starts and ends.
    for (const auto& [id, sound] : config->GetAll()) {
        SCOPED_TRACE(id);
        const core::AudioSourceSettings& source = sound->GetAudioSource();
        const auto samples = engine::Synthesize(source.clip, engine::AudioSystem::SampleRate);
        ASSERT_FALSE(samples.empty());
        float peak = 0;
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
        // Rules out a recipe that renders to silence, which would pass the upper limits below
        // without trouble.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(std::abs(samples.front()), 0.01f) << "starts without a click";
        EXPECT_LT(std::abs(samples.back()), 0.01f) << "ends without a click";
        if (source.output == "Music") {
            EXPECT_TRUE(source.loop && source.playOnAwake) << "the music loops from the start";
            // The product is the level that is heard: a peak of 0.8 at volume 0.3 gives 0.24 and
            // passes, while at volume 0.4 it gives 0.32 and fails.
            EXPECT_LE(peak * source.volume, 0.25f) << "the music stays under the effects";
            // Music is exempt from the checks on throttle and length, which only make sense for
            // short effects.
            continue;
        }
        EXPECT_EQ(source.output, "SFX");
        EXPECT_GT(sound->GetThrottleMilliseconds(), 0) << "a burst of requests should not stack up";
        EXPECT_LE(source.clip.duration, 1.6) << "effects are short";
        EXPECT_LE(peak * source.volume, 0.6f);
    }
}

// The ids above are the ones the code asks for; the data names the rest. Every template of the
// game, and of the folder of extra features, is built without waking and its sounds looked up.
TEST(AudioConfigAsset, HoldsEverySoundATemplateAsksFor) {
    engine::Assets shipped;
    auto config = shipped.Load<core::AudioConfig>("AudioConfig");
    std::set<std::string> asked;
    // The empty list stands for the shipped templates alone; the second round adds the test
    // folder. The ids of both rounds go into one set, which is checked against the shipped
    // configuration.
    for (auto folders :
         {std::vector<std::filesystem::path>{},
          std::vector<std::filesystem::path>{std::filesystem::path(RAILHEAD_TEST_DATA) / "all_features"}}) {
        engine::Assets assets(folders);
        engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
        // While this is held, the templates are built with their fields filled in but do not wake,
        // so nothing starts to play and the names can simply be read.
        auto hold = world.HoldWake();
        auto& scene = world.CreateScene("Sounds");
        for (const auto& name : assets.List("templates", ".yaml")) {
            auto& root = assets.Instantiate(name, scene);
            for (auto* sound : root.GetComponentsInChildren<core::SoundOnEnable>(true))
                asked.insert(sound->sound);
            // Feedbacks contain other kinds of steps as well; the cast gives null for those and
            // they are skipped.
            for (auto* feedback : root.GetComponentsInChildren<engine::FeedbackPlayer>(true))
                for (const auto& step : feedback->Steps())
                    if (auto* play = dynamic_cast<const core::PlaySoundStep*>(step.get()))
                        asked.insert(play->sound);
            root.Destroy();
        }
    }
    // Without these known names, a search that found nothing would leave the set empty, and the
    // loop below would pass without checking a single sound.
    for (std::string_view id : {"Purchase", "PerkCard", "LevelUp", "Win", "Lose", "RailLaid"})
        EXPECT_TRUE(asked.contains(std::string(id))) << "buying, perks, results and track each sound: " << id;
    for (const auto& id : asked) {
        SCOPED_TRACE(id);
        EXPECT_NE(config->GetAudio(id), nullptr);
    }
}

TEST(AudioServiceBound, TheShippedMusicPlaysFromTheStartAndAnEffectAfterTheFrameThatAskedForIt) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::AudioSystem audio{world, engine::AudioSystem::Output::Loopback};
    // This test measures rendered samples, so it is skipped where the loopback output cannot be
    // opened.
    if (!audio.Audible()) GTEST_SKIP() << "no loopback device";
    engine::Assets assets;
    engine::Container container;
    container.Bind<engine::World>().FromInstance(world);
    container.BindInstance(typeid(core::AudioConfig), assets.Load<core::AudioConfig>("AudioConfig"));
    // NonLazy has the service created by Initialize(), without anyone resolving it. The music
    // check below depends on that, as nothing has asked for the service by then.
    container.Bind<AudioService>().InterfacesAndSelf().AsSingle().NonLazy();
    container.Initialize();
    // Each call renders the next 2205 samples and returns their root mean square, so it also moves
    // the output forward. Two calls in a row measure two different stretches of sound.
    auto rms = [&] {
        const auto samples = audio.Render(2205);
        double sum = 0;
        for (float sample : samples) sum += double(sample) * sample;
        return std::sqrt(sum / samples.size());
    };
    // The music starts with the service, on its own channel: muting the effects leaves it.
    audio.Mixer().SetFloat("sfxVol", engine::VolumeToDecibels(0));
    world.Frame(0.016);
    EXPECT_GT(rms(), 0.002) << "the music plays from the start";
    audio.Mixer().SetFloat("sfxVol", 0.0f);
    audio.Mixer().SetFloat("musicVol", engine::VolumeToDecibels(0));
    world.Frame(0.016);
    rms();  // the device glides to a new level over a few milliseconds
    EXPECT_LT(rms(), 1e-4) << "effects are silent until asked";
    container.Resolve<core::IAudioService>().TryPlay(core::AudioIds::ButtonPress);
    EXPECT_LT(rms(), 1e-4) << "nothing before the end of the frame";
    world.Frame(0.016);
    // The flush that starts the effect happens here, so the sound can only be measured after this
    // call.
    container.LateTick();
    EXPECT_GT(rms(), 0.01);
    container.Dispose();
}

/// Notes what is asked of it.
struct RequestLog final : core::IAudioService {
    std::vector<std::string> requests;
    // Keeps the ids in the order of the requests, repeats included, so tests can check both the
    // order and the number.
    void TryPlay(std::string_view id) override { requests.emplace_back(id); }
    void Stop(std::string_view) override {}
    void Pause(std::string_view) override {}
};

TEST(SoundOnControls, ButtonsAndTogglesAskForTheirSounds) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    RequestLog service;
    // The log is a local variable, so the helper has to be cleared before the test returns.
    core::AudioHelper::Initialize(&service);
    auto hold = world.HoldWake();  // as a scene file does: fields first, then the wake
    auto& object = world.CreateScene("Menu").CreateObject("Settings");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    object.AddComponent<core::SoundOnClick>().button = &button;
    object.AddComponent<core::SoundOnToggle>().toggle = &toggle;
    hold.Release();
    world.Frame(0.016);  // the click sound is hooked up before the first frame, the toggle's at its wake
    button.Click();
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    // Changes the toggle without raising its event, so it must add no fourth request to the list
    // below.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(service.requests, (std::vector<std::string>{"ButtonPress", "ToggleOn", "ToggleOff"}));
    core::AudioHelper::Initialize(nullptr);
}

TEST(SoundOnControls, AnObjectAndAFeedbackAskForTheSoundsTheyName) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Tweens tweens{world};
    RequestLog service;
    core::AudioHelper::Initialize(&service);
    auto hold = world.HoldWake();
    auto& popup = world.CreateScene("Game").CreateObject("WinPopup");
    popup.AddComponent<core::SoundOnEnable>().sound = "Win";
    hold.Release();
    // No frame has run since the release, so the request must come from the wake itself.
    EXPECT_EQ(service.requests, (std::vector<std::string>{"Win"})) << "when it wakes active";
    popup.SetActive(false);
    // Hiding asks for nothing and showing asks once more, which makes two requests in all.
    popup.SetActive(true);
    EXPECT_EQ(service.requests.size(), 2u) << "and each time it is shown again";

    auto& feedback = popup.AddChild("Buy").AddComponent<engine::FeedbackPlayer>();
    auto step = std::make_unique<core::PlaySoundStep>();
    step->sound = "Purchase";
    feedback.Steps().push_back(std::move(step));
    feedback.Play();
    world.Frame(0.016);
    EXPECT_EQ(service.requests.back(), "Purchase");
    // Two for "Win" and one for "Purchase": the step asks exactly once per run, and adding the
    // child did not trigger the popup's own sound again.
    EXPECT_EQ(service.requests.size(), 3u);
    core::AudioHelper::Initialize(nullptr);
}

}  // namespace
