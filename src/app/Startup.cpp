#include "app/Startup.h"

#include "app/ApplicationInstaller.h"
#include "core/Development/CrashlyticsHelper.h"
#include "core/Popups/PopupService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/host/Application.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/FoundComponents.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"
#include "game/GameRuntime/Autoplay.h"
#include "game/SaveGame/SaveDriveCommand.h"
#include "platform/Attribution.h"
#include "platform/Clipboard.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"
#include "platform/LocalNotifications.h"
#include "platform/LocalRewardedVideo.h"
#include "platform/Ping.h"
#include "platform/SystemLinks.h"

namespace game {

void StartGame(engine::Application& application, bool opensOutsideLinks) {
    engine::World& world = application.World();

    // The engine's systems, then the local platform services; the application keeps them.
    auto& time = application.AddSystem<engine::Time>(world);
    auto& tweens = application.AddSystem<engine::Tweens>(world);
    application.AddSystem<engine::PhysicsWorld>(world);
    application.AddSystem<engine::NavMesh>(world);
    auto& analytics = application.AddSystem<platform::LocalAnalytics>(application.DataFolder());
    auto& crashReporter = application.AddSystem<platform::LocalCrashReporter>(application.DataFolder());
    auto& ping = application.AddSystem<platform::IcmpPing>();
    auto& attribution = application.AddSystem<platform::LocalAttribution>(application.DataFolder());
    auto& social = application.AddSystem<platform::LocalSocialSdk>(application.DataFolder());
    auto& notifications = application.AddSystem<platform::LocalNotifications>(application.DataFolder());
    auto& rewardedVideo =
        application.AddSystem<platform::LocalRewardedVideo>(world, application.DataFolder());
    auto& links =
        application.AddSystem<platform::LocalSystemLinks>(application.DataFolder(), opensOutsideLinks);
    auto& clipboard =
        application.AddSystem<platform::LocalClipboard>(application.DataFolder(), opensOutsideLinks);

    // Containers load designer assets by resource name through the catalogue.
    auto& assets = application.Assets();
    auto& loader = application.AddSystem<engine::ResourceLoader>(
        [&assets](std::string_view name, const std::type_info& type) {
            return engine::assets::LoadConfigAs(assets, name, type).value;
        });
    world.Provide(loader);
    application.OnShutdown([&world, &loader] { world.Withdraw(loader); });

    // The static facades, reset with the application.
    core::GameSceneHelper::Use(world, time);
    core::CrashlyticsHelper::Use(&crashReporter);
    application.OnShutdown([] {
        core::CrashlyticsHelper::Use(nullptr);
        core::GameSceneHelper::Reset();
    });

    // The project context, built whole before it wakes, then the first scene.
    {
        auto hold = world.HoldWake();
        engine::GameObject& root =
            application.Assets().Instantiate("ProjectContext", world.PersistentScene());
        auto& installer = root.AddComponent<app::ApplicationInstaller>(
            app::ApplicationServices{application, time, tweens, analytics, crashReporter, ping, rewardedVideo,
                                     notifications, links, clipboard, attribution, social});
        root.GetComponent<engine::ProjectContext>()->AddInstaller(installer);
    }
    // Interface canvases in the world (the build prompt's tap areas) are seen through the camera
    // drawn last: the enabled one of the highest depth.
    application.Ui().SetWorldCamera([&world] {
        engine::Camera* seen = nullptr;
        for (auto* camera : engine::FindAllKept<engine::Camera>(world))
            if (camera->ActiveAndEnabled() && (!seen || camera->depth >= seen->depth)) seen = camera;
        return seen ? seen->ViewProjectionMatrix() : glm::mat4(1.0f);
    });

    // The driver's `state` lists the open popups, oldest first.
    application.SetOpenPopups([&world] {
        auto* project = engine::ProjectContext::Find(world);
        auto* popups =
            project && project->Built() ? project->Container().TryResolve<core::PopupService>() : nullptr;
        return popups ? popups->ActivePopupNames() : std::vector<std::string>{};
    });
    core::GameSceneHelper::ReloadGame("Entry");
}

void AddDriverCommands(engine::Driver& driver) {
    AddSaveDriveCommand(driver);
    AddAutoplayCommand(driver);
}

}  // namespace game
