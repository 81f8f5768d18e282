#pragma once

// Binds the wallet.

namespace engine {
class Container;
}

namespace core {

/// The wallet, for the life of the entry context. Its repository comes with the save's installer.
class PlayerWalletInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace core
