#pragma once

// The installer of the save and its repositories.

#include "core/SaveGame/SaveGameService.h"
#include "engine/di/Context.h"
#include "game/SaveGame/Save.h"

#include <boost/describe.hpp>

namespace game {

using SaveGameService = core::SaveGameService<Save>;

/// The save of the entry context: the injector that puts the entry container on the container
/// stack, the service, which initialises before every other service of
/// the context so that the record is loaded before anyone reads it, its write points, and the
/// repositories of the features over it. The context must bind the `core::SaveGameEnvironment`.
class SaveGameInstaller final : public engine::InstallerComponent {
public:
    static constexpr int SaveServiceExecutionOrder = -15;
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(SaveGameInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
