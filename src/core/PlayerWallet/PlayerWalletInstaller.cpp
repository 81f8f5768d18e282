/*
 * Binds the wallet's hub by its interfaces alone and the service also by its own type, one
 * instance of each.
 */
#include "core/PlayerWallet/PlayerWalletInstaller.h"

#include "core/PlayerWallet/PlayerWalletEvents.h"
#include "core/PlayerWallet/PlayerWalletService.h"
#include "engine/di/Container.h"

namespace core {

void PlayerWalletInstaller::Install(engine::Container& container) {
    container.Bind<PlayerWalletEvents>().Interfaces().AsSingle();
    container.Bind<PlayerWalletService>().InterfacesAndSelf().AsSingle();
}

}  // namespace core
