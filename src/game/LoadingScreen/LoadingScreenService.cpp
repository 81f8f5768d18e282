/*
 * Runs a scene change behind a loading view. A published request closes leftover popups, puts up
 * the view for its type, waits, and then starts the change; the report from the new scene hides
 * and destroys the view. The view is held by a handle that is resolved again at each use, and a
 * missing template or view component does not stop the change.
 */
#include "game/LoadingScreen/LoadingScreenService.h"

#include "core/Development/CrashlyticsHelper.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"

RAILHEAD_COMPONENT(game::DefaultLoadingScreenView);
RAILHEAD_COMPONENT(game::SceneLoadReporter);

namespace game {

void DefaultLoadingScreenView::Show(const LoadSceneParameters&, std::function<void()> onEnd,
                                    ILoadingScreenEvents&) {
    Owner().SetActive(true);
    if (onEnd) onEnd();
}

// The object is only deactivated here. The callback runs at once, and the service uses it to
// destroy the object.
void DefaultLoadingScreenView::Hide(std::function<void()> onEnd) {
    Owner().SetActive(false);
    if (onEnd) onEnd();
}

void SceneLoadReporter::Construct(ILoadingScreenEvents& events) { _events = &events; }

void SceneLoadReporter::Start() {
    if (_events) _events->OnSceneFinishedLoading().Publish();
}

LoadingScreenService::LoadingScreenService(LoadingScreenConfig& config, ILoadingScreenEvents& events,
                                           core::IPopupService& popups, engine::World& world)
    : _config(config), _loadingScreenEvents(events), _popupService(popups), _world(world) {}

void LoadingScreenService::Initialize() {
    _loadingScreenEvents.OnShowScreenAndLoad().Subscribe(
        _disposables, [this](const LoadSceneParameters& parameters) { ShowLoading(parameters); });
}

void LoadingScreenService::Dispose() { _disposables.End(); }

void LoadingScreenService::ShowLoading(const LoadSceneParameters& parameters) {
    const auto& popups = _popupService.GetActivePopups();
    if (!popups.empty()) {
        for (const auto& popup : popups) {
            if (auto* live = popup.Get())
                core::CrashlyticsHelper::LogException(
                    fmt::format("Popup not destroyed: {}!", live->Owner().Name()));
            else
                core::CrashlyticsHelper::LogException("Popup not destroyed but is null!");
        }
        // Hiding comes after the loop, so the popups' names can still be read and the list is not
        // changed while it is walked.
        _popupService.HideAll();
    }

    const bool level = parameters.Type && *parameters.Type == LevelType;
    const engine::TemplateRef& chosen = level ? _config.LevelTemplate : _config.DefaultTemplate;
    if (!chosen) {
        engine::log::Error("The loading screen has no {} view; changing scene without one",
                           level ? "level" : "default");
    } else {
        auto& made = chosen.Instantiate(_world.PersistentScene());
        // The view has to outlive the old scene, because it is taken down only once the new one
        // reports.
        _world.KeepAcrossScenes(made);
        auto* view = made.GetComponent<LoadingScreenView>();
        if (!view) {
            engine::log::Error("The loading view {} has no LoadingScreenView", chosen.Name());
            // Without the component the handle is never set, so nothing later would destroy this
            // object.
            made.Destroy();
        } else {
            _currentLoadingScreenView = engine::Handle<LoadingScreenView>(view);
            view->Show(parameters, nullptr, _loadingScreenEvents);
        }
    }
    ExecuteLoading(parameters).Start(_disposables, "LoadingScreenService");
}

// Takes the parameters by value: the caller's reference may be gone by the time the wait ends.
engine::Task<> LoadingScreenService::ExecuteLoading(LoadSceneParameters parameters) {
    auto* time = _world.System<engine::Time>();
    // Without a time system there is no wait and the change starts at once.
    if (time) co_await time->Delay(DelayBeforeChangeSeconds);
    LoadNewScene(parameters);
}

void LoadingScreenService::LoadNewScene(const LoadSceneParameters& parameters) {
    // Subscribed before the change starts, so the report cannot be missed. Each request adds its
    // own subscription, and First() ends it after one report.
    _loadingScreenEvents.OnSceneFinishedLoading().First().Subscribe(_disposables, [this] {
        auto* view = _currentLoadingScreenView.Get();
        if (!view) return;
        view->Hide([this] {
            // Resolved again, because a view may call back later, when its object may already be
            // gone.
            if (auto* current = _currentLoadingScreenView.Get()) current->Owner().Destroy();
        });
    });
    core::GameSceneHelper::ChangeSceneAsync(parameters.SceneName, parameters.MinLoadTime,
                                            parameters.KeepPreviousScene);
}

}  // namespace game
