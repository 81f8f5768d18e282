#pragma once

// The loading screen: its views, its settings and the service that changes scene behind it.

#include "core/Popups/IPopupService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"

#include <boost/describe/class.hpp>

#include <functional>

namespace engine {
class Time;
class World;
}  // namespace engine

namespace game {

/// A view that covers the screen during a scene change.
class LoadingScreenView : public engine::Component {
public:
    virtual void Show(const LoadSceneParameters& parameters, std::function<void()> onEnd,
                      ILoadingScreenEvents& events) = 0;
    virtual void Hide(std::function<void()> onEnd) = 0;
};

/// Shows by activating its object and hides by deactivating it.
class DefaultLoadingScreenView final : public LoadingScreenView {
public:
    void Show(const LoadSceneParameters& parameters, std::function<void()> onEnd,
              ILoadingScreenEvents& events) override;
    void Hide(std::function<void()> onEnd) override;

    BOOST_DESCRIBE_CLASS(DefaultLoadingScreenView, (), (), (), ())
};

/// Placed in every scene loaded behind the loading screen: its first frame ends the loading view.
class SceneLoadReporter final : public engine::Component, public engine::Injectable<SceneLoadReporter> {
public:
    void Construct(ILoadingScreenEvents& events);

protected:
    void Start() override;

private:
    ILoadingScreenEvents* _events = nullptr;
};

/// The two loading views, set by a designer.
struct LoadingScreenConfig {
    engine::TemplateRef DefaultTemplate;
    engine::TemplateRef LevelTemplate;
};
BOOST_DESCRIBE_STRUCT(LoadingScreenConfig, (), (DefaultTemplate, LevelTemplate))

/// Every scene change goes through here: the open popups are reported and closed, a loading view
/// covers the screen, half a second of game time later the scene changes, and the view goes when
/// the new scene reports that it has started. Lives in the entry scene's context.
class LoadingScreenService final : public engine::IInitializable, public engine::IDisposable {
public:
    static constexpr double DelayBeforeChangeSeconds = 0.5;
    static constexpr const char* LevelType = "level";

    LoadingScreenService(LoadingScreenConfig& config, ILoadingScreenEvents& events,
                         core::IPopupService& popups, engine::World& world);

    void Initialize() override;
    void Dispose() override;

    void ShowLoading(const LoadSceneParameters& parameters);
    /// The view on show, or the last one.
    LoadingScreenView* CurrentView() const { return _currentLoadingScreenView.Get(); }

private:
    engine::Task<> ExecuteLoading(LoadSceneParameters parameters);
    void LoadNewScene(const LoadSceneParameters& parameters);

    LoadingScreenConfig& _config;
    ILoadingScreenEvents& _loadingScreenEvents;
    core::IPopupService& _popupService;
    engine::World& _world;
    engine::Lifetime _disposables;
    engine::Handle<LoadingScreenView> _currentLoadingScreenView;

    BOOST_DESCRIBE_CLASS(LoadingScreenService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
