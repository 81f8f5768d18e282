/*
 * Rebuilds the entry scene in code and checks what its two start-up components do when
 * installation events arrive. The flag for a fresh start decides which of two events they wait
 * for; on that event one component asks for the menu scene and the other switches off the listed
 * objects. The stand records each load request instead of loading anything.
 */
#include "engine/assets/Reflect.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameRuntime/GameSceneLoader.h"
#include "game/GameRuntime/ProjectInstallerEvents.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// Reference paths name root objects of the one scene.
class SceneContext final : public engine::assets::ReadContext {
public:
    explicit SceneContext(engine::Scene& scene) : _scene(scene) {}
    engine::GameObject& ResolveObject(const engine::assets::DataNode& path) override {
        // The result is dereferenced unchecked, so a path must name a root that already exists in
        // the scene.
        return *_scene.FindRoot(path.scalar);
    }

private:
    engine::Scene& _scene;
};

/// The entry scene's two start-up listeners, as a fresh start or a restart finds them.
struct EntryScene {
    explicit EntryScene(bool freshStart) {
        // Set before the components are injected and run, since it decides which event they act
        // on.
        events->IsFreshStart = freshStart;
        container.Bind<game::ProjectInstallerEvents>().Self().FromInstance(events);
        container.Bind<game::LoadingScreenEvents>().Interfaces().FromInstance(loading);
        // The bindings come first, then Initialize, then the injections that rely on them.
        container.Initialize();
        // Subscribed before any event is published, so no request is missed. The handler captures
        // this and stores copies, so the stand must stay where it was built.
        loading->OnShowScreenAndLoad().Subscribe(
            owner, [this](const game::LoadSceneParameters& request) { requests.push_back(request); });

        auto& loader = scene.CreateObject("GameSceneLoader").AddComponent<game::GameSceneLoader>();
        container.Inject(loader);
        auto& disabler =
            scene.CreateObject("Disabler").AddComponent<game::DisableObjectsOnInstallationComplete>();
        SceneContext context(scene);
        // Fills the private list from YAML, as an asset would, before injection and the first
        // frame. Splash and Logo resolve because the member initializers have created them before
        // this body runs.
        engine::assets::SetFields(
            disabler, engine::assets::ParseYaml("{_objectsToDisable: [Splash, Logo]}", "t"), context);
        container.Inject(disabler);
        world.Frame(0.1);  // the components' first frame
    }

    // False as soon as one of the two is off, so it can only prove that both are on; the test
    // checks each one separately for being off.
    bool ObjectsActive() const { return splash.ActiveSelf() && logo.ActiveSelf(); }

    // The order of declaration matters: the scene comes from the world, and both objects come from
    // the scene.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(1'000'000), 1};
    engine::Scene& scene = world.CreateScene("Entry");
    engine::GameObject& splash = scene.CreateObject("Splash");
    engine::GameObject& logo = scene.CreateObject("Logo");
    std::shared_ptr<game::ProjectInstallerEvents> events = std::make_shared<game::ProjectInstallerEvents>();
    std::shared_ptr<game::LoadingScreenEvents> loading = std::make_shared<game::LoadingScreenEvents>();
    engine::Container container;
    engine::Lifetime owner;
    std::vector<game::LoadSceneParameters> requests;
};

TEST(GameSceneLoader, AFreshStartWaitsForTheProjectAndARestartForTheNewEntryContext) {
    for (bool freshStart : {true, false}) {
        SCOPED_TRACE(freshStart ? "fresh start" : "restart");
        EntryScene entry(freshStart);
        // The event that must be ignored in this mode: the scene's on a fresh start, the project's
        // on a restart.
        auto& other = freshStart ? entry.events->OnSceneInstallationComplete
                                 : entry.events->OnProjectInstallationComplete;
        auto& awaited = freshStart ? entry.events->OnProjectInstallationComplete
                                   : entry.events->OnSceneInstallationComplete;
        // Published first, while nothing has happened yet, so a component listening to both events
        // would be caught here.
        other.Publish();
        EXPECT_TRUE(entry.requests.empty());
        EXPECT_TRUE(entry.ObjectsActive());

        awaited.Publish();
        // Exactly one request may come, and stopping here otherwise keeps front() from being
        // called on an empty list.
        ASSERT_EQ(entry.requests.size(), 1u);
        const auto& request = entry.requests.front();
        EXPECT_EQ(request.SceneName, "Menu");
        EXPECT_FLOAT_EQ(request.MinLoadTime, 0.25f);
        EXPECT_TRUE(request.KeepPreviousScene) << "the entry scene stays under the menu";
        EXPECT_FALSE(request.Type.has_value());
        EXPECT_FALSE(entry.splash.ActiveSelf());
        EXPECT_FALSE(entry.logo.ActiveSelf());
    }
}

}  // namespace
