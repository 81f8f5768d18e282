/*
 * Runs HapticsService against a recording device, an in-memory setting and a simulated clock, with
 * a configuration written to a temporary folder. Tests request vibrations by id, and Frame then
 * ticks the service once and moves the clock, so priorities, throttles and curve timing can be
 * checked to the millisecond. The later tests go through the static HapticsHelper and the UI
 * components, which depend on a service being registered and still alive.
 */
#include "core/Haptics/HapticsControls.h"
#include "core/Haptics/HapticsService.h"
#include "core/Timers/TimeProvider.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

// One recorded call to the device, stamped with simulated time. For a clip, duration holds the
// number of parts; a preset leaves both numbers at zero.
struct Played {
    std::string what;
    float amplitude = 0, duration = 0;
    std::int64_t atMs = 0;
};

// Records calls in place of vibrating. It keeps a reference to the clock, which must outlive it.
class RecordingDevice final : public platform::IHapticsDevice {
public:
    explicit RecordingDevice(engine::SimulatedWallClock& clock) : _clock(clock) {}
    void PlayConstant(float amplitude, float, float durationSeconds) override {
        // A failed call records nothing, so the count stops growing and every later constant
        // vibration fails too. With failFrom at 3, three are recorded and the fourth call throws.
        if (failFrom && played.size() >= *failFrom) throw std::runtime_error("the motor stalled");
        played.push_back({"constant", amplitude, durationSeconds, _clock.NowUnixMs()});
    }
    void PlayPreset(platform::HapticPreset) override {
        played.push_back({"preset", 0, 0, _clock.NowUnixMs()});
    }
    void PlayClip(const platform::HapticClip& clip) override {
        played.push_back({"clip", 0, static_cast<float>(clip.parts.size()), _clock.NowUnixMs()});
    }
    std::vector<Played> played;
    std::optional<std::size_t> failFrom;  // vibrations from this one on fail

private:
    engine::SimulatedWallClock& _clock;
};

// Keeps the setting in memory and counts the writes, so a test can tell a stored choice from one
// that was merely applied.
class MemoryRepository final : public core::IHapticsRepository {
public:
    bool GetHaptics() const override { return enabled; }
    void SetHaptics(bool value) override {
        enabled = value;
        ++writes;
    }
    bool enabled = true;
    int writes = 0;
};

// The priorities and throttles decide the outcomes below: ToggleOn outranks ButtonPress but rests
// for 1000 ms against 100. The curve falls from 1 to 0 in ten samples, and Empty has no keys on
// purpose.
constexpr std::string_view Config = R"(
_hapticDataList:
  ButtonPress: {type: ConstantHapticData, _priority: 1, _throttleMilliseconds: 100, _duration: 0.05, _amplitude: 0.4, _frequency: 0.8}
  ToggleOn: {type: EmphasisHapticData, _priority: 5, _throttleMilliseconds: 1000, _amplitude: 0.7, _frequency: 0.5}
  ToggleOff: {type: PresetHapticData, _priority: 1, _presetType: LightImpact}
  Clip: {type: FileHapticData, _hapticClip: {parts: [{at: 0, duration: 0.1, amplitude: 1, frequency: 0.5}, {at: 0.2, duration: 0.1, amplitude: 0.5, frequency: 0.5}]}}
  Curve: {type: CurveHapticData, _frequency: 0.5, _sampleCount: 10, _amplitudeCurve: {keys: [{time: 0, value: 1}, {time: 1, value: 0}]}}
  Empty: {type: CurveHapticData, _frequency: 0.5}
)";

class HapticsServiceTest : public testing::Test {
protected:
    HapticsServiceTest() {
        std::filesystem::create_directories(_folder / "config");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the assets are loaded from it.
        std::ofstream(_folder / "config" / "HapticsConfig-Android.yaml") << Config;
        _assets = engine::Assets::FromFolders({_folder});
        _config = _assets->Load<core::HapticsConfig>("HapticsConfig-Android");
        _service = std::make_unique<core::HapticsService>(repository, *_config, provider, device);
    }
    ~HapticsServiceTest() override { std::filesystem::remove_all(_folder); }

    // One frame: makes the requests in order, lets the service choose in LateTick, and only then
    // moves the clock, so a vibration is stamped with the time at which its frame began.
    void Frame(std::initializer_list<std::string_view> ids, std::int64_t thenMs = 16) {
        for (auto id : ids) service().TryPlay(id);
        service().LateTick();
        clock->Advance(static_cast<double>(thenMs) / 1000.0);
    }
    core::HapticsService& service() { return *_service; }
    core::HapticsConfig* config() { return _config.get(); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& played : device.played) kinds.push_back(played.what);
        return kinds;
    }

    // The order of these members matters: the world takes the clock, the provider takes the world
    // and the device refers to the clock. The service is declared last, so it is destroyed before
    // everything it uses.
    std::shared_ptr<engine::SimulatedWallClock> clock =
        std::make_shared<engine::SimulatedWallClock>(1'000'000);
    engine::World world{clock, 1};
    core::TimeProvider provider{world};
    RecordingDevice device{*clock};
    MemoryRepository repository;

private:
    // The random suffix keeps test runs from sharing a folder, which the destructor deletes.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("railhead-haptics-" + std::to_string(std::random_device{}()));
    std::unique_ptr<engine::Assets> _assets;
    std::shared_ptr<core::HapticsConfig> _config;
    std::unique_ptr<core::HapticsService> _service;
};

TEST_F(HapticsServiceTest, OneVibrationAFrameTheHighestPriorityOutsideItsThrottle) {
    Frame({"ButtonPress", "ToggleOn"});  // priority 5 wins
    ASSERT_EQ(device.played.size(), 1u);
    EXPECT_FLOAT_EQ(device.played[0].amplitude, 0.7f);
    EXPECT_FLOAT_EQ(device.played[0].duration, 0.1f);
    // Only 16 ms have passed since ToggleOn played. ButtonPress lost the first frame without
    // playing, so its own throttle has not started.
    Frame({"ToggleOn", "ButtonPress"});  // ToggleOn is throttled: ButtonPress plays instead
    EXPECT_FLOAT_EQ(device.played.back().amplitude, 0.4f);
    Frame({"ToggleOn", "ButtonPress"});  // both throttled: nothing, and nothing carried over
    Frame({});
    EXPECT_EQ(device.played.size(), 2u);
    Frame({"ToggleOff", "ButtonPress"}, 200);  // equal priorities: the first requested
    EXPECT_EQ(Kinds().back(), "preset");
}

TEST_F(HapticsServiceTest, SwitchedOffNothingIsQueuedAndSwitchingForgetsThrottles) {
    Frame({"ToggleOn"});
    service().SetHaptics(false);
    Frame({"ToggleOn", "ButtonPress"});
    EXPECT_EQ(device.played.size(), 1u);
    service().TryPlay("ButtonPress");
    service().SetHaptics(true);
    // This is 32 ms after the first ToggleOn, far inside its 1000 ms throttle, so a second
    // vibration is possible only if the history was cleared.
    Frame({"ToggleOn"});  // no throttle history after switching back on
    EXPECT_EQ(device.played.size(), 2u);
    EXPECT_EQ(repository.writes, 2);
}

TEST_F(HapticsServiceTest, AnUnknownIdIsReportedAndTheOthersStillCompete) {
    const auto errors = engine::log::ErrorCount();
    Frame({"Nope", "ButtonPress", "Nope"});
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1) << "once a frame, however often it was asked for";
    EXPECT_EQ(device.played.size(), 1u);
}

TEST_F(HapticsServiceTest, ACurvePlaysItsSamplesAHundredMillisecondsApart) {
    // No time passes after this frame, so the loop below starts at the instant of the first
    // sample.
    Frame({"Curve"}, 0);
    // 100 frames of 16 ms cover 1600 ms, more than the 900 ms at which the tenth sample is due.
    for (int frame = 0; frame < 100; ++frame) Frame({}, 16);
    ASSERT_EQ(device.played.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Both numbers follow the curve: sample 3 has 1 - 0.3 = 0.7 as its duration and its
        // amplitude.
        EXPECT_NEAR(device.played[i].duration, 1.0f - 0.1f * i, 1e-5);
        EXPECT_NEAR(device.played[i].amplitude, 1.0f - 0.1f * i, 1e-5);
        // A sample plays in the first frame at or after its time, so it is less than one frame
        // late: sample 1 is due at 100 ms and plays at 112. Lateness must not add up. Counting
        // another 100 ms from 112 would put sample 2 in the frame at 224, past its limit of 216.
        EXPECT_GE(device.played[i].atMs - device.played[0].atMs, 100 * i);
        EXPECT_LT(device.played[i].atMs - device.played[0].atMs, 100 * i + 16);
    }
}

TEST_F(HapticsServiceTest, ACurveThatFailsMidwayIsReportedOnceAndEnds) {
    device.failFrom = 3;
    const auto errors = engine::log::ErrorCount();
    Frame({"Curve"}, 0);
    for (int frame = 0; frame < 100; ++frame) Frame({}, 16);
    EXPECT_EQ(device.played.size(), 3u);
    // Many frames follow the failure, so a single error shows that the curve was dropped and not
    // tried again.
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
}

TEST_F(HapticsServiceTest, ACurveWithoutKeysIsReportedAndPlaysNothing) {
    const auto errors = engine::log::ErrorCount();
    Frame({"Empty"});
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
    EXPECT_TRUE(device.played.empty());
    // The service still plays other vibrations after the failed one.
    Frame({"Clip"});
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"clip"}));
}

TEST_F(HapticsServiceTest, TheHelperReachesOnlyALiveService) {
    // The fixture already has a service, but the helper does not know it until Initialize is
    // called.
    core::HapticsHelper::Play("ButtonPress");  // before a service: nothing
    EXPECT_FALSE(core::HapticsHelper::GetHaptics());
    {
        // This service lives in an inner block so that it is destroyed while the helper still has
        // it registered.
        core::HapticsService other(repository, *config(), provider, device);
        core::HapticsHelper::Initialize(&other);
        EXPECT_TRUE(core::HapticsHelper::GetHaptics());
        core::HapticsHelper::Play("ButtonPress");
        other.LateTick();
    }
    EXPECT_EQ(device.played.size(), 1u);
    // The helper must have let go of the destroyed service; calling through the old pointer would
    // be undefined behaviour.
    core::HapticsHelper::Play("ButtonPress");  // the service has gone
    EXPECT_FALSE(core::HapticsHelper::GetHaptics());
}

TEST_F(HapticsServiceTest, TheSettingsToggleStoresTheChoiceFirstAndThenVibrates) {
    core::HapticsHelper::Initialize(&service());
    auto& object = world.CreateScene("Settings").CreateObject("HapticsToggle");
    // The object stays inactive while its components are added and linked, so the toggle and
    // button are already set when it becomes active.
    object.SetActive(false);
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    object.AddComponent<core::HapticsOnToggle>().toggle = &toggle;
    auto& button = object.AddComponent<engine::ui::Button>();
    object.AddComponent<core::HapticsOnClick>().button = &button;
    object.SetActive(true);
    EXPECT_TRUE(toggle.IsOn());  // the saved choice

    toggle.SetIsOn(false);  // off: stored first, so nothing vibrates
    Frame({});
    EXPECT_TRUE(device.played.empty());
    // The choice is stored before the vibration is requested. In the reverse order the service
    // would still be off and would drop the request.
    toggle.SetIsOn(true);
    Frame({});
    ASSERT_EQ(device.played.size(), 1u);
    EXPECT_FLOAT_EQ(device.played[0].amplitude, 0.7f);  // "ToggleOn"
    // One write for each change by the user. Showing the saved choice on activation writes
    // nothing.
    EXPECT_EQ(repository.writes, 2);
    EXPECT_TRUE(repository.enabled);

    button.OnClick().Invoke();
    Frame({}, 2000);
    EXPECT_FLOAT_EQ(device.played.back().amplitude, 0.4f);  // "ButtonPress"
    // The helper's registration is shared by all tests, so it is cleared before the fixture's
    // service is destroyed.
    core::HapticsHelper::Initialize(nullptr);
}

// The calls have no result to check: the test passes if they return without throwing or crashing.
TEST(GameControllerRumble, WithoutAControllerVibrationsDoNothing) {
    platform::GameControllerRumble rumble;
    EXPECT_FALSE(rumble.HasDevice());
    rumble.PlayConstant(1, 0.5f, 0.1f);
    rumble.PlayPreset(platform::HapticPreset::Failure);
    rumble.Update();
}

}  // namespace
