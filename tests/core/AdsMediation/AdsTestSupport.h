/*
 * Builds the ads of the game over the local video in a simulated world, and collects what they
 * publish. Constructing an AdsWorld binds the shared objects; Start() adds the ads bindings and
 * initializes the container, so the hub and the mediation can be resolved only after it. Time
 * moves only through Frame(), which Run() and Tap() call. Results are read in two ways: Heard
 * listens to the hub, while Records() reads back the video service's own file.
 */
#pragma once

// A test world with the ads of the project context over the local video.

#include "core/AdsMediation/AdsEvents.h"
#include "core/AdsMediation/AdsMediationInstaller.h"
#include "core/AdsMediation/IAdsMediationService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Input.h"
#include "engine/di/Container.h"
#include "engine/host/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Interface.h"
#include "platform/LocalAdView.h"
#include "platform/LocalRewardedVideo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace adstest {

/// A world with an interface and the project context's ads over the local video, built as the
/// composition root builds them once `Start()` is called.
struct AdsWorld {
    static constexpr double FrameSeconds = 1.0 / 60.0;

    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Input input;
    engine::ui::Interface ui{world, input};
    engine::Assets assets;
    // Declared before the video, which takes its path; the folder therefore also outlives the
    // video.
    TempFolder folder;
    platform::LocalRewardedVideo video{world, folder.Path()};
    engine::Container container;

    AdsWorld() {
        // The assets are registered globally and the destructor clears them again, so two of these
        // worlds must not be alive at once. A test that needs two gives each its own block.
        engine::resources::Use(&assets);
        container.Bind<engine::World>().FromInstance(world);
        container.Bind<engine::Time>().FromInstance(time);
        container.Bind<platform::LocalRewardedVideo>().Interfaces().FromInstance(video);
    }
    ~AdsWorld() {
        // Disposed by hand first, while the world, the time and the video that it was bound to
        // still exist.
        container.Dispose();
        engine::resources::Use(nullptr);
    }

    void Start(bool editor = false) {
        core::AdsMediationInstaller installer;
        if (editor)
            installer.BindEditor(container);
        else
            installer.Install(container);
        container.Initialize();
    }
    core::AdsEvents& Events() { return container.Resolve<core::AdsEvents>(); }
    core::IAdsMediationService& Mediation() { return container.Resolve<core::IAdsMediationService>(); }

    void Frame() {
        world.Frame(FrameSeconds);
        // Comes after the world's frame, so that a press or release made before Frame() is still
        // there for the interface to see.
        input.EndFrame();
    }
    void Run(double seconds) {
        // Adding up sixtieths leaves a rounding error, and the small margin keeps it from adding a
        // frame: Run(1.0) is 60 frames and Run(0.1) is 6.
        for (double done = 0; done < seconds - 1e-9; done += FrameSeconds) Frame();
    }
    /// Taps the reachable control named `name`, as a finger would; false when none is reachable.
    bool Tap(std::string_view name) {
        for (const auto& control : ui.ReachableControls()) {
            if (!control.object || control.object->Name() != name) continue;
            // The position is taken before the frames run, since the press may move or remove the
            // control. Press and release each get a frame, so a tap moves time on by two.
            const glm::vec2 at = control.rect.Center();
            input.PressPointer(at);
            Frame();
            input.ReleasePointer(at);
            Frame();
            return true;
        }
        return false;
    }
    /// What the video service was asked, and how its videos ended, from its record.
    std::vector<std::string> Records() const {
        std::vector<std::string> lines;
        // If no record has been written yet, the stream does not open and the list stays empty.
        std::ifstream file(video.RecordPath());
        for (std::string line; std::getline(file, line);) {
            // A line with a `call` is a request such as "load" or "show"; the others carry an
            // `outcome` such as "watched" or "closed".
            const auto record = nlohmann::json::parse(line);
            lines.push_back(record.contains("call") ? record["call"].get<std::string>()
                                                    : record["outcome"].get<std::string>());
        }
        return lines;
    }
};

/// Counts what the hub publishes.
struct Heard {
    std::vector<std::string> rewards, hidden, displayFailures;
    int loads = 0, loadFailures = 0;
    // Declared after the lists, so it is destroyed before the lists that the callbacks write to.
    engine::Lifetime lifetime;

    // The callbacks capture `this`, so the object has to stay where it was built. Events that were
    // published earlier may be missed, so create it before the action under test.
    explicit Heard(core::IAdsEvents& events) {
        events.OnRewardedAdReceiveRewardEvent().Subscribe(
            lifetime, [this](const core::AdEvent& event) { rewards.push_back(event.Placement); });
        events.OnRewardedAdHiddenEvent().Subscribe(
            lifetime, [this](const core::AdEvent& event) { hidden.push_back(event.Placement); });
        events.OnRewardedAdDisplayFailedEvent().Subscribe(
            lifetime, [this](const core::AdDisplayErrorEvent& event) {
                displayFailures.push_back(event.AdErrorEvent.ErrorMessage);
            });
        events.OnRewardedAdLoadSuccessEvent().Subscribe(lifetime, [this] { ++loads; });
        events.OnRewardedAdLoadFailedEvent().Subscribe(lifetime, [this] { ++loadFailures; });
    }
};

}  // namespace adstest
