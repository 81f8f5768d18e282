#pragma once

// A reward as the data gives it.

#include <cmath>
#include <string>
#include <utility>

namespace game {

/// The two kinds of reward, by member name: "Currency" pays into the wallet, "Benefit" switches
/// something on ("NoAds").
inline constexpr const char* CurrencyRewardType = "Currency";
inline constexpr const char* BenefitRewardType = "Benefit";

/// One reward as designers write it: its kind, what it is (a currency name, or "NoAds") and how much.
struct RewardData {
    std::string RewardType;
    std::string RewardId;
    double Amount = 0.0;

    RewardData() = default;
    RewardData(std::string type, std::string id, double amount)
        : RewardType(std::move(type)), RewardId(std::move(id)), Amount(amount) {}

    /// Equal kind and id, and amounts closer than 0.01.
    bool Equals(const RewardData& other) const {
        return RewardType == other.RewardType && RewardId == other.RewardId &&
               std::abs(Amount - other.Amount) < 0.01;
    }
    /// "type:id:amount".
    std::string ToString() const;
};

/// A reward with its chance of being drawn, for the chances screen.
struct RewardChanceData {
    game::RewardData RewardData;
    double ProbabilityPercent = 0.0;
};

}  // namespace game
