#pragma once

// The platform sign-in providers and the saved Apple profile.

#include "engine/base/Lifetime.h"
#include "engine/tasks/Task.h"
#include "game/Online/Authentication.h"
#include "game/SaveGame/SaveCommands.h"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class World;
}
namespace platform {
class IAppleSignIn;
class IGameServicesSignIn;
struct AppleIdCredential;
}  // namespace platform

namespace game {

/// Keeps the linked Apple account's profile in the save (never its identity token).
class SaveAppleCredentialsCommand final : public ForceCommand {
public:
    SaveAppleCredentialsCommand(std::optional<std::string> email, std::string givenName,
                                std::string middleName, std::string familyName, std::string nickname)
        : Email(std::move(email)),
          GivenName(std::move(givenName)),
          MiddleName(std::move(middleName)),
          FamilyName(std::move(familyName)),
          Nickname(std::move(nickname)) {}
    void Execute() override {
        auto& apple = Save().AppleSave;
        apple.Email = Email.value_or("");
        apple.Name = GivenName;
        apple.MiddleName = MiddleName;
        apple.FamilyName = FamilyName;
        apple.Nickname = Nickname;
    }
    std::optional<std::string> Email;
    std::string GivenName, MiddleName, FamilyName, Nickname;
};

class RemoveAppleCredentialsCommand final : public ForceCommand {
public:
    void Execute() override {
        Save().AppleID = std::string();
        Save().AppleSave = {};
    }
};

class AppleAuthenticationRepository {
public:
    explicit AppleAuthenticationRepository(ICommandApplier& commandApplier)
        : _commandApplier(commandApplier) {}
    void SaveCredentials(const platform::AppleIdCredential& credential);
    void RemoveSavedCredentials() { _commandApplier.Apply(RemoveAppleCredentialsCommand()); }

private:
    ICommandApplier& _commandApplier;
};

/// The device's game-services account; its credential for the backend is a server access code.
class GooglePlayGamesAuthenticationProvider final : public IAuthenticationProvider {
public:
    explicit GooglePlayGamesAuthenticationProvider(platform::IGameServicesSignIn& signIn) : _signIn(signIn) {}

    bool IsLinkedIn() const override;
    void Link(ProviderCallback callback) override;
    void Unlink(ProviderCallback callback) override;
    void StartProvider(ProviderCallback callback) override;
    ProviderType Type() const override { return ProviderType::GooglePlayGames; }
    void RequestAccessCode(bool forceRefresh, ProviderCallback callback) override;

private:
    engine::Task<> SignIn(bool interactive, ProviderCallback callback);
    engine::Task<> AccessCode(bool forceRefresh, ProviderCallback callback);

    platform::IGameServicesSignIn& _signIn;
    bool _isSignedIn = false;
    engine::Lifetime _tasks;
};

/// Sign in with Apple; its credential is the identity token with the request's raw nonce and the
/// authorisation code. It answers from the manager's per-frame update once initialised.
class AppleAuthenticationProvider final : public IAuthenticationProvider {
public:
    AppleAuthenticationProvider(ICommandApplier& commandApplier, AppleAuthenticationRepository& repository,
                                platform::IAppleSignIn& manager, engine::World& world);
    ~AppleAuthenticationProvider() override { Dispose(); }

    void Initialize();
    void Dispose();

    bool IsLinkedIn() const override;
    void Link(ProviderCallback callback) override;
    void Unlink(ProviderCallback callback) override;
    void StartProvider(ProviderCallback callback) override;
    ProviderType Type() const override { return ProviderType::Apple; }
    void RequestAccessCode(bool forceRefresh, ProviderCallback callback) override;

    /// `length` characters of the nonce alphabet from the secure random source.
    static std::string GenerateRandomString(std::ptrdiff_t length);
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);

private:
    ICommandApplier& _commandApplier;
    AppleAuthenticationRepository& _repository;
    platform::IAppleSignIn& _platform;
    engine::World& _world;
    bool _initialized = false;
    engine::Lifetime _subscriptions;
    // Answers of the manager that arrive after this provider is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
