/*
 * Moves coroutine tasks between worker threads and the main thread in real time and checks where
 * they resume and what ending their owner does to them. The test thread plays the main thread:
 * FramesUntil keeps stepping the world while workers run, because a task that comes back is
 * resumed within a frame. State that both sides use while a worker runs is atomic; thread ids and
 * results are read after the task is done.
 */
#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using engine::Lifetime;
using engine::Task;
using engine::TaskStatus;
using namespace std::chrono_literals;

struct WorkerFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    Lifetime owner;
    const std::thread::id mainThread = std::this_thread::get_id();

    // Runs frames until `done` holds, in real time, for at most two seconds.
    template <typename Done>
    bool FramesUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + 2s;
        while (!done()) {
            // The limit turns a task that never ends into a failed test instead of a hang.
            if (std::chrono::steady_clock::now() > limit) return false;
            world.Frame(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
};

TEST_F(WorkerFixture, AHopToAWorkerComesBackToTheMainThread) {
    std::thread::id onWorker, back;
    int fromWorker = 0;
    auto task = [&]() -> Task<> {
        co_await time.ToWorker();
        onWorker = std::this_thread::get_id();
        co_await time.SleepOnWorker(5ms);
        co_await time.ToMainThread();
        back = std::this_thread::get_id();
        fromWorker = co_await time.RunOnWorker([] { return 6 * 7; });
    };
    auto started = task().Start(owner, "test");
    ASSERT_TRUE(FramesUntil([&] { return started.IsDone(); }));
    EXPECT_EQ(started.Status(), TaskStatus::Succeeded);
    EXPECT_NE(onWorker, mainThread);
    EXPECT_EQ(back, mainThread);
    EXPECT_EQ(fromWorker, 42);
}

TEST_F(WorkerFixture, ATaskThatEndsOnAWorkerReportsOnTheMainThread) {
    std::thread::id resumedOn;
    auto work = [&]() -> Task<int> {
        co_await time.ToWorker();
        // A body that leaves by an exception needs no co_return, even as a Task<int>. The throw
        // happens on the worker, but the awaiting task must catch it on the main thread.
        throw std::runtime_error("disk full");
    };
    auto outer = [&]() -> Task<> {
        try {
            co_await work().Start(owner, "saver");
        } catch (const std::runtime_error&) {
            resumedOn = std::this_thread::get_id();
        }
    };
    auto started = outer().Start(owner, "test");
    ASSERT_TRUE(FramesUntil([&] { return started.IsDone(); }));
    EXPECT_EQ(resumedOn, mainThread);
}

TEST_F(WorkerFixture, AnOwnerThatEndsWhileItsTaskLoopsOnAWorkerWaitsForItAndStopsIt) {
    std::atomic<int> passes{0};
    std::atomic<bool> inside{false};
    auto loop = [&]() -> Task<> {
        co_await time.ToWorker();
        while (true) {
            inside = true;
            std::this_thread::sleep_for(2ms);  // work that must not lose its owner midway
            ++passes;
            inside = false;
            co_await time.SleepOnWorker(1ms);
        }
    };
    auto started = loop().Start(owner, "save loop");
    ASSERT_TRUE(FramesUntil([&] { return passes.load() >= 3; }));
    // End has to block until the pass in progress is over, so inside is false when it returns. A
    // pass and its pause take about 3 ms, so the 20 ms below would show any further ones.
    owner.End();
    EXPECT_FALSE(inside.load());
    EXPECT_EQ(started.Status(), TaskStatus::Cancelled);
    const int after = passes.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(passes.load(), after);
}

TEST_F(WorkerFixture, ACancelledRunOnWorkerDropsItsResult) {
    std::atomic<bool> release{false};
    bool resumed = false;
    auto task = [&]() -> Task<> {
        // The function cannot finish before release is set, which happens after End, so the
        // cancellation surely comes first. End must not wait for this function, or release would
        // never be set.
        co_await time.RunOnWorker([&] {
            while (!release) std::this_thread::sleep_for(1ms);
        });
        resumed = true;
    };
    auto started = task().Start(owner, "test");
    owner.End();
    release = true;
    std::this_thread::sleep_for(10ms);
    world.Frame(1.0 / 60);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(started.Status(), TaskStatus::Cancelled);
}

}  // namespace
