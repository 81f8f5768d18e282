#pragma once

// A test world with the popup service and its registries.

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/FakeAppStateHandler.h"
#include "core/Popups/PopupLoader.h"
#include "core/Popups/PopupService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Input.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace popup_test {

using core::testing::FakeAppStateHandler;

/// A world with the popup service of a project context, its templates read from `folder` (and
/// the shared looks of the game's own assets), and the interface taking taps.
template <typename Loader>
struct PopupWorld {
    explicit PopupWorld(std::string folder)
        : assets(engine::Assets::FromFolders({std::move(folder), RAILHEAD_SOURCE_ASSETS})) {
        engine::resources::Use(assets.get());
        world.SetActiveScene(scene);
        project.Bind<engine::World>().FromInstance(world);
        project.Bind<core::DynamicDiContainerResolver>().InterfacesAndSelf().AsSingle();
        project.Bind<FakeAppStateHandler>().InterfacesAndSelf().FromInstance(appState);
        project.Bind<core::PopupFactory>().Self().AsSingle();
        project.Bind<core::PresenterFactory>().Self().AsSingle();
        project.Bind<core::PopupEvents>().InterfacesAndSelf().AsSingle();
        project.Bind<core::PopupService>().InterfacesAndSelf().AsSingle();
        project.Bind<Loader>().InterfacesAndSelf().template Under<core::PopupLoader>().AsSingle();
    }
    ~PopupWorld() {
        project.Dispose();
        engine::resources::Use(nullptr);
    }
    void Start() {
        project.Initialize();
        project.Resolve<core::DynamicDiContainerResolver>().ContextEnter(project);
    }
    core::PopupService& Popups() { return project.Resolve<core::PopupService>(); }
    core::PopupEvents& Events() { return project.Resolve<core::PopupEvents>(); }

    void Frame(double seconds = 1.0 / 60.0) {
        world.Frame(seconds);
        input.EndFrame();
    }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    void Tap(glm::vec2 window) {
        input.PressPointer(window);
        Frame();
        input.ReleasePointer(window);
        Frame();
    }
    /// Taps the centre of the control on `object`; false when a tap there would not reach it.
    bool TapOn(engine::GameObject& object) {
        for (auto& control : ui.ReachableControls())
            if (control.object.Get() == &object) {
                Tap((control.rect.min + control.rect.max) * 0.5f);
                return true;
            }
        return false;
    }

    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Tweens tweens{world};
    engine::Input input;
    engine::ui::Interface ui{world, input};
    engine::Scene& scene = world.CreateScene("Entry");
    std::unique_ptr<engine::Assets> assets;
    FakeAppStateHandler appState;
    engine::Container project;
};

}  // namespace popup_test
