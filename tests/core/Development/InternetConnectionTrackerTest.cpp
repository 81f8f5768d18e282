/*
 * Drives the connection tracker through simulated time and checks when it pings and when it shows
 * the bad-connection sign. A scripted ping reads the same wall clock the fixture advances, so each
 * send time and answer is exact to the frame. Tests set the ping's behaviour, call Place once to
 * wire the tracker, then step frames and look at the sign, the recorded sends or the log.
 */
#include "core/Development/InternetConnectionTracker.h"
#include "core/LogCapture.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/host/Settings.h"
#include "engine/scene/World.h"
#include "platform/Ping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// A ping whose requests answer after a set delay of wall-clock time, or never.
class ScriptedPing final : public platform::IPing {
public:
    explicit ScriptedPing(const engine::IWallClock& clock) : _clock(clock) {}

    std::int64_t answerAfterMs = -1;  // -1: never
    bool failToSend = false;
    std::vector<std::int64_t> sentAt;
    std::vector<std::string> sentTo;

    std::unique_ptr<platform::PingRequest> Send(const std::string& address) override {
        if (failToSend) throw std::runtime_error("no route to " + address);
        sentAt.push_back(_clock.NowUnixMs());
        sentTo.push_back(address);
        // The answer time is fixed when sending, so changing answerAfterMs later affects new
        // requests only. With a delay of 300, a request sent at 5,000,100 answers from 5,000,400
        // on.
        return std::make_unique<Request>(_clock, answerAfterMs < 0 ? -1 : _clock.NowUnixMs() + answerAfterMs);
    }

private:
    struct Request final : platform::PingRequest {
        Request(const engine::IWallClock& clock, std::int64_t at) : clock(clock), answerAt(at) {}
        // A negative time means the request never answers.
        bool Answered() override { return answerAt >= 0 && clock.NowUnixMs() >= answerAt; }
        const engine::IWallClock& clock;
        std::int64_t answerAt;
    };
    const engine::IWallClock& _clock;
};

// Resolves the one reference path the tracker's fields use.
class FieldsContext final : public engine::assets::ReadContext {
public:
    explicit FieldsContext(engine::GameObject& indicator) : _indicator(indicator) {}
    // Ignores the node and always gives the indicator, whatever name the YAML holds.
    engine::GameObject& ResolveObject(const engine::assets::DataNode&) override { return _indicator; }

private:
    engine::GameObject& _indicator;
};

struct TrackerFixture : testing::Test {
    static constexpr double FrameSeconds = 0.1;
    // Declared before the world and the ping because both are built from it.
    std::shared_ptr<engine::SimulatedWallClock> wall =
        std::make_shared<engine::SimulatedWallClock>(5'000'000);
    engine::World world{wall, 1};
    engine::Scene& scene = world.CreateScene("Entry");
    engine::GameObject& indicator = scene.CreateObject("BadConnection");
    ScriptedPing ping{*wall};
    engine::Container container;
    core::InternetConnectionTracker* tracker = nullptr;

    void Place() {
        // Any further binding a test needs must be made before Place, since the container is
        // initialised here.
        container.Bind<ScriptedPing>().Under<platform::IPing>().FromInstance(ping);
        container.Initialize();
        indicator.SetActive(false);
        tracker = &scene.CreateObject("Connection").AddComponent<core::InternetConnectionTracker>();
        FieldsContext context(indicator);
        // Fields are set before injection, so the tracker has its indicator by the time its
        // dependencies arrive.
        engine::assets::SetFields(
            *tracker, engine::assets::ParseYaml("{_badConnectionIndicator: BadConnection}", "t"), context);
        container.Inject(*tracker);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The wall clock moves first, so code run in this frame already sees the new time.
            wall->Advance(FrameSeconds);
            world.Frame(FrameSeconds);
        }
    }
};

TEST_F(TrackerFixture, WithNoAnswerTheSignShowsOnceTheLastAnswerIsOlderThanTwoSeconds) {
    Place();
    Frames(1);  // starts: the last answer counts from now
    const std::int64_t start = wall->NowUnixMs();
    // Twenty frames of 0.1 s make exactly 2000 ms, which is still within the limit; the next frame
    // makes 2100 ms.
    Frames(20);
    EXPECT_FALSE(indicator.ActiveSelf()) << "exactly two seconds is not too old";
    Frames(1);
    EXPECT_TRUE(indicator.ActiveSelf());
    // Abandoned once older than 2 s (at 2.1 s), the next one a second later.
    Frames(25);
    ASSERT_EQ(ping.sentAt.size(), 2u);
    EXPECT_EQ(ping.sentAt[0], start);
    // 2100 ms until the request is abandoned plus a 1000 ms pause.
    EXPECT_EQ(ping.sentAt[1] - ping.sentAt[0], 3100);
    EXPECT_TRUE(indicator.ActiveSelf());

    // The second request is still out and will never answer. It is dropped at 5.2 s after the
    // start, the third goes out at 6.2 s and answers at 6.4 s, well within the 40 frames that end
    // at 8.6 s.
    ping.answerAfterMs = 200;  // the network is back
    Frames(40);
    EXPECT_FALSE(indicator.ActiveSelf());
}

TEST_F(TrackerFixture, PingsTheBuildsAddressUnlessTheSceneNamesOne) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("railhead-ping-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.yaml") << "ping: 10.0.0.7\n";
    container.Bind<engine::Settings>().Self().FromInstance(
        std::make_shared<engine::Settings>(engine::Settings::Load(folder / "settings.yaml")));
    // The settings were already loaded, so the file is no longer needed.
    std::filesystem::remove_all(folder);
    Place();
    Frames(1);
    ASSERT_EQ(ping.sentTo, std::vector<std::string>{"10.0.0.7"});

    auto& other = scene.CreateObject("Other").AddComponent<core::InternetConnectionTracker>();
    FieldsContext context(indicator);
    engine::assets::SetFields(other, engine::assets::ParseYaml("{_pingAddress: 192.0.2.1}", "t"), context);
    container.Inject(other);
    Frames(1);
    // The second tracker shares the container and its settings, but its own field takes
    // precedence. The first tracker is still in its wait, so the last send is the new one's.
    EXPECT_EQ(ping.sentTo.back(), "192.0.2.1");
}

TEST_F(TrackerFixture, AnswersKeepTheSignHiddenAndSetTheRhythm) {
    ping.answerAfterMs = 300;
    Place();
    Frames(50);
    EXPECT_FALSE(indicator.ActiveSelf());
    ASSERT_GE(ping.sentAt.size(), 3u);
    // Answered after 300 ms, then a pause of 1000 ms.
    EXPECT_EQ(ping.sentAt[1] - ping.sentAt[0], 1300) << "one second after the answer";
}

TEST_F(TrackerFixture, AnAnswerAfterTheThresholdDoesNotCount) {
    // Longer than the two seconds after which a request is abandoned, so no answer is ever taken.
    ping.answerAfterMs = 2500;
    Place();
    Frames(60);
    EXPECT_TRUE(indicator.ActiveSelf());
}

TEST_F(TrackerFixture, AFailedSendIsLoggedAndTheLoopGoesOn) {
    core::testing::LogCapture log;
    ping.failToSend = true;
    Place();
    Frames(5);
    // One error in five frames shows that a failure also waits before the next try and does not
    // repeat every frame.
    EXPECT_EQ(log.Errors("Exception while pinging: no route to 127.0.0.1"), 1);
    ping.failToSend = false;
    ping.answerAfterMs = 0;
    // The failure came in the first frame, so the retry one second later falls inside these ten
    // frames, which end at 1.5 s.
    Frames(10);
    EXPECT_FALSE(ping.sentAt.empty());
    EXPECT_FALSE(indicator.ActiveSelf());
}

TEST_F(TrackerFixture, DestroyingItEndsTheLoopWithOneLine) {
    ping.answerAfterMs = 0;
    Place();
    Frames(3);  // answered; now in the pause between pings
    core::testing::LogCapture log;
    tracker->Owner().Destroy();
    // Three seconds outlast the one-second pause, so a loop still alive would have sent a second
    // ping.
    Frames(30);
    EXPECT_EQ(log.Infos("Ping service canceled."), 1);
    EXPECT_EQ(ping.sentAt.size(), 1u);
}

}  // namespace
