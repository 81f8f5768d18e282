#pragma once

// Test devices that share one local backend file.

#include "platform/Backend/BackendError.h"
#include "platform/Backend/BackendStore.h"
#include "platform/Backend/LocalBackendAuth.h"
#include "platform/Backend/LocalBackendDatabase.h"
#include "platform/Backend/LocalRemoteConfig.h"
#include "platform/Backend/ServiceScript.h"
#include "platform/SignIn/LocalAppleSignIn.h"
#include "platform/SignIn/LocalGameServicesSignIn.h"

#include "engine/scene/World.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace backend_test {

/// One device: its own data folder and its own connection to the shared backend file, as a second
/// process would have.
struct Device {
    std::filesystem::path folder;
    std::shared_ptr<platform::BackendStore> store;
    platform::LocalBackendAuth auth;
    platform::LocalBackendDatabase database;
    platform::LocalRemoteConfig remoteConfig;
    platform::LocalGameServicesSignIn gameServices;
    platform::LocalAppleSignIn apple;

    Device(std::filesystem::path dataFolder, const std::filesystem::path& backendFile, engine::Time& time,
           const std::string& account, platform::ServiceScript* script)
        : folder(std::move(dataFolder)),
          store(std::make_shared<platform::BackendStore>(backendFile)),
          auth(store, folder, time, script),
          database(store, auth, time, script),
          remoteConfig(store, folder, time, script),
          gameServices(account, store, folder, time, script),
          apple(account, store, time, script) {}
};

struct BackendFixture : testing::Test {
    static constexpr std::int64_t Epoch = 1'767'000'000'000;  // Unix milliseconds

    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("railhead-backend-" + std::to_string(std::random_device{}()));
    std::filesystem::path backendFile = root / "backend.sqlite";
    std::shared_ptr<engine::SimulatedWallClock> wallClock =
        std::make_shared<engine::SimulatedWallClock>(Epoch);
    engine::World world{wallClock, 1};
    engine::Time time{world};
    engine::Lifetime owner;
    platform::ServiceScript script;

    ~BackendFixture() override {
        owner.End();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::unique_ptr<Device> MakeDevice(const std::string& name, const std::string& account) {
        return std::make_unique<Device>(root / name, backendFile, time, account, &script);
    }

    void Frame() {
        world.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    /// Runs frames until the task is done (at most five seconds of real time) and gives its result,
    /// or rethrows its failure.
    template <typename T>
    T Await(engine::Task<T> task) {
        auto started = std::move(task).Start(owner, "test");
        // Generous: database work runs on workers, which a loaded machine or a sanitizer slows down.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!started.IsDone() && std::chrono::steady_clock::now() < limit) Frame();
        if (!started.IsDone()) throw std::runtime_error("the call did not complete");
        if constexpr (std::is_void_v<T>) {
            started.Result();
        } else {
            return started.Result();
        }
    }

    /// The code of the `BackendError` that the task fails with; a test failure when it succeeds.
    template <typename T>
    std::optional<platform::BackendErrorCode> FailureOf(engine::Task<T> task) {
        try {
            Await(std::move(task));
        } catch (const platform::BackendError& error) {
            return error.Code();
        }
        ADD_FAILURE() << "the call succeeded";
        return std::nullopt;
    }

    /// Signs the device in anonymously and links its game-services account.
    platform::BackendUser SignInAndLinkGameServices(Device& device) {
        Await(device.auth.SignInAnonymously());
        EXPECT_EQ(Await(device.gameServices.SignInInteractively()), platform::GameServicesStatus::Success);
        const auto code = Await(device.gameServices.RequestServerSideAccess(false));
        return Await(device.auth.LinkWithCredential(platform::Credential::GameServices(code)));
    }
};

}  // namespace backend_test
