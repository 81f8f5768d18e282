#pragma once

// The run's perk experience and the perk levels it reaches.

#include "core/PlayerWallet/IPlayerWalletEvents.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "game/GameplayPerks/CampaignPerkExperienceConfig.h"
#include "game/GameplayPerks/IPerkEvents.h"
#include "game/GameplayPerks/IPerkService.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/Stats/IStatsAggregatorsService.h"

#include <boost/describe/class.hpp>

namespace engine {
class Time;
}

namespace game {

/// The run's perk experience: a passive amount each second of game time, plus the stones mined so
/// far at the run's conversion rate. It is computed, never stored. Each level gained asks the perk
/// selection for one pick. Experience stops at the run's first outcome (finish piece, win or death);
/// the end of the run empties the stones.
class IPerkExperienceService {
public:
    virtual ~IPerkExperienceService() = default;
    virtual int GetCurrentLevel() const = 0;
    virtual double GetCurrentExperience() const = 0;
    /// The bar's state now, with nothing gained.
    virtual ExperienceEventData GetCurrentExpData() const = 0;
};

class CampaignPerkExperienceService final : public IPerkExperienceService,
                                            public engine::IInitializable,
                                            public engine::IDisposable {
public:
    static constexpr double PassiveIntervalSeconds = 1.0;

    CampaignPerkExperienceService(IPerkExperienceConfig& config, IProgressionService& progression,
                                  IProgressionEvents& progressionEvents, IStatsAggregatorsService& stats,
                                  core::IPlayerWalletService& wallet, core::IPlayerWalletEvents& walletEvents,
                                  IPerkService& perks, IPerkEvents& events, engine::Time& time);

    void Initialize() override;
    void Dispose() override;

    int GetCurrentLevel() const override { return _currentLevel; }
    double GetCurrentExperience() const override;
    ExperienceEventData GetCurrentExpData() const override;

private:
    void AddPassive();
    void UpdateExperience(double amount);
    double Reduction() const;

    IPerkExperienceConfig& _config;
    IProgressionService& _progression;
    IProgressionEvents& _progressionEvents;
    IStatsAggregatorsService& _stats;
    core::IPlayerWalletService& _wallet;
    core::IPlayerWalletEvents& _walletEvents;
    IPerkService& _perks;
    IPerkEvents& _events;
    engine::Time& _time;
    StatAggregator* _passive = nullptr;
    StatAggregator* _conversion = nullptr;
    StatAggregator* _reduction = nullptr;
    double _passiveExp = 0.0;
    int _currentLevel = 0;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(CampaignPerkExperienceService,
                         (IPerkExperienceService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
