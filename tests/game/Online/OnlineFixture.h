#pragma once

#include "../../core/Popups/PopupServiceStub.h"
#include "../../platform/Backend/BackendFixture.h"
#include "../SaveGame/SaveTestSupport.h"
#include "core/FakeAppStateHandler.h"

#include "core/Analytics/IAnalyticsService.h"
#include "engine/host/Preferences.h"
#include "game/Online/AuthenticationService.h"
#include "game/Online/CloudSaveUpdater.h"
#include "game/Online/FirebaseAuthenticationProcessor.h"
#include "game/Online/FirebaseService.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"

#include <memory>
#include <string>
#include <vector>

namespace online_test {

struct Popups : testing_fakes::PopupServiceStub {
    std::vector<core::PopupName> shown;
    void Shown(core::PopupName name) override { shown.push_back(name); }
};

/// The crash reporter and the analytics, as far as the sign-in tells them who the player is.
struct NamedToReporter final : platform::ICrashReporter {
    std::vector<std::string> ids;
    void Log(std::string_view) override {}
    void RecordNonFatal(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view id) override { ids.emplace_back(id); }
    void ReportUncaughtExceptionsAsFatal() override {}
};
struct NamedToAnalytics final : platform::IHostedAnalytics {
    std::vector<std::string> ids;
    engine::Task<> Initialize() override { co_return; }
    bool IsInitialized() const override { return true; }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(std::string_view, const platform::AnalyticsParameters&) override {}
    void SetUserId(std::string_view id) override { ids.emplace_back(id); }
};

/// A coin purse in the save, for tests that need local writes.
struct CoinsCommand final : game::ForceCommand {
    explicit CoinsCommand(int coins) : coins(coins) {}
    void Execute() override { Save().PlayTimeInSeconds = coins; }
    int coins;
};

/// One phone: a device of the backend with its own save and the online services over them, as
/// the entry context holds them. `Launch` builds them (again, after a restart).
struct Phone {
    backend_test::Device& device;
    engine::World& world;
    engine::Time& time;
    savetest::TempFolder saveFolder;
    engine::Preferences preferences{saveFolder.path};
    Popups popups;
    core::testing::FakeAppStateHandler appState;
    NamedToReporter reporter;
    NamedToAnalytics analytics;
    int reloads = 0;
    /// What the backend account is reached through; the device's own when not set.
    platform::IBackendAuth* backendAuth = nullptr;

    std::unique_ptr<savetest::Service> save;
    std::unique_ptr<game::FirebaseEvents> firebaseEvents;
    std::unique_ptr<game::AuthenticationEvents> events;
    std::unique_ptr<game::FirebaseAuthenticationProcessor> processor;
    std::unique_ptr<game::AppleAuthenticationRepository> appleRepository;
    std::unique_ptr<game::AuthenticationService> authentication;
    std::unique_ptr<game::CloudSaveUpdater> cloud;

    Phone(backend_test::Device& device, engine::World& world, engine::Time& time)
        : device(device), world(world), time(time) {
        preferences.SetInt(core::IAnalyticsService::AnalyticsConsentKey, 1);
    }
    ~Phone() { Close(); }

    void Launch() {
        Close();
        save = std::make_unique<savetest::Service>(
            savetest::Environment(saveFolder),
            core::SaveWriteLoop::Timing{std::chrono::milliseconds(5), std::chrono::milliseconds(20)});
        save->Initialize();
        firebaseEvents = std::make_unique<game::FirebaseEvents>();
        events = std::make_unique<game::AuthenticationEvents>();
        processor =
            std::make_unique<game::FirebaseAuthenticationProcessor>(backendAuth ? *backendAuth : device.auth);
        appleRepository = std::make_unique<game::AppleAuthenticationRepository>(*save);
        authentication = std::make_unique<game::AuthenticationService>(
            *events, *processor, *save, *firebaseEvents, *appleRepository, device.gameServices, device.apple,
            world, time, &reporter, &analytics);
        cloud = std::make_unique<game::CloudSaveUpdater>(*save, *events, popups, appState, *save,
                                                         device.database, time, preferences);
        cloud->SetRestart([this] { ++reloads; });
        cloud->Initialize();
        authentication->Initialize();
        firebaseEvents->OnFirebaseInitialized().Publish();
    }

    void Close() {
        if (cloud) cloud->Dispose();
        if (authentication) authentication->Dispose();
        cloud.reset();
        authentication.reset();
        processor.reset();
        appleRepository.reset();
        if (save) save->Dispose();
        save.reset();
    }

    game::Save& Record() { return save->Save(); }
};

struct OnlineFixture : backend_test::BackendFixture {
    /// Runs frames until `done` holds, at most five seconds of real time.
    template <typename F>
    bool RunUntil(F done) {
        // Generous: database work runs on workers, which a loaded machine or a sanitizer slows down.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frame();
        }
        return true;
    }
    void RunFor(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    std::optional<std::string> CloudValue(Phone& phone, const std::string& path) {
        return Await(phone.device.database.Get(path));
    }
};

}  // namespace online_test
