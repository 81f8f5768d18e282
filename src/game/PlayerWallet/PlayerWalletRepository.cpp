/*
 * Reads balances straight from the save and sends changes to it as commands.
 */
#include "game/PlayerWallet/PlayerWalletRepository.h"

namespace game {

void PlayerWalletRepository::SaveCurrencyAmount(std::string_view type, double amount) {
    _save.Apply(CurrencyWriteCommand(std::string(type), amount));
}

double PlayerWalletRepository::GetCurrencyAmount(std::string_view type) const {
    // A currency with no entry counts as a balance of 0.
    return _save.Save().PlayerWallet.CurrencyAmounts.GetValueOrDefault(std::string(type), 0.0);
}

std::vector<std::pair<std::string, double>> PlayerWalletRepository::GetAllCurrencyAmounts() const {
    const auto& amounts = _save.Save().PlayerWallet.CurrencyAmounts;
    std::vector<std::pair<std::string, double>> all;
    for (std::int32_t slot = 0; slot < amounts.Count(); ++slot)
        if (const auto* pair = amounts.GetPair(slot)) all.emplace_back(pair->key, pair->value);
    return all;
}

}  // namespace game
