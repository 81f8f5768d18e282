#pragma once

// The run's live stats, by key.

#include "engine/di/Lifecycle.h"
#include "game/Stats/IStatsAggregatorsService.h"
#include "game/StatsAggregators/CampaignStatAggregators.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// The nine live stats of a campaign run. They exist from construction (each at 0) so the world can
/// fetch and subscribe to them while it initialises; the service initialises last in the scene, and
/// each stat then announces its first value. Lives and dies with the game scene: once disposed it
/// finds no stat, and the ones handed out keep their last value and announce nothing.
class CampaignStatAggregatorService final : public IStatsAggregatorsService,
                                            public engine::IInitializable,
                                            public engine::IDisposable {
public:
    CampaignStatAggregatorService(core::IUpgradesService& upgrades, core::IUpgradesEvents& upgradesEvents,
                                  IBaseMiningStatConfig& mining, IPerkEvents& perkEvents, IPerkService& perks,
                                  IRailVehicleSpeedService& speed);

    StatAggregator* GetStat(std::string_view statId) override;
    void Initialize() override;
    void Dispose() override;

    /// By key, in the order they initialise.
    const std::vector<std::pair<std::string, std::unique_ptr<StatAggregator>>>& Stats() const {
        return _stats;
    }

private:
    CampaignStatSources _sources;
    std::vector<std::pair<std::string, std::unique_ptr<StatAggregator>>> _stats;
    std::vector<std::unique_ptr<StatAggregator>> _disposed;

    BOOST_DESCRIBE_CLASS(CampaignStatAggregatorService,
                         (IStatsAggregatorsService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
