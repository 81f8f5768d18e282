#pragma once

// The player's balances, as features read and change them.

#include <map>
#include <string>
#include <string_view>

namespace core {

/// Balances of the player's currencies, by currency name. Every change is saved first and announced
/// second (see `IPlayerWalletEvents`).
class IPlayerWalletService {
public:
    virtual ~IPlayerWalletService() = default;

    /// Adds `amount` as given: its sign is not checked, and 0 still saves and announces.
    virtual void AddCurrency(std::string_view type, double amount) = 0;
    /// Takes `amount` even when the balance is short, so a balance may go below 0: whoever sells
    /// checks the price first.
    virtual void SubtractCurrency(std::string_view type, double amount) = 0;
    /// 0 for a currency never written.
    virtual double GetCurrencyAmount(std::string_view type) const = 0;
    virtual bool HasEnoughCurrency(std::string_view type, double amount) const = 0;
    /// True when every price is covered; true for no prices.
    virtual bool HasEnoughCurrency(const std::map<std::string, double>& prices) const = 0;
    /// Empties a positive balance, announced as a subtraction of all of it; a balance of 0 or less
    /// is left alone, unsaved and unannounced.
    virtual void ResetCurrency(std::string_view type) = 0;
};

}  // namespace core
