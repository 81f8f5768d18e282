#pragma once

// The installer of the project context, with the start-up step that awaits the consent.

#include "engine/di/Context.h"
#include "engine/tasks/Task.h"
#include "game/GameRuntime/ProjectInstallerEvents.h"

#include <boost/describe.hpp>

#include <memory>

namespace engine {
class World;
}

namespace game {

/// Fills the project context, the root of every container, which lives for the whole process.
/// Its start step hands the sound service to `AudioHelper`, awaits the start-up services (the
/// analytics consent gate), then raises `OnProjectInstallationComplete` and clears `IsFreshStart`.
/// If the gate fails, neither happens and the game stays on "Entry".
class ProjectInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    /// The engine settings of a phone game: 60 frames a second, a screen that never sleeps, one finger.
    static void InitializeEngineSettings(engine::World& world);
    /// Completes when every start-up service has.
    engine::Task<> StartAsyncServices();

protected:
    void Start() override;

private:
    engine::Task<> RunStartStep();

    engine::Container* _container = nullptr;
    std::shared_ptr<ProjectInstallerEvents> _events;

    BOOST_DESCRIBE_CLASS(ProjectInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
