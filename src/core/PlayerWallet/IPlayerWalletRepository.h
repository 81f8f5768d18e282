#pragma once

// Where the wallet's balances are kept.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

/// Where the wallet keeps its balances: the saved game.
class IPlayerWalletRepository {
public:
    virtual ~IPlayerWalletRepository() = default;
    /// Stores the new balance (not the change).
    virtual void SaveCurrencyAmount(std::string_view type, double amount) = 0;
    /// The stored balance, or 0.
    virtual double GetCurrencyAmount(std::string_view type) const = 0;
    /// Every stored balance, in the save's order.
    virtual std::vector<std::pair<std::string, double>> GetAllCurrencyAmounts() const = 0;
};

}  // namespace core
