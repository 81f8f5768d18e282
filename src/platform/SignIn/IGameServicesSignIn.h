#pragma once

// The device's game-services sign-in, as the game calls it.

#include "engine/tasks/Task.h"

#include <string>

namespace platform {

enum class GameServicesStatus { Success, InternalError, Canceled };

/// The device's game-services account. Calls complete on the main thread in a frame's task phase.
class IGameServicesSignIn {
public:
    virtual ~IGameServicesSignIn() = default;

    /// Signs in without asking the player: succeeds only where the player signed in before.
    virtual engine::Task<GameServicesStatus> SignInSilently() = 0;
    /// Signs in, asking the player.
    virtual engine::Task<GameServicesStatus> SignInInteractively() = 0;
    virtual bool IsAuthenticated() const = 0;
    /// A one-time code with which the backend may sign in as this account; empty when the player
    /// is not signed in or the platform fails. `forceRefresh` also withdraws the codes given before.
    virtual engine::Task<std::string> RequestServerSideAccess(bool forceRefresh) = 0;
};

}  // namespace platform
