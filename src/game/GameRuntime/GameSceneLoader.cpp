/*
 * Reacts to the end of start-up in the entry scene: one component requests the first scene, the
 * other deactivates a list of objects. Both choose their signal by the same IsFreshStart flag,
 * read once when they subscribe, so the two choices need to stay alike.
 */
#include "game/GameRuntime/GameSceneLoader.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "game/GameRuntime/ProjectInstallerEvents.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"

namespace game {

RAILHEAD_COMPONENT(game::GameSceneLoader);
RAILHEAD_COMPONENT(game::DisableObjectsOnInstallationComplete);

void GameSceneLoader::Construct(ProjectInstallerEvents& events, ILoadingScreenEvents& loadingScreen) {
    _loadingScreen = &loadingScreen;
    // Subscribed at creation, before either signal can be raised.
    auto& signal =
        events.IsFreshStart ? events.OnProjectInstallationComplete : events.OnSceneInstallationComplete;
    signal.Subscribe(Lifetime(), [this](const engine::Unit&) { AutoLoadNextScene(); });
}

void GameSceneLoader::AutoLoadNextScene() {
    LoadSceneParameters request;
    request.SceneName = _firstGameSceneToLoad;
    request.MinLoadTime = 0.25f;
    // The entry scene stays loaded beneath the new one, so the request adds a scene and does not
    // replace this one.
    request.KeepPreviousScene = true;
    _loadingScreen->OnShowScreenAndLoad().Publish(request);
}

void DisableObjectsOnInstallationComplete::Construct(ProjectInstallerEvents& events) { _events = &events; }

void DisableObjectsOnInstallationComplete::Start() {
    // Needs the pointer stored by Construct, so injection has to come before this step.
    auto& signal =
        _events->IsFreshStart ? _events->OnProjectInstallationComplete : _events->OnSceneInstallationComplete;
    signal.Subscribe(Lifetime(), [this](const engine::Unit&) { DisableObjects(); });
}

void DisableObjectsOnInstallationComplete::DisableObjects() {
    // Empty handles are skipped, so an object that is already gone does not stop the rest.
    for (auto& object : _objectsToDisable)
        if (object) object->SetActive(false);
}

}  // namespace game
