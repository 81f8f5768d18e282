#pragma once

// The installers of remote configuration, sign-in and cloud save.

namespace engine {
class Container;
}

namespace game {

/// The remote parameters: their fetcher, events and repository. Needs the backend events of the
/// project context and a remote configuration.
class RemoteConfigInstaller {
public:
    void Install(engine::Container& container);
};

/// The backend account and its platform sign-ins. Needs the save and the backend events.
class AuthenticationInstaller {
public:
    void Install(engine::Container& container);
};

/// The cloud copy of the save; needs `AuthenticationInstaller` and the backend database.
class CloudSaveInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
