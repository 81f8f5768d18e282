#pragma once

// Gains held for the next menu's counters.

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Gains paid where no counter could show them: a run's coins are paid as the game scene closes,
/// so the menu that opens next counts them up from the old balance and flies their icons in.
/// Lives with the entry scene, like the wallet.
class PendingCurrencyGains final {
public:
    void Hold(const std::string& currency, double amount) {
        if (amount > 0) _held[currency] += amount;
    }
    /// What is held for a currency, left in place: a counter starts below the balance by it.
    double Held(std::string_view currency) const {
        auto found = _held.find(currency);
        return found == _held.end() ? 0.0 : found->second;
    }
    /// Everything held, emptied: the effects play it once.
    std::vector<std::pair<std::string, double>> Take() {
        std::vector<std::pair<std::string, double>> taken(_held.begin(), _held.end());
        _held.clear();
        return taken;
    }

private:
    std::map<std::string, double, std::less<>> _held;

    BOOST_DESCRIBE_CLASS(PendingCurrencyGains, (), (), (), ())
};

}  // namespace game
