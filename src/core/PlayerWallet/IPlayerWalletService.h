#pragma once

#include <string_view>

namespace core {

/// Balances by currency name.
class IPlayerWalletService {
public:
    virtual ~IPlayerWalletService() = default;
    virtual void AddCurrency(std::string_view type, double amount) = 0;
};

}  // namespace core
