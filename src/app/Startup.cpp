/*
 * Composes the running game on top of a bare application. StartGame adds the systems, publishes
 * them through the resource loader and the static facades, builds the project context around them
 * and then loads the entry scene. The steps hand on one struct of references, so each relies on
 * the application keeping its systems alive. What is registered outside the application, in the
 * world or in static facades, is paired with a shutdown callback that takes it back.
 */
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

namespace {

/// The engine's systems, then the local platform services; the application keeps them.
app::ApplicationServices AddSystems(engine::Application& application, bool opensOutsideLinks) {
    engine::World& world = application.World();
    auto& time = application.AddSystem<engine::Time>(world);
    auto& tweens = application.AddSystem<engine::Tweens>(world);
    application.AddSystem<engine::PhysicsWorld>(world);
    application.AddSystem<engine::NavMesh>(world);
    const auto& data = application.DataFolder();
    auto& analytics = application.AddSystem<platform::LocalAnalytics>(data);
    auto& crashReporter = application.AddSystem<platform::LocalCrashReporter>(data);
    auto& ping = application.AddSystem<platform::IcmpPing>();
    auto& attribution = application.AddSystem<platform::LocalAttribution>(data);
    auto& social = application.AddSystem<platform::LocalSocialSdk>(data);
    auto& notifications = application.AddSystem<platform::LocalNotifications>(data);
    auto& rewardedVideo = application.AddSystem<platform::LocalRewardedVideo>(world, data);
    // The flag goes to the clipboard as well as to the links, so both follow the same choice about
    // reaching outside the game.
    auto& links = application.AddSystem<platform::LocalSystemLinks>(data, opensOutsideLinks);
    auto& clipboard = application.AddSystem<platform::LocalClipboard>(data, opensOutsideLinks);
    // Filled by position in the order of the struct's fields, which is not the order of creation
    // above. A new service needs its place in both.
    return app::ApplicationServices{application,   time,          tweens, analytics, crashReporter, ping,
                                    rewardedVideo, notifications, links,  clipboard, attribution,   social};
}

/// Containers load designer assets by resource name through the catalogue.
void ProvideResourceLoader(engine::Application& application) {
    engine::World& world = application.World();
    auto& assets = application.Assets();
    // The loader keeps a reference to the catalogue and passes on both the name and the type asked
    // for at run time.
    auto& loader = application.AddSystem<engine::ResourceLoader>(
        [&assets](std::string_view name, const std::type_info& type) {
            return engine::assets::LoadConfigAs(assets, name, type).value;
        });
    world.Provide(loader);
    // Undoes Provide with the same loader, so the world does not go on offering it after shutdown.
    application.OnShutdown([&world, &loader] { world.Withdraw(loader); });
}

/// The static facades, reset with the application.
void UseFacades(engine::Application& application, const app::ApplicationServices& services) {
    // Must come before ReloadGame, which is a static call and has no other way to be given the
    // world and the time.
    core::GameSceneHelper::Use(application.World(), services.time);
    core::CrashlyticsHelper::Use(&services.crashReporter);
    application.OnShutdown([] {
        core::CrashlyticsHelper::Use(nullptr);
        core::GameSceneHelper::Reset();
    });
}

/// The project context, built whole before it wakes.
void BuildProjectContext(engine::Application& application, const app::ApplicationServices& services) {
    engine::World& world = application.World();
    // Held until the function returns. Without it the context could wake inside Instantiate,
    // before the installer is added, and build its container without the application's services.
    auto hold = world.HoldWake();
    engine::GameObject& root = application.Assets().Instantiate("ProjectContext", world.PersistentScene());
    // The component stores its own copy of the struct, so the caller's local may go out of scope;
    // the references inside still point at the application's systems.
    auto& installer = root.AddComponent<app::ApplicationInstaller>(services);
    // The template must carry the ProjectContext component on its root object, as the pointer is
    // used directly.
    root.GetComponent<engine::ProjectContext>()->AddInstaller(installer);
}

/// What the interface and the driver ask of the world.
void ConnectInterface(engine::Application& application) {
    engine::World& world = application.World();
    // Interface canvases in the world (the build prompt's tap areas) are seen through the camera
    // drawn last: the enabled one of the highest depth.
    application.Ui().SetWorldCamera([&world] {
        engine::Camera* seen = nullptr;
        // The first enabled camera is taken whatever its depth, even a negative one. After that an
        // equal depth also wins, so with depths 0, 2 and 2 the last one found is used.
        for (auto* camera : engine::FindAllKept<engine::Camera>(world))
            if (camera->ActiveAndEnabled() && (!seen || camera->depth >= seen->depth)) seen = camera;
        // With no enabled camera, as between scenes, the identity matrix stands in.
        return seen ? seen->ViewProjectionMatrix() : glm::mat4(1.0f);
    });
    // The driver's `state` lists the open popups, oldest first.
    application.SetOpenPopups([&world] {
        // Looked up on each call, because the context may not exist or may not be built when the
        // driver asks. Built is tested before the container is touched, and each missing piece
        // leads to an empty list.
        auto* project = engine::ProjectContext::Find(world);
        auto* popups =
            project && project->Built() ? project->Container().TryResolve<core::PopupService>() : nullptr;
        return popups ? popups->ActivePopupNames() : std::vector<std::string>{};
    });
}

}  // namespace

// The order matters: the context's installer needs the services, and the entry scene needs the
// loader, the facades and the context, so the scene is loaded last.
void StartGame(engine::Application& application, bool opensOutsideLinks) {
    const auto services = AddSystems(application, opensOutsideLinks);
    ProvideResourceLoader(application);
    UseFacades(application, services);
    BuildProjectContext(application, services);
    ConnectInterface(application);
    core::GameSceneHelper::ReloadGame("Entry");
}

// Kept apart from StartGame because it needs a driver, which DrivenGame makes only after the game
// has started.
void AddDriverCommands(engine::Driver& driver) {
    AddSaveDriveCommand(driver);
    AddAutoplayCommand(driver);
}

}  // namespace game
