#pragma once

// The installers of the entry scene's game services and of its loading screen.

#include "engine/di/Context.h"
#include "engine/scene/Object.h"
#include "game/LoadingScreen/LoadingScreenService.h"

#include <boost/describe.hpp>

namespace core {
class BlockerService;
class ToastService;
}  // namespace core

namespace game {

/// The services that live until a restart, through their feature installers, then the scene's
/// input blocker and toasts. Its start step hands the haptics to their facade and raises
/// `OnSceneInstallationComplete`.
class GameInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

protected:
    void Start() override;

private:
    engine::Container* _container = nullptr;
    engine::Handle<core::BlockerService> _blockerService;
    engine::Handle<core::ToastService> _toastService;

    BOOST_DESCRIBE_CLASS(GameInstaller, (engine::InstallerComponent), (), (),
                         (_blockerService, _toastService))
};

/// The loading screen behind every scene change.
class LoadingScreenInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

private:
    LoadingScreenConfig _loadingScreenConfig;

    BOOST_DESCRIBE_CLASS(LoadingScreenInstaller, (engine::InstallerComponent), (), (), (_loadingScreenConfig))
};

}  // namespace game
