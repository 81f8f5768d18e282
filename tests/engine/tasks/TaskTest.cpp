/*
 * Drives coroutine tasks through hand-stepped frames of a simulated world and checks when they
 * resume, how they end and what is undone on the way. A test writes its tasks as lambdas, starts
 * them under an owner, steps the world, then compares status and journal, where the order of
 * entries counts. Start runs a body at once up to its first wait, so some outcomes are there
 * before a frame has passed. The lambdas are named locals because a coroutine reads its captures
 * through the lambda object, which must outlive the run.
 */
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::CompletionSource;
using engine::Lifetime;
using engine::SharedTask;
using engine::Task;
using engine::TaskStatus;

constexpr double Frame60 = 1.0 / 60;

// Members are destroyed in reverse order: owner goes first, while time, world and journal still
// exist, and the journal goes last because a Sentinel holds a reference to it.
struct TaskFixture : testing::Test {
    std::vector<std::string> journal;
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    Lifetime owner;

    void Frames(int count, double seconds = Frame60) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
};

// Notes in the journal when it is destroyed: shows that a cancelled frame undid its locals.
struct Sentinel {
    std::vector<std::string>& journal;
    std::string name;
    ~Sentinel() { journal.push_back(fmt::format("~{}", name)); }
};

// At time scale 0, 60 frames add 1 s of unscaled time only, which is past the 0.5 s delay. The
// scaled wait has counted nothing by then, so 29 frames at scale 1 give it 0.483 s and leave it
// pending.
TEST_F(TaskFixture, GameTimeDelaysStandStillAtTimeScaleZeroAndUnscaledOnesDoNot) {
    auto waitFor = [&](bool unscaled) -> Task<> {
        co_await (unscaled ? time.UnscaledDelay(0.5) : time.Delay(0.5));
        journal.push_back(unscaled ? "unscaled" : "scaled");
    };
    auto scaled = waitFor(false).Start(owner, "test");
    auto unscaled = waitFor(true).Start(owner, "test");
    world.Clock().SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled"}));
    EXPECT_EQ(scaled.Status(), TaskStatus::Pending);

    world.Clock().SetTimeScale(1);
    Frames(29);
    EXPECT_EQ(scaled.Status(), TaskStatus::Pending);
    Frames(1);  // 30 frames of 1/60 s make the half second, rounding aside
    EXPECT_EQ(scaled.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(unscaled.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskFixture, FrameAndPhysicsWaitsResumeInTheirPhases) {
    std::vector<std::uint64_t> frames;
    int steps = 0;
    auto frameTask = [&]() -> Task<> {
        co_await time.NextFrame();
        frames.push_back(world.Clock().FrameCount());
        co_await time.NextFrame();
        frames.push_back(world.Clock().FrameCount());
    };
    auto stepTask = [&]() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await time.NextFixedStep();
            ++steps;
        }
    };
    Frames(1);
    frameTask().Start(owner, "test");
    stepTask().Start(owner, "test");
    EXPECT_TRUE(frames.empty());
    // A wait begun while a frame resumes the task belongs to the next frame, so frameTask records
    // only frame 2 here. A fixed-step wait begun in one step can end in the next step of the same
    // frame, so stepTask gets through two of its three waits.
    world.Frame(0.04);  // two physics steps in one frame
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(steps, 2);
    world.Frame(0.02);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(steps, 3);
}

TEST_F(TaskFixture, OwnerEndingDuringANestedWaitCancelsAndUndoesEveryFrame) {
    auto child = [&]() -> Task<int> {
        Sentinel sentinel{journal, "child"};
        co_await time.Delay(1.0);
        journal.push_back("child resumed");
        co_return 1;
    };
    auto parent = [&]() -> Task<> {
        Sentinel sentinel{journal, "parent"};
        // The child is awaited without Start, so it ends with the parent's owner, and its locals
        // are undone before the parent's.
        co_await child();
        journal.push_back("parent resumed");
    };
    // The watcher needs a separate owner: under the fixture's owner it would be cancelled too and
    // could not note what it caught.
    Lifetime other;
    auto started = parent().Start(owner, "test");
    auto watcher = [&]() -> Task<> {
        try {
            co_await started;
        } catch (const engine::TaskCancelled&) {
            journal.push_back("watcher saw cancellation");
        }
    };
    watcher().Start(other, "watcher");

    Frames(10);
    owner.End();
    EXPECT_EQ(started.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(journal, (std::vector<std::string>{"~child", "~parent", "watcher saw cancellation"}));
    // Two more seconds go past the child's 1 s delay and would show a wait that still tried to
    // resume the destroyed frame.
    Frames(120);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TaskFixture, WaitsOutlivingTheirTimeObjectAreUndoneByTheirOwner) {
    EXPECT_EQ(world.System<engine::Time>(), &time);
    auto shortLived = std::make_unique<engine::Time>(world);
    auto task = [&]() -> Task<> {
        Sentinel sentinel{journal, "waiting"};
        co_await shortLived->Delay(1.0);
        journal.push_back("resumed");
    };
    // Start reaches the Delay call while shortLived still exists. After the reset nothing counts
    // the second any more, so 2 s of frames leave the task pending, and ending the owner must
    // destroy the frame without the lost Time.
    auto started = task().Start(owner, "test");
    shortLived.reset();
    Frames(120);
    EXPECT_EQ(started.Status(), TaskStatus::Pending);
    owner.End();
    EXPECT_EQ(journal, (std::vector<std::string>{"~waiting"}));
}

TEST_F(TaskFixture, StartingWithAnEndedOwnerRunsNothing) {
    owner.End();
    bool ran = false;
    auto task = [&]() -> Task<> {
        ran = true;
        co_return;
    };
    // The ended owner is noticed before the body is entered, so the task is Cancelled when Start
    // returns, with no frame needed.
    EXPECT_EQ(task().Start(owner, "test").Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(ran);
}

TEST_F(TaskFixture, ATaskThatEndsItsOwnComponentStopsAtItsNextWait) {
    struct Host : engine::Component {};
    auto& host = world.CreateScene("Test").CreateObject("Host").AddComponent<Host>();
    auto task = [&]() -> Task<> {
        co_await time.NextFrame();
        // The component is the task's owner. Its destruction must not free the coroutine frame
        // while the body is still running in it, so the cut has to wait for a suspension.
        host.Destroy();
        journal.push_back("after destroy");  // same run: the owner is gone only at the next wait
        co_await time.NextFrame();
        journal.push_back("never");
    };
    auto started = task().Start(host);
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(started.Status(), TaskStatus::Cancelled);
}

TEST_F(TaskFixture, SharedTasksAndCompletionSourcesGiveEveryAwaiterTheOutcome) {
    CompletionSource<int> source;
    auto reader = [&](std::string name) -> Task<> {
        const int value = co_await source.Task();
        journal.push_back(fmt::format("{}={}", name, value));
    };
    reader("a").Start(owner, "test");
    reader("b").Start(owner, "test");
    EXPECT_EQ(source.Task().Status(), TaskStatus::Pending);
    // No world frame runs in this test: the two waiting readers resume in the order they began,
    // and the late one finds 7 already there and runs through within Start. The second SetResult
    // returns false and changes nothing.
    EXPECT_TRUE(source.SetResult(7));
    EXPECT_FALSE(source.SetResult(8));
    reader("late").Start(owner, "test");
    EXPECT_EQ(journal, (std::vector<std::string>{"a=7", "b=7", "late=7"}));
    EXPECT_EQ(source.Task().Result(), 7);

    CompletionSource<> failing;
    failing.SetFailure(std::make_exception_ptr(std::runtime_error("no")));
    EXPECT_EQ(failing.Task().Status(), TaskStatus::Failed);
    EXPECT_THROW(failing.Task().Result(), std::runtime_error);
}

TEST_F(TaskFixture, FailuresNobodyAwaitsAreLoggedWithTheOwnersName) {
    std::vector<std::string> errors;
    engine::log::SetListener([&](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) errors.emplace_back(line);
    });
    auto failing = [&]() -> Task<> {
        co_await time.NextFrame();
        throw std::runtime_error("broken rail");
    };
    // This handle is dropped at once, so nobody can await the failure and it is logged. The second
    // task's failure goes to the watcher and adds no log line.
    failing().Start(owner, "RailBuilder");
    auto awaited = failing().Start(owner, "Awaited");
    auto watcher = [&]() -> Task<> {
        try {
            co_await awaited;
        } catch (const std::runtime_error&) {
            journal.push_back("caught");
        }
    };
    watcher().Start(owner, "watcher");
    Frames(2);
    awaited = {};
    // The listener refers to a local vector, so it is removed before ASSERT_EQ, which leaves the
    // test at once when it fails.
    engine::log::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RailBuilder"), std::string::npos);
    EXPECT_NE(errors[0].find("broken rail"), std::string::npos);
    EXPECT_EQ(journal, (std::vector<std::string>{"caught"}));
}

TEST_F(TaskFixture, WaitUntilChecksOnceAFrameAndPassesOnItsConditionsFailure) {
    int frames = 0;
    bool open = false;
    auto gate = [&]() -> Task<> {
        co_await time.WaitUntil([&] {
            ++frames;
            return open;
        });
    };
    auto waiting = gate().Start(owner, "test");
    Frames(3);
    open = true;
    Frames(1);
    EXPECT_EQ(waiting.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(frames, 5);  // at once, then once in each of four frames

    auto broken = [&]() -> Task<> {
        co_await time.WaitUntil([]() -> bool { throw std::runtime_error("x"); });
    };
    // The first check happens inside Start, so the throw has already become Failed with no frame
    // run.
    EXPECT_EQ(broken().Start(owner, "test").Status(), TaskStatus::Failed);
}

TEST_F(TaskFixture, WhenAllWaitsForEveryTaskAndEndsThemWithItsOwner) {
    auto wait = [&](double seconds, std::string name) -> Task<> {
        Sentinel sentinel{journal, name};
        co_await time.Delay(seconds);
        journal.push_back(name);
    };
    auto both = [&]() -> Task<> {
        std::vector<Task<>> tasks;
        tasks.push_back(wait(0.1, "short"));
        tasks.push_back(wait(0.3, "long"));
        co_await engine::WhenAll(std::move(tasks));
        journal.push_back("all");
    };
    auto started = both().Start(owner, "test");
    // 12 frames make 0.2 s: past the 0.1 s wait, short of the 0.3 s one. Ending the owner then
    // undoes the longer task's frame, which gives "~long" with no "long" before it.
    Frames(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"short", "~short"}));
    owner.End();
    EXPECT_EQ(journal, (std::vector<std::string>{"short", "~short", "~long"}));
    EXPECT_EQ(started.Status(), TaskStatus::Cancelled);

    // The fixture's owner has ended and would cancel new tasks at Start, so the second half needs
    // a fresh Lifetime.
    Lifetime second;
    auto failing = [&]() -> Task<> {
        co_await time.NextFrame();
        throw std::runtime_error("first");
    };
    auto mixed = [&]() -> Task<> {
        std::vector<Task<>> tasks;
        tasks.push_back(wait(0.1, "fine"));
        tasks.push_back(failing());
        co_await engine::WhenAll(std::move(tasks));
    };
    auto outcome = mixed().Start(second, "test");
    Frames(10);
    EXPECT_EQ(outcome.Status(), TaskStatus::Failed);
    EXPECT_EQ(journal.back(), "~fine");  // waited for the slower one before failing
}

}  // namespace
