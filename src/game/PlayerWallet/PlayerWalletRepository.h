#pragma once

// The wallet's balances over the save, with their command.

#include "core/PlayerWallet/IPlayerWalletRepository.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// Sets one currency's balance in the save.
class CurrencyWriteCommand final : public BatchCommand {
public:
    CurrencyWriteCommand(std::string type, double amount) : Type(std::move(type)), Amount(amount) {}
    void Execute() override { Save().PlayerWallet.CurrencyAmounts.Set(Type, Amount); }

    std::string Type;
    double Amount;  // the new balance
};

/// The wallet's balances in the save: one command per change, written with the next write request.
class PlayerWalletRepository final : public core::IPlayerWalletRepository {
public:
    explicit PlayerWalletRepository(ICommandApplier& save) : _save(save) {}

    void SaveCurrencyAmount(std::string_view type, double amount) override;
    double GetCurrencyAmount(std::string_view type) const override;
    std::vector<std::pair<std::string, double>> GetAllCurrencyAmounts() const override;

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(PlayerWalletRepository, (core::IPlayerWalletRepository), (), (), ())
};

}  // namespace game
