#pragma once

// The game-services sign-in on this machine, by account name.

#include "platform/Backend/ServiceScript.h"
#include "platform/SignIn/IGameServicesSignIn.h"

#include <filesystem>
#include <memory>

namespace engine {
class Time;
}

namespace platform {

class BackendStore;

/// The game-services account of this device is the account name it was started with; the same name
/// on two devices is the same player. A sign-in is remembered in `sign-in/game-services.json` of the
/// data folder (the name alone), so a later launch signs in silently. Server access codes are
/// recorded, as hashes, in the backend file, where the backend checks them; they live for five
/// minutes and serve once.
class LocalGameServicesSignIn final : public IGameServicesSignIn {
public:
    static constexpr const char* SignInStep = "gameServices.signIn";
    static constexpr const char* ServerAccessStep = "gameServices.serverAccess";
    static constexpr std::int64_t CodeLifetimeMs = 5 * 60 * 1000;

    /// An empty `accountName` is a device without an account: every sign-in is cancelled.
    LocalGameServicesSignIn(std::string accountName, std::shared_ptr<BackendStore> store,
                            std::filesystem::path dataFolder, engine::Time& time,
                            ServiceScript* script = nullptr);

    engine::Task<GameServicesStatus> SignInSilently() override;
    engine::Task<GameServicesStatus> SignInInteractively() override;
    bool IsAuthenticated() const override { return _authenticated; }
    engine::Task<std::string> RequestServerSideAccess(bool forceRefresh) override;

    /// The player id that the backend sees for an account name.
    static std::string PlayerId(std::string_view accountName);

private:
    engine::Task<GameServicesStatus> SignIn(bool interactive);
    bool Remembered() const;

    std::string _accountName;
    std::shared_ptr<BackendStore> _store;
    std::filesystem::path _memoryFile;
    engine::Time& _time;
    ServiceScript* _script;
    bool _authenticated = false;
};

}  // namespace platform
