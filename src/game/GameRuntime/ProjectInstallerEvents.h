#pragma once

// The start-up signals that let the game leave "Entry".

#include "engine/rx/Subject.h"

#include <boost/describe.hpp>

namespace game {

/// The two start-up signals that tell the entry scene the game may leave "Entry".
/// Neither replays: a subscriber after the raise sees nothing.
class ProjectInstallerEvents final {
public:
    /// True until the project start step has completed once; never true again.
    bool IsFreshStart = true;
    /// Raised once per process, when the project start step has awaited its services.
    engine::Subject<> OnProjectInstallationComplete;
    /// Raised each time an entry context starts (at process start and after every restart).
    engine::Subject<> OnSceneInstallationComplete;

    BOOST_DESCRIBE_CLASS(ProjectInstallerEvents, (), (), (), ())
};

}  // namespace game
