/*
 * Checks event streams: how a subject delivers while its handlers change it, how replay and
 * operators shape what arrives, and how timed streams follow game time. Handlers mostly append to
 * a vector captured by reference, and the test compares the whole sequence, so a wrong order, an
 * extra value and a missing one all fail. The timed tests share a fixture whose world advances
 * when the test asks for a frame, so published values and frames interleave exactly as written.
 */
#include "engine/base/Log.h"
#include "engine/rx/Subject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Disposable;
using engine::ReplaySubject;
using engine::Subject;
using engine::Unit;

TEST(Subject, HandlersMayUnsubscribeSubscribeAndPublishWhilePublishing) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // Both are declared before the first handler is made, because that handler captures them by
    // reference and assigns or disposes them while it runs.
    Disposable second;
    Disposable late;
    auto first = subject.Subscribe([&](int value) {
        seen.push_back(fmt::format("first {}", value));
        if (value == 1) {
            second.Dispose();  // later in this same publication: not called
            // The new handler misses the 1 being delivered now but receives the nested 2, so "late
            // 2" appears and "late 1" does not.
            late = subject.Subscribe([&](int v) { seen.push_back(fmt::format("late {}", v)); });
            subject.Publish(2);  // nested: delivered at once
        }
    });
    second = subject.Subscribe([&](int value) { seen.push_back(fmt::format("second {}", value)); });
    subject.Publish(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
}

TEST(Subject, DestroyedByItsOwnHandlerDeliversNoMore) {
    auto subject = std::make_unique<Subject<std::string>>();
    std::vector<std::string> seen;
    auto a = subject->Subscribe([&](const std::string& value) {
        seen.push_back(fmt::format("a {}", value));
        // Destroys the subject inside its own Publish. The value is recorded first, and b, which
        // is next in order, must not be called afterwards.
        subject.reset();
    });
    auto b =
        subject->Subscribe([&](const std::string& value) { seen.push_back(fmt::format("b {}", value)); });
    subject->Publish("going");
    EXPECT_EQ(seen, (std::vector<std::string>{"a going"}));
    a.Dispose();  // disposing after the subject is gone is harmless
}

TEST(Subject, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Subject<> subject;
    // The test compares against this starting count, so errors logged earlier in the same process
    // do not matter.
    std::size_t errors = engine::log::ErrorCount();
    int calls = 0;
    // Subscribed ahead of b, so b being called proves that delivery went on past the exception and
    // that Publish did not let it out.
    auto a = subject.Subscribe([]() { throw std::runtime_error("bad handler"); });
    auto b = subject.Subscribe([&] { ++calls; });
    subject.Publish();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
}

TEST(Subject, SubscriptionsTiedToALifetimeEndWithIt) {
    Subject<int> subject;
    int sum = 0;
    {
        // Leaving the block destroys the owner, which ends the subscription without a Disposable:
        // the 2 is added, the later 5 is not.
        engine::Lifetime owner;
        subject.Subscribe(owner, [&](int value) { sum += value; });
        subject.Publish(2);
    }
    subject.Publish(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST(ReplaySubject, GivesNewSubscribersWhatItRemembers) {
    ReplaySubject<int> all;
    // Remembers one value, so of 1, 2 and 3 a late subscriber gets 3, while the subject without a
    // limit replays all three in order.
    ReplaySubject<int> latest(1);
    for (int value : {1, 2, 3}) {
        all.Publish(value);
        latest.Publish(value);
    }
    std::vector<int> fromAll, fromLatest, firstOnly;
    auto a = all.Subscribe([&](int value) { fromAll.push_back(value); });
    auto b = latest.Subscribe([&](int value) { fromLatest.push_back(value); });
    // The replayed 1 completes this stream during Subscribe itself, so the 4 published later does
    // not reach it.
    auto c = all.First().Subscribe([&](int value) { firstOnly.push_back(value); });
    all.Publish(4);
    EXPECT_EQ(fromAll, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(fromLatest, (std::vector<int>{3}));
    EXPECT_EQ(firstOnly, (std::vector<int>{1}));
    EXPECT_EQ(all.SubscriberCount(), 1u);  // the first-only one let go by itself
}

TEST(Observable, OperatorsFilterMapTakeSkipAndMerge) {
    Subject<int> numbers;
    Subject<int> others;
    std::vector<std::string> seen;
    // Skip and Take come after the merge, so they count values from both sources together. Of 2,
    // 4, 9, 6 and 8, the 2 is skipped, the next three pass, and the 8 comes too late.
    auto subscription = engine::Merge(numbers.Where([](int v) { return v % 2 == 0; }), others.AsObservable())
                            .Skip(1)
                            .Take(3)
                            .Select([](int v) { return fmt::format("#{}", v); })
                            .Subscribe([&](const std::string& text) { seen.push_back(text); });
    for (int value : {1, 2, 3, 4}) numbers.Publish(value);
    others.Publish(9);
    numbers.Publish(6);
    numbers.Publish(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"#4", "#9", "#6"}));
    // Taking the third value releases both sources, although the subscription itself has not been
    // disposed.
    EXPECT_EQ(numbers.SubscriberCount(), 0u);
    EXPECT_EQ(others.SubscriberCount(), 0u);
}

struct StreamFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    // Built from the world, so it must stay declared after it: members are constructed in order
    // and destroyed in reverse.
    engine::Time time{world};
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
};

TEST_F(StreamFixture, IntervalsAndTimersCountGameTime) {
    std::vector<std::int64_t> ticks;
    int timers = 0;
    int unscaled = 0;
    auto interval = time.Interval(0.5).Subscribe([&](std::int64_t tick) { ticks.push_back(tick); });
    auto timer = time.Timer(0.3).Subscribe([&] { ++timers; });
    auto realTimer = time.UnscaledTimer(0.3).Subscribe([&] { ++unscaled; });
    int frames = 0;
    auto everyFrame = time.EveryFrame().Subscribe([&] { ++frames; });
    // At scale 0 the ten frames add one second of unscaled time and no game time, so the 0.3
    // second unscaled timer fires while the other timer and the interval stay silent.
    world.Clock().SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(timers, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(frames, 10);  // per-frame streams run while paused too
    world.Clock().SetTimeScale(1);
    Frames(10);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(timers, 1);
    world.Frame(1.0 / 3);  // a long frame delivers each period it spans
    // Game time goes from about 1.0 to 1.33 and then 1.67, so the period ending at 1.5 falls in
    // this second frame and brings tick 2.
    world.Frame(1.0 / 3);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
    interval.Dispose();
    Frames(20);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(StreamFixture, ThrottlesDropClicksWithinTheWindowAndKeepTheLastOfAFrame) {
    Subject<int> clicks;
    std::vector<int> passed, lastOfFrame;
    auto throttled = clicks.ThrottleFirst(time, 1.0).Subscribe([&](int v) { passed.push_back(v); });
    auto perFrame = clicks.ThrottleFrame(time).Subscribe([&](int v) { lastOfFrame.push_back(v); });
    // The 1 passes and opens the one second window, which drops the 2. The per-frame stream holds
    // back until the frame runs and then gives the 2, the last of the pair.
    clicks.Publish(1);
    clicks.Publish(2);
    Frames(1);
    clicks.Publish(3);
    world.Clock().SetTimeScale(0);  // paused: the window does not run out
    Frames(20);
    // Just 0.1 seconds of the window have passed in game time, so this is dropped by the first
    // throttle but still delivered by the per-frame one.
    clicks.Publish(4);
    world.Clock().SetTimeScale(1);
    Frames(10);
    clicks.Publish(5);
    // The per-frame stream needs one more frame to hand over the 5.
    Frames(1);
    EXPECT_EQ(passed, (std::vector<int>{1, 5}));
    EXPECT_EQ(lastOfFrame, (std::vector<int>{2, 3, 4, 5}));
}

}  // namespace
