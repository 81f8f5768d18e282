#pragma once

// What the entry scene does once start-up is complete: load the first scene and hide its objects.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace game {

class ProjectInstallerEvents;
class ILoadingScreenEvents;

/// Sends the first scene request once start-up allows: on `OnProjectInstallationComplete` on a fresh
/// start, on `OnSceneInstallationComplete` after a restart.
class GameSceneLoader final : public engine::Component, public engine::Injectable<GameSceneLoader> {
public:
    void Construct(ProjectInstallerEvents& events, ILoadingScreenEvents& loadingScreen);

    void AutoLoadNextScene();
    void OnInitializationFinished() { AutoLoadNextScene(); }

private:
    ILoadingScreenEvents* _loadingScreen = nullptr;
    std::string _firstGameSceneToLoad = "Menu";

    BOOST_DESCRIBE_CLASS(GameSceneLoader, (engine::Component), (), (), (_firstGameSceneToLoad))
};

/// Deactivates its objects, in order, once start-up is complete.
class DisableObjectsOnInstallationComplete final
    : public engine::Component,
      public engine::Injectable<DisableObjectsOnInstallationComplete> {
public:
    void Construct(ProjectInstallerEvents& events);
    void DisableObjects();

protected:
    void Start() override;

private:
    ProjectInstallerEvents* _events = nullptr;
    std::vector<engine::Handle<engine::GameObject>> _objectsToDisable;

    BOOST_DESCRIBE_CLASS(DisableObjectsOnInstallationComplete, (engine::Component), (), (),
                         (_objectsToDisable))
};

}  // namespace game
