#pragma once

// The scene-change requests that the loading screen carries out.

#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

/// A request to change scene behind the loading screen.
struct LoadSceneParameters {
    /// "level" shows the level view; anything else the default view.
    std::optional<std::string> Type;
    std::string SceneName;
    /// The change takes at least this long, in seconds of game time.
    float MinLoadTime = 0.25f;
    /// Keeps the scene on show loaded beside the new one.
    bool KeepPreviousScene = false;
};

/// The loading screen's traffic: requests, and the new scene reporting that it has started.
class ILoadingScreenEvents {
public:
    virtual ~ILoadingScreenEvents() = default;
    virtual engine::Subject<LoadSceneParameters>& OnShowScreenAndLoad() = 0;
    virtual engine::Subject<>& OnSceneFinishedLoading() = 0;
    virtual engine::Subject<>& OnLoadingAnimationFinished() = 0;
};

class LoadingScreenEvents final : public ILoadingScreenEvents {
public:
    engine::Subject<LoadSceneParameters>& OnShowScreenAndLoad() override { return _showScreenAndLoad; }
    engine::Subject<>& OnSceneFinishedLoading() override { return _sceneFinishedLoading; }
    engine::Subject<>& OnLoadingAnimationFinished() override { return _loadingAnimationFinished; }

private:
    engine::Subject<LoadSceneParameters> _showScreenAndLoad;
    engine::Subject<> _sceneFinishedLoading;
    engine::Subject<> _loadingAnimationFinished;

    BOOST_DESCRIBE_CLASS(LoadingScreenEvents, (ILoadingScreenEvents), (), (), ())
};

}  // namespace game
