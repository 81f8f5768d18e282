#pragma once

// The upgrades service over the configuration and the save.

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <map>

namespace core {

/// The configured upgrades with the levels of the save. Levels are read from the save at
/// initialisation, so an upgrade the save does not know starts at 0 on both tracks, unlocked.
/// Buying saves the upgrade and then announces it, synchronously inside the buy.
class UpgradesService final : public IUpgradesService, public engine::IInitializable {
public:
    UpgradesService(IUpgradesConfigurations& configurations, IUpgradesRepository& repository,
                    IUpgradesEvents& events, IPlayerWalletService& wallet);

    void Initialize() override;

    std::vector<Upgrade*> GetAllUpgrades() const override;
    Upgrade* GetUpgrade(std::string_view key) const override;
    std::vector<Upgrade*> GetUpgradesByGroup(std::string_view groupKey) const override;
    void ResetAllTemporaryUpgrades() override;
    bool IncreaseOrUnlockTemporaryUpgrade(std::string_view key) override;
    bool IncreaseOrUnlockPermanentUpgrade(std::string_view key) override;

private:
    enum class Track { Temporary, Permanent };
    bool Buy(std::string_view key, Track track);
    Upgrade& Require(std::string_view key) const;
    void Changed(Upgrade& upgrade);

    IUpgradesConfigurations& _configurations;
    IUpgradesRepository& _repository;
    IUpgradesEvents& _events;
    IPlayerWalletService& _wallet;
    std::vector<Upgrade*> _order;  // configuration order, one entry per key
    std::map<std::string, Upgrade*, std::less<>> _byKey;

    BOOST_DESCRIBE_CLASS(UpgradesService, (IUpgradesService, engine::IInitializable), (), (), ())
};

}  // namespace core
