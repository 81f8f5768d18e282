#pragma once

// The online features over the local backend, as one entry-scene installer.

#include "core/Popups/PopupLoader.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Context.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

namespace engine {
class Container;
}

namespace game {

class FirebaseService;

/// The start-up step of the online features: starts the backend suite once the context is up,
/// which sets sign-in, remote parameters and cloud save going.
class BackendStarter final : public engine::IInitializable, public engine::IDisposable {
public:
    explicit BackendStarter(FirebaseService& firebase) : _firebase(firebase) {}
    void Initialize() override;
    void Dispose() override { _lifetime.End(); }

private:
    FirebaseService& _firebase;
    engine::Lifetime _lifetime;

    BOOST_DESCRIBE_CLASS(BackendStarter, (engine::IInitializable, engine::IDisposable), (), (), ())
};

/// The popups of sign-in and cloud save. They may come up in any scene, so they live in the
/// context that encloses them all; names they lack are looked up further out.
class OnlinePopupLoader final : public core::PopupLoader {
public:
    explicit OnlinePopupLoader(engine::Container& container);

    BOOST_DESCRIBE_CLASS(OnlinePopupLoader, (core::IPopupLoader), (), (), ())
};

/// Everything online, for the entry context: the device's local backend (the `--backend` file, or
/// one of its own in the data folder) and platform sign-ins (the `--account` name), the backend
/// start, remote parameters, the scheduled events' saved state, sign-in, cloud save and their
/// popups. The shipped game installs none of it.
class OnlineServicesInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(OnlineServicesInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
