#pragma once

// The wallet: balances kept in the save and announced after each change.

#include "core/PlayerWallet/IPlayerWalletEvents.h"
#include "core/PlayerWallet/IPlayerWalletRepository.h"
#include "core/PlayerWallet/IPlayerWalletService.h"

#include <boost/describe/class.hpp>

namespace core {

/// Balances by currency name. The service keeps no state: balances live in the save. A change is
/// saved first and announced second, so a listener always reads the new balance.
class PlayerWalletService final : public IPlayerWalletService {
public:
    PlayerWalletService(IPlayerWalletRepository& repository, IPlayerWalletEvents& events);

    void AddCurrency(std::string_view type, double amount) override;
    void SubtractCurrency(std::string_view type, double amount) override;
    double GetCurrencyAmount(std::string_view type) const override;
    bool HasEnoughCurrency(std::string_view type, double amount) const override;
    bool HasEnoughCurrency(const std::map<std::string, double>& prices) const override;
    void ResetCurrency(std::string_view type) override;

private:
    void Subtracted(std::string_view type, double newBalance, double change);

    IPlayerWalletRepository& _repository;
    IPlayerWalletEvents& _events;

    BOOST_DESCRIBE_CLASS(PlayerWalletService, (IPlayerWalletService), (), (), ())
};

}  // namespace core
