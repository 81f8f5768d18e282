/*
 * Turns each wallet operation into a read of the saved balance, a save of the new one and two
 * announcements, the general one before the one for its direction. Nothing is cached, so queries
 * ask the repository each time.
 */
#include "core/PlayerWallet/PlayerWalletService.h"

#include <algorithm>

namespace core {

PlayerWalletService::PlayerWalletService(IPlayerWalletRepository& repository, IPlayerWalletEvents& events)
    : _repository(repository), _events(events) {}

void PlayerWalletService::AddCurrency(std::string_view type, double amount) {
    _repository.SaveCurrencyAmount(type, _repository.GetCurrencyAmount(type) + amount);
    PlayerWalletUpdatedEvent change{std::string(type), amount};
    _events.OnUpdated().Publish(change);
    _events.OnAdded().Publish(change);
}

// The balance may go negative: 3 less 5 saves -2 and announces 5.
void PlayerWalletService::SubtractCurrency(std::string_view type, double amount) {
    Subtracted(type, _repository.GetCurrencyAmount(type) - amount, amount);
}

void PlayerWalletService::ResetCurrency(std::string_view type) {
    const double balance = _repository.GetCurrencyAmount(type);
    if (balance <= 0.0) return;
    Subtracted(type, 0.0, balance);
}

// Balance and change come separately so that a reset can store exactly 0: from 7.5 it saves 0 and
// announces 7.5.
void PlayerWalletService::Subtracted(std::string_view type, double newBalance, double change) {
    _repository.SaveCurrencyAmount(type, newBalance);
    PlayerWalletUpdatedEvent event{std::string(type), change};
    _events.OnUpdated().Publish(event);
    _events.OnSubtracted().Publish(event);
}

double PlayerWalletService::GetCurrencyAmount(std::string_view type) const {
    return _repository.GetCurrencyAmount(type);
}

bool PlayerWalletService::HasEnoughCurrency(std::string_view type, double amount) const {
    return amount <= _repository.GetCurrencyAmount(type);
}

// Currency names are unique in the map, so each price can be checked alone.
bool PlayerWalletService::HasEnoughCurrency(const std::map<std::string, double>& prices) const {
    return std::ranges::all_of(
        prices, [this](const auto& price) { return HasEnoughCurrency(price.first, price.second); });
}

}  // namespace core
